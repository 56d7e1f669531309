// The panel's marks above the playfield: the mode icons, the ten miss marks (small skulls),
// the time colon and the seven-segment digit glyphs. Text marks use the pixel font and the
// digits are set pixel by pixel, so both stay crisp at their tiny sizes.

#include <QPainterPath>
#include <array>

#include "lcd_ink.h"
#include "pictures.h"

namespace skin_art {

namespace {

// Text centred in the picture.
QImage TextMark(QSize size, std::string_view text) {
  QImage image = NewSegment(size);
  DrawPixelText(image, (size.width() - PixelTextWidth(text) + 1) / 2, (size.height() - 7 + 1) / 2,
                text, kInk);
  return image;
}

// "GAME" followed by the game's letter cut out of a small filled box.
QImage GameMark(QSize size, std::string_view letter) {
  QImage image = NewSegment(size);
  const int word = PixelTextWidth("GAME");
  const int box = PixelTextWidth(letter) + 2;
  const int x = (size.width() - (word + 1 + box) + 1) / 2;
  const int y = (size.height() - 7 + 1) / 2;
  DrawPixelText(image, x, y, "GAME", kInk);
  QPainter painter;
  BeginInk(painter, image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.drawRect(QRect(x + word + 1, 0, box, size.height()));
  painter.end();
  DrawPixelText(image, x + word + 2, y, letter, Qt::transparent);
  return image;
}

QImage Bell(QSize size) {
  QImage image = NewSegment(size);
  QPainter painter;
  BeginInk(painter, image);
  const double w = size.width();
  const double h = size.height();
  QPainterPath bell;
  bell.moveTo(w * 0.5, h * 0.06);
  bell.cubicTo(w * 0.86, h * 0.06, w * 0.78, h * 0.55, w * 0.97, h * 0.78);
  bell.lineTo(w * 0.03, h * 0.78);
  bell.cubicTo(w * 0.22, h * 0.55, w * 0.14, h * 0.06, w * 0.5, h * 0.06);
  painter.drawPath(bell);
  painter.drawEllipse(QPointF(w * 0.5, h * 0.86), w * 0.14, h * 0.1);
  painter.drawRect(QRectF(w * 0.44, 0, w * 0.12, h * 0.12));
  // A light streak on the dome keeps the bell from reading as a blot.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(w * 0.36, h * 0.28), QPointF(w * 0.3, h * 0.6));
  return image;
}

QImage Skull(QSize size) {
  QImage image = NewSegment(size);
  QPainter painter;
  BeginInk(painter, image);
  const double w = size.width();
  const double h = size.height();
  painter.drawEllipse(QRectF(w * 0.07, h * 0.06, w * 0.86, h * 0.62));
  painter.drawRoundedRect(QRectF(w * 0.24, h * 0.5, w * 0.52, h * 0.4), 1.5, 1.5);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.drawEllipse(QRectF(w * 0.2, h * 0.3, w * 0.24, h * 0.2));
  painter.drawEllipse(QRectF(w * 0.56, h * 0.3, w * 0.24, h * 0.2));
  QPainterPath nose;
  nose.moveTo(w * 0.5, h * 0.52);
  nose.lineTo(w * 0.43, h * 0.63);
  nose.lineTo(w * 0.57, h * 0.63);
  nose.closeSubpath();
  painter.drawPath(nose);
  painter.setPen(QPen(Qt::black, 1.0));
  for (const double x : {0.4, 0.6})
    painter.drawLine(QPointF(w * x, h * 0.72), QPointF(w * x, h * 0.9));
  return image;
}

QImage Colon(QSize size) {
  QImage image = NewSegment(size);
  const int dot = std::min(size.width() - 2, 4);
  const int x = (size.width() - dot) / 2;
  for (const int y : {2, size.height() - 2 - dot}) {
    for (int dy = 0; dy < dot; ++dy) {
      for (int dx = 0; dx < dot; ++dx) PutInk(image, x + dx, y + dy, kInk);
    }
  }
  return image;
}

// Seven segments a-g as bits 0-6, for the digits 0-9.
constexpr std::array<int, 10> kSegmentsOf = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                             0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Pointed bars with a clear gap where they meet, for a 13 x 26 glyph (bottom row left clear).
void HorizontalBar(QImage& image, int centre_y) {
  for (int x = 4; x <= 8; ++x) {
    PutInk(image, x, centre_y - 1, kInk);
    PutInk(image, x, centre_y + 1, kInk);
  }
  for (int x = 3; x <= 9; ++x) PutInk(image, x, centre_y, kInk);
}

void VerticalBar(QImage& image, int centre_x, int top, int bottom) {
  for (int y = top; y <= bottom; ++y) PutInk(image, centre_x, y, kInk);
  for (int y = top + 1; y <= bottom - 1; ++y) {
    PutInk(image, centre_x - 1, y, kInk);
    PutInk(image, centre_x + 1, y, kInk);
  }
}

}  // namespace

QImage DrawDigitGlyph(int digit) {
  QImage image = NewSegment(QSize(13, 26));
  const int segments = kSegmentsOf.at(static_cast<size_t>(digit));
  if (segments & 0x01) HorizontalBar(image, 1);
  if (segments & 0x02) VerticalBar(image, 11, 3, 11);
  if (segments & 0x04) VerticalBar(image, 11, 13, 21);
  if (segments & 0x08) HorizontalBar(image, 23);
  if (segments & 0x10) VerticalBar(image, 1, 13, 21);
  if (segments & 0x20) VerticalBar(image, 1, 3, 11);
  if (segments & 0x40) HorizontalBar(image, 12);
  return image;
}

QImage DrawPanelMark(std::string_view name, QSize size) {
  if (name == "im_panel_game_a") return GameMark(size, "A");
  if (name == "im_panel_game_b") return GameMark(size, "B");
  if (name == "im_panel_time_1") return TextMark(size, "TIME 1");
  if (name == "im_panel_time_2") return TextMark(size, "TIME 2");
  if (name == "im_panel_time_am") return TextMark(size, "AM");
  if (name == "im_panel_time_pm") return TextMark(size, "PM");
  if (name == "im_panel_alarm") return TextMark(size, "ALM");
  if (name == "im_panel_chrono") return TextMark(size, "CHR");
  if (name == "im_panel_date") return TextMark(size, "DATE");
  if (name == "im_panel_bell") return Bell(size);
  if (name == "im_panel_time_colon") return Colon(size);
  if (name.starts_with("im_panel_miss_")) return Skull(size);
  return {};
}

}  // namespace skin_art
