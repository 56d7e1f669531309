/*
 * Makes the images that LCD pictures are drawn on and puts ink on them, either through a QPainter
 * or pixel by pixel as small text. Callers work in design pixels throughout: ArtImage enlarges the
 * image by the shared scale and records it as the device pixel ratio, which QPainter and PutInk
 * then apply. The scale is read when an image is made, so SetArtScale has to come before the
 * drawing it is meant for.
 */
#include "lcd_ink.h"

#include <array>

namespace skin_art {

namespace {

struct Glyph {
  char letter;
  std::array<const char*, 7> rows;  // '#' is ink; every row of a glyph has the same width
};

// Narrow letters, as printed beside the segments of a small LCD panel.
constexpr std::array<Glyph, 16> kGlyphs = {{
    {'A', {".#.", "#.#", "#.#", "###", "#.#", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "#.#", "##.", "#.#", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", "#..", "#..", ".##"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "#..", "##.", "#..", "#..", "###"}},
    {'G', {".##", "#..", "#..", "#.#", "#.#", "#.#", ".##"}},
    {'H', {"#.#", "#.#", "#.#", "###", "#.#", "#.#", "#.#"}},
    {'I', {"#", "#", "#", "#", "#", "#", "#"}},
    {'L', {"#..", "#..", "#..", "#..", "#..", "#..", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'P', {"##.", "#.#", "#.#", "##.", "#..", "#..", "#.."}},
    {'R', {"##.", "#.#", "#.#", "##.", "#.#", "#.#", "#.#"}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."}},
    {'1', {".#", "##", ".#", ".#", ".#", ".#", ".#"}},
    {'2', {"##.", "..#", "..#", ".#.", "#..", "#..", "###"}},
    {' ', {".", ".", ".", ".", ".", ".", "."}},
}};

// Returns null for a character not in the table, lower case included; both text functions skip
// those.
const Glyph* GlyphFor(char letter) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.letter == letter) return &glyph;
  }
  return nullptr;
}

int GlyphWidth(const Glyph& glyph) {
  return static_cast<int>(std::string_view(glyph.rows[0]).size());
}

int art_scale = 1;

}  // namespace

void SetArtScale(int scale) { art_scale = scale; }

int ArtScale() { return art_scale; }

// The pixels are uninitialised, so the caller must fill the image or paint all of it.
QImage ArtImage(QSize size, QImage::Format format) {
  QImage image(size * art_scale, format);
  image.setDevicePixelRatio(art_scale);
  return image;
}

void PutInk(QImage& image, int x, int y, QColor colour) {
  // Uses the image's own ratio, so a later SetArtScale does not disturb it. At scale 2, design
  // pixel (3, 2) covers columns 6 to 7 and rows 4 to 5.
  const int scale = static_cast<int>(image.devicePixelRatio());
  for (int dy = 0; dy < scale; ++dy) {
    for (int dx = 0; dx < scale; ++dx) {
      const QPoint at(x * scale + dx, y * scale + dy);
      if (image.rect().contains(at)) image.setPixelColor(at, colour);
    }
  }
}

QImage NewSegment(QSize size) {
  QImage image = ArtImage(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Leaves the painter active on the image, which must therefore outlive it.
void BeginInk(QPainter& painter, QImage& image) {
  painter.begin(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kInk);
}

// Counts one blank column after each glyph and takes the last one off: "TIME" is 4 + 2 + 6 + 4 - 1
// = 15.
int PixelTextWidth(std::string_view text) {
  int width = 0;
  for (const char letter : text) {
    if (const Glyph* glyph = GlyphFor(letter)) width += GlyphWidth(*glyph) + 1;
  }
  return width > 0 ? width - 1 : 0;
}

void DrawPixelText(QImage& image, int x, int y, std::string_view text, QColor colour) {
  for (const char letter : text) {
    const Glyph* glyph = GlyphFor(letter);
    if (glyph == nullptr) continue;
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < GlyphWidth(*glyph); ++col) {
        if (glyph->rows[row][col] == '#') PutInk(image, x + col, y + row, colour);
      }
    }
    // Must advance just as PixelTextWidth counts, or text placed by its measured width would
    // shift.
    x += GlyphWidth(*glyph) + 1;
  }
}

}  // namespace skin_art
