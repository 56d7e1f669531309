#pragma once
// The full-screen game menu's panel: a 256 x 512 picture with alpha whose opaque black top band
// carries the three-bar menu icon and the title, over a panel of black at alpha 204. The window
// shows only the icon (36 x 32) when folded and the band with thirteen rows when unfolded.
// Drawn at a scale, the title is set at that many times its font size, so it stays as sharp as
// the windows' text.

#include <QImage>

namespace window_art {

QImage DrawGameMenuPanel(int scale);

}  // namespace window_art
