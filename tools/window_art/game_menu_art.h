#pragma once
// The full-screen game menu's panel: a 256 x 512 picture with alpha whose opaque black top band
// carries the three-bar menu icon and the title, over a panel of black at alpha 204. The window
// shows only the icon (36 x 32) when folded and the band with thirteen rows when unfolded.

#include <QImage>

namespace window_art {

QImage DrawGameMenuPanel();

}  // namespace window_art
