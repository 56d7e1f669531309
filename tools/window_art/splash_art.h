#pragma once
// The start window's pictures: its four-band background, the packaging of the unit shown in the
// blue band, and the Play, grey Play and donation buttons that stand on the white band.

#include <QImage>

namespace window_art {

QImage DrawSplashBackground();  // 460 x 420
QImage DrawSplashBox();         // 200 x 116
QImage DrawPlayButton();        // 107 x 30
QImage DrawPlayButtonDisabled();
QImage DrawDonateButton();

}  // namespace window_art
