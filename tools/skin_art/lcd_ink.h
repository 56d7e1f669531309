#pragma once
// Drawing helpers shared by the skin's pictures: the LCD ink colour, a see-through picture to
// draw a segment on, a painter set up for smooth ink, and a tiny pixel font for the panel's
// printed marks, which must stay crisp at 7 pixels high.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <string_view>

namespace skin_art {

// Liquid-crystal ink: near-black with a slight blue-grey cast.
inline const QColor kInk(30, 34, 46);

// A picture of `size` that is see-through everywhere, ready for ink.
QImage NewSegment(QSize size);

// A painter on `image` with anti-aliasing on and the ink as pen and brush colour.
void BeginInk(QPainter& painter, QImage& image);

// Width in pixels of `text` in the pixel font (the letters of the panel's marks, the digits 1 and
// 2, space; others are skipped).
int PixelTextWidth(std::string_view text);
// Writes `text` with its top-left corner at (x, y), 7 pixels high, one pixel between letters.
void DrawPixelText(QImage& image, int x, int y, std::string_view text, QColor colour);

}  // namespace skin_art
