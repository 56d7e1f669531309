#include "manual_button_art.h"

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

struct GlyphPlace {
  const std::array<const char*, 7>* rows;
  int left;  // where the released glyph starts; the pressed one is one pixel right and down
  int top;
};

GlyphPlace PlaceOf(ManualGlyph glyph) {
  switch (glyph) {
    case ManualGlyph::kClose:
      return {&kCross, 4, 3};
    case ManualGlyph::kLeft:
      return {&kChevronLeft, 5, 3};
    case ManualGlyph::kRight:
      break;
  }
  return {&kChevronRight, 6, 3};
}

// One bevel ring: the light side takes the top row and left column, the dark side the bottom
// row and right column including both corners it meets, as a raised edge is usually drawn.
void DrawRing(QImage& image, int inset, QRgb top_left, QRgb bottom_right) {
  const int right = kWidth - 1 - inset, bottom = kHeight - 1 - inset;
  for (int x = inset; x < right; ++x) image.setPixel(x, inset, top_left);
  for (int y = inset; y < bottom; ++y) image.setPixel(inset, y, top_left);
  for (int x = inset; x <= right; ++x) image.setPixel(x, bottom, bottom_right);
  for (int y = inset; y <= bottom; ++y) image.setPixel(right, y, bottom_right);
}

}  // namespace

QImage DrawManualButton(ManualGlyph glyph, bool pressed) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(kFace);
  if (pressed) {
    DrawRing(image, 0, kDarkOuter, kLightOuter);
    DrawRing(image, 1, kDarkInner, kLightInner);
  } else {
    DrawRing(image, 0, kLightOuter, kDarkOuter);
    DrawRing(image, 1, kLightInner, kDarkInner);
  }
  const GlyphPlace place = PlaceOf(glyph);
  const int shift = pressed ? 1 : 0;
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
