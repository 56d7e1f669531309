#include "art_painting.h"

#include <QFontInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

namespace window_art {

QFont SansFont(int pixel_size, bool bold, bool italic) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont MonoFont(int pixel_size) {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setPixelSize(pixel_size);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

bool SansFontIsInstalled() {
  return QFontInfo(SansFont(12)).family() == QStringLiteral("Liberation Sans");
}

QImage DrawRoundedButton(QSize size, QColor backdrop, const ButtonColours& colours,
                         const QString& caption, int text_px) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(backdrop);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient gradient(face.topLeft(), face.bottomLeft());
  gradient.setColorAt(0.0, colours.top);
  gradient.setColorAt(1.0, colours.bottom);
  painter.setPen(QPen(colours.border, 1.0));
  painter.setBrush(gradient);
  painter.drawRoundedRect(face, 8, 8);
  // A soft highlight on the upper half gives the face its rounded, pressable look.
  QColor shine(255, 255, 255, 60);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shine);
  painter.drawRoundedRect(face.adjusted(3, 2, -3, -face.height() / 2), 6, 6);
  painter.setFont(SansFont(text_px, true));
  painter.setPen(colours.text);
  painter.drawText(image.rect(), Qt::AlignCenter, caption);
  return image;
}

namespace {

// Segment masks for 0-9, bits a (top) to g (middle) as bit 0 to bit 6.
constexpr std::array<int, 10> kDigitSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                0x6D, 0x7D, 0x07, 0x7F, 0x6F};

QPolygonF HorizontalBar(double x, double y, double length, double thick) {
  const double h = thick / 2;
  return QPolygonF({{x + h, y},
                    {x + length - h, y},
                    {x + length, y + h},
                    {x + length - h, y + thick},
                    {x + h, y + thick},
                    {x, y + h}});
}

QPolygonF VerticalBar(double x, double y, double length, double thick) {
  const double h = thick / 2;
  return QPolygonF({{x + h, y},
                    {x + thick, y + h},
                    {x + thick, y + length - h},
                    {x + h, y + length},
                    {x, y + length - h},
                    {x, y + h}});
}

void DrawDigit(QPainter& painter, double x, double y, double w, double h, int digit) {
  const double t = w * 0.2;
  const double gap = t * 0.25;
  const double half = h / 2;
  const std::array<QPolygonF, 7> segments = {
      HorizontalBar(x + gap, y, w - 2 * gap, t),
      VerticalBar(x + w - t, y + gap, half - 2 * gap, t),
      VerticalBar(x + w - t, y + half + gap, half - 2 * gap, t),
      HorizontalBar(x + gap, y + h - t, w - 2 * gap, t),
      VerticalBar(x, y + half + gap, half - 2 * gap, t),
      VerticalBar(x, y + gap, half - 2 * gap, t),
      HorizontalBar(x + gap, y + half - t / 2, w - 2 * gap, t),
  };
  for (int s = 0; s < 7; ++s) {
    if (kDigitSegments[digit] & (1 << s)) painter.drawPolygon(segments[s]);
  }
}

}  // namespace

void DrawLcdReading(QPainter& painter, const QRectF& rect, const QString& reading, QColor ink) {
  const double digit_h = rect.height();
  const double digit_w = digit_h * 0.5;
  const double pitch = digit_w * 1.3;
  const double colon_w = digit_w * 0.6;
  double total = 0;
  for (QChar c : reading) total += c == ':' ? colon_w : pitch;
  double x = rect.center().x() - total / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  // A slight slant, as liquid-crystal digits have.
  painter.translate(rect.center());
  painter.shear(-0.08, 0);
  painter.translate(-rect.center());
  for (QChar c : reading) {
    if (c == ':') {
      const double dot = digit_w * 0.2;
      const double cx = x + colon_w / 2 - dot / 2;
      painter.drawRect(QRectF(cx, rect.top() + digit_h * 0.28, dot, dot));
      painter.drawRect(QRectF(cx, rect.top() + digit_h * 0.64, dot, dot));
      x += colon_w;
      continue;
    }
    if (c.isDigit()) DrawDigit(painter, x, rect.top(), digit_w, digit_h, c.digitValue());
    x += pitch;
  }
  painter.restore();
}

void DrawUnit(QPainter& painter, const QRectF& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(rect.topLeft());
  painter.scale(rect.width() / 150.0, rect.height() / 100.0);
  // Case: brushed metal with a dark rim.
  QLinearGradient metal(0, 0, 0, 100);
  metal.setColorAt(0.0, QColor(228, 230, 234));
  metal.setColorAt(0.55, QColor(188, 192, 200));
  metal.setColorAt(1.0, QColor(150, 154, 164));
  painter.setPen(QPen(QColor(70, 74, 84), 1.2));
  painter.setBrush(metal);
  painter.drawRoundedRect(QRectF(1, 1, 148, 98), 10, 10);
  // Screen frame and pale grey-green glass.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(58, 62, 72));
  painter.drawRoundedRect(QRectF(37, 14, 76, 62), 3, 3);
  painter.setBrush(QColor(196, 206, 184));
  painter.drawRect(QRectF(41, 18, 68, 54));
  // A tiny game scene: two rows of items, the hero on the path, the gate at the right.
  const QColor ink(40, 46, 52);
  painter.setBrush(ink);
  for (int i = 0; i < 4; ++i) {
    painter.drawRect(QRectF(46 + i * 15, 26, 6, 5));
    painter.drawEllipse(QRectF(52 + i * 13, 58, 6, 6));
  }
  painter.setPen(QPen(ink, 1.4));
  painter.drawLine(QPointF(44, 45), QPointF(98, 45));
  painter.drawEllipse(QRectF(54, 35, 4, 4));
  painter.drawLine(QPointF(56, 39), QPointF(56, 44));
  painter.drawLine(QPointF(104, 36), QPointF(104, 52));
  painter.drawLine(QPointF(101, 38), QPointF(107, 38));
  // Left and Right pads, and the three small buttons at the top right.
  painter.setPen(QPen(QColor(90, 20, 20), 0.8));
  painter.setBrush(QColor(196, 44, 40));
  painter.drawEllipse(QRectF(10, 50, 18, 18));
  painter.drawEllipse(QRectF(122, 50, 18, 18));
  painter.setBrush(QColor(72, 76, 86));
  for (int i = 0; i < 3; ++i) painter.drawRoundedRect(QRectF(118, 12 + i * 9, 18, 5), 2.5, 2.5);
  painter.setPen(QColor(60, 64, 74));
  painter.setFont(SansFont(7, true));
  painter.drawText(QRectF(37, 80, 76, 12), Qt::AlignCenter, QStringLiteral("MORVIK"));
  painter.restore();
}

}  // namespace window_art
