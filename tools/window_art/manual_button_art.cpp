#include "manual_button_art.h"

#include <QPainter>
#include <QPolygonF>
#include <array>

namespace window_art {

namespace {

constexpr int kWidth = 16, kHeight = 14;
const QRgb kFace = qRgb(0, 0, 255);
const QRgb kLightOuter = qRgb(192, 192, 255);
const QRgb kLightInner = qRgb(128, 128, 255);
const QRgb kDarkOuter = qRgb(0, 0, 0);
const QRgb kDarkInner = qRgb(0, 0, 192);

// Glyphs as rows of pixels; each stroke is two pixels thick.
constexpr std::array<const char*, 7> kCross = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
constexpr std::array<const char*, 7> kChevronLeft = {
    "...##", "..##.", ".##..", "##...", ".##..", "..##.", "...##",
};
constexpr std::array<const char*, 7> kChevronRight = {
    "##...", ".##..", "..##.", "...##", "..##.", ".##..", "##...",
};

// The same glyphs as strokes two pixels wide through the middle of their pixel rows, in the
// glyph's own pixels.
const std::array<QPolygonF, 2> kCrossStrokes = {QPolygonF({QPointF(1, 0.5), QPointF(7, 6.5)}),
                                                QPolygonF({QPointF(7, 0.5), QPointF(1, 6.5)})};
const std::array<QPolygonF, 1> kChevronLeftStrokes = {
    QPolygonF({QPointF(4, 0.5), QPointF(1, 3.5), QPointF(4, 6.5)})};
const std::array<QPolygonF, 1> kChevronRightStrokes = {
    QPolygonF({QPointF(1, 0.5), QPointF(4, 3.5), QPointF(1, 6.5)})};

struct GlyphPlace {
  const std::array<const char*, 7>* rows;
  const QPolygonF* strokes;
  int stroke_count;
  int left;  // where the released glyph starts; the pressed one is one pixel right and down
  int top;
};

GlyphPlace PlaceOf(ManualGlyph glyph) {
  switch (glyph) {
    case ManualGlyph::kClose:
      return {&kCross, kCrossStrokes.data(), 2, 4, 3};
    case ManualGlyph::kLeft:
      return {&kChevronLeft, kChevronLeftStrokes.data(), 1, 5, 3};
    case ManualGlyph::kRight:
      break;
  }
  return {&kChevronRight, kChevronRightStrokes.data(), 1, 6, 3};
}

// One bevel ring: the light side takes the top row and left column, the dark side the bottom
// row and right column including both corners it meets, as a raised edge is usually drawn.
// At a scale each design pixel is a square of that many pixels.
void DrawRing(QImage& image, int inset, QRgb top_left, QRgb bottom_right, int scale) {
  const auto set = [&](int x, int y, QRgb colour) {
    for (int dy = 0; dy < scale; ++dy) {
      for (int dx = 0; dx < scale; ++dx) image.setPixel(x * scale + dx, y * scale + dy, colour);
    }
  };
  const int right = kWidth - 1 - inset, bottom = kHeight - 1 - inset;
  for (int x = inset; x < right; ++x) set(x, inset, top_left);
  for (int y = inset; y < bottom; ++y) set(inset, y, top_left);
  for (int x = inset; x <= right; ++x) set(x, bottom, bottom_right);
  for (int y = inset; y <= bottom; ++y) set(right, y, bottom_right);
}

}  // namespace

QImage DrawManualButton(ManualGlyph glyph, bool pressed, int scale) {
  QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
  image.fill(kFace);
  if (pressed) {
    DrawRing(image, 0, kDarkOuter, kLightOuter, scale);
    DrawRing(image, 1, kDarkInner, kLightInner, scale);
  } else {
    DrawRing(image, 0, kLightOuter, kDarkOuter, scale);
    DrawRing(image, 1, kLightInner, kDarkInner, scale);
  }
  const GlyphPlace place = PlaceOf(glyph);
  const int shift = pressed ? 1 : 0;
  if (scale > 1) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(place.left + shift, place.top + shift);
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (int i = 0; i < place.stroke_count; ++i) painter.drawPolyline(place.strokes[i]);
    return image;
  }
  for (int row = 0; row < static_cast<int>(place.rows->size()); ++row) {
    const char* line = (*place.rows)[row];
    for (int col = 0; line[col] != '\0'; ++col) {
      if (line[col] == '#')
        image.setPixel(place.left + col + shift, place.top + row + shift, qRgb(255, 255, 255));
    }
  }
  return image;
}

}  // namespace window_art
