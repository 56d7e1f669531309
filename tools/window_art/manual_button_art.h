#pragma once
// The manual viewer's corner buttons, 16 x 14 each: a blue face with a one-pixel bevel and a
// white glyph two pixels thick. Released buttons are raised; pressed ones are sunken, with the
// glyph one pixel right and one pixel down. At the design size they are drawn pixel by pixel, so
// every colour is exact; larger, the bevel keeps its colours and the glyph is stroked smooth.

#include <QImage>

namespace window_art {

enum class ManualGlyph { kClose, kLeft, kRight };

QImage DrawManualButton(ManualGlyph glyph, bool pressed, int scale);

}  // namespace window_art
