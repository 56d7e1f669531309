#pragma once
// The start window's pictures: its four-band background, the packaging of the unit shown in the
// blue band, and the Play, grey Play and donation buttons that stand on the white band.

#include <QImage>

#include "default_skin.h"

namespace window_art {

// Each at its design size times `scale`.
QImage DrawSplashBackground(int scale);                    // 460 x 420
QImage DrawSplashBox(const DefaultSkin& skin, int scale);  // 200 x 116, the skin's unit on the box
QImage DrawPlayButton(int scale);                          // 107 x 30
QImage DrawPlayButtonDisabled(int scale);
QImage DrawDonateButton(int scale);

}  // namespace window_art
