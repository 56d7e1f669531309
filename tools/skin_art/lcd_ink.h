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

// The scale the pictures are drawn at: 1 for the skin's own files, 2 and 3 for the sharper
// variants beside them. Every drawing keeps its design coordinates: an image made by ArtImage
// carries the scale as its device pixel ratio, so a painter on it draws scaled, and PutInk
// fills a design pixel's worth of device pixels.
void SetArtScale(int scale);
int ArtScale();
// An image of `size` design pixels at the art scale.
QImage ArtImage(QSize size, QImage::Format format);
// One design pixel of `colour` at (x, y); nothing outside the image.
void PutInk(QImage& image, int x, int y, QColor colour);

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
