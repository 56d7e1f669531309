// What dresses the unit beyond its segments: the faint sheen of the glass laid over the LCD,
// and the full-screen backdrop (a lamp-lit wooden desk). The logo is a metafile
// (logo_metafile.cpp).

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lcd_ink.h"
#include "pictures.h"

namespace skin_art {

namespace {

// Smooth value noise in [0, 1], the same on every run.
double Lattice(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

double Noise(double x, double y) {
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const double fx = x - ix;
  const double fy = y - iy;
  const double sx = fx * fx * (3 - 2 * fx);
  const double sy = fy * fy * (3 - 2 * fy);
  const double top = Lattice(ix, iy) + sx * (Lattice(ix + 1, iy) - Lattice(ix, iy));
  const double bottom = Lattice(ix, iy + 1) + sx * (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1));
  return top + sy * (bottom - top);
}

int Channel(double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); }

}  // namespace

QImage DrawScreenTop(QSize size) {
  QImage image = ArtImage(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // A soft diagonal band of reflected light across the upper left of the glass.
  const double w = size.width();
  const double h = size.height();
  QLinearGradient band(QPointF(w * 0.18, 0), QPointF(w * 0.42, h * 0.42));
  band.setColorAt(0.0, QColor(255, 255, 255, 0));
  band.setColorAt(0.45, QColor(255, 255, 255, 30));
  band.setColorAt(0.6, QColor(255, 255, 255, 22));
  band.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.setBrush(band);
  painter.drawPolygon(QPolygonF(
      {QPointF(w * 0.12, 0), QPointF(w * 0.5, 0), QPointF(0, h * 0.62), QPointF(0, h * 0.2)}));
  // The bezel's shade falls on the glass along its top and left edges.
  QLinearGradient top_shade(QPointF(0, 0), QPointF(0, 6));
  top_shade.setColorAt(0.0, QColor(0, 0, 0, 30));
  top_shade.setColorAt(1.0, QColor(0, 0, 0, 0));
  painter.setBrush(top_shade);
  painter.drawRect(QRectF(0, 0, w, 6));
  QLinearGradient left_shade(QPointF(0, 0), QPointF(4, 0));
  left_shade.setColorAt(0.0, QColor(0, 0, 0, 24));
  left_shade.setColorAt(1.0, QColor(0, 0, 0, 0));
  painter.setBrush(left_shade);
  painter.drawRect(QRectF(0, 0, 4, h));
  return image;
}

QImage DrawBackdrop(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  const double cx = size.width() / 2.0;
  const double cy = size.height() / 2.0;
  const double reach = std::hypot(cx, cy);
  constexpr int kPlankPx = 216;
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int plank = y / kPlankPx;
    const double tint = 0.9 + 0.2 * Lattice(plank, 7);
    for (int x = 0; x < size.width(); ++x) {
      // Grain: long, nearly parallel lines that drift slowly along the plank, with fine
      // fibres between them; every plank has its own figure.
      const double drift = 2.4 * Noise(x * 0.0011 + plank * 13.0, y * 0.011 + plank * 5.0) +
                           0.5 * Noise(x * 0.004, y * 0.04);
      const double line = std::pow(0.5 + 0.5 * std::sin(y * 0.16 + drift * 6.2832), 6.0);
      const double fibre = Noise(x * 0.015, y * 0.7 + plank * 31.0);
      const double r = (150 - 42 * line - 14 * fibre) * tint;
      const double g = (98 - 30 * line - 9 * fibre) * tint;
      const double b = (60 - 20 * line - 6 * fibre) * tint;
      // A desk lamp's pool of light around the unit, falling off into the corners; the seam
      // between two planks is a dark line.
      const double d = std::hypot(x - cx, (y - cy) * 1.25) / reach;
      const double seam = y % kPlankPx < 2 ? 0.55 : 1.0;
      const double light = (1.18 - 0.75 * d * d) * seam;
      row[x] = qRgb(Channel(r * light), Channel(g * light), Channel(b * light));
    }
  }
  return image;
}

}  // namespace skin_art
