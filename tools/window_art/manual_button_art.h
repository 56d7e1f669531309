#pragma once
// The manual viewer's corner buttons, 16 x 14 each: a blue face with a one-pixel bevel and a
// white glyph two pixels thick. Released buttons are raised; pressed ones are sunken, with the
// glyph one pixel right and one pixel down. Drawn pixel by pixel: every colour is exact.

#include <QImage>

namespace window_art {

enum class ManualGlyph { kClose, kLeft, kRight };

QImage DrawManualButton(ManualGlyph glyph, bool pressed);

}  // namespace window_art
