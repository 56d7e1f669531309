// The playfield's objects: crates hanging from the crane rail (upper row, carried right to
// left), steel drums rolling along the conveyor (lower row, left to right, leaning one way and
// the other from cell to cell as they roll), the crash bursts of a miss, and the doorway's gate,
// raised or lowered. Which items come close to the hero's path follows the game's collision
// table, so that the player sees which ones can hit him.

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "lcd_ink.h"
#include "pictures.h"
#include "unit/game_tables.h"

namespace skin_art {

namespace {

// A crate on its rope under the crane rail. Lowered, it hangs at the foot of its place, on a
// long rope, as close to the hero's head as the place allows; hoisted, it rides high under the
// rail on a short one.
QImage Crate(QSize size, bool lowered) {
  QImage image = NewSegment(size);
  QPainter painter;
  BeginInk(painter, image);
  const double w = size.width();
  const double h = size.height();
  const double cx = w / 2.0;
  const double box_h = std::round(h * 0.42);
  const double box_top = lowered ? h - 1 - box_h : 8.5;
  painter.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::FlatCap));
  for (double y = 0.5; y < box_top - 5; y += 3.4) {
    painter.drawEllipse(QRectF(cx - 1.3, y, 2.6, 3.4));
  }
  painter.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  QPainterPath hook;
  hook.moveTo(cx, box_top - 5.5);
  hook.lineTo(cx, box_top - 2);
  hook.moveTo(cx - 4, box_top);
  hook.lineTo(cx, box_top - 3);
  hook.lineTo(cx + 4, box_top);
  painter.drawPath(hook);

  painter.setPen(Qt::NoPen);
  painter.setBrush(kInk);
  const QRectF box(1, box_top, w - 2, box_h);
  painter.drawRect(box);
  // Planks: a frame and a brace cut out of the solid box.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.setPen(QPen(Qt::black, 1.1));
  painter.setBrush(Qt::NoBrush);
  const QRectF inner = box.adjusted(2.6, 2.6, -2.6, -2.6);
  painter.drawRect(inner);
  painter.drawLine(inner.topLeft() + QPointF(1.5, 1.5), inner.bottomRight() - QPointF(1.5, 1.5));
  return image;
}

// Rocking from side to side as it rolls, a drum leans this many degrees: odd cells one way,
// even cells the other.
constexpr double kDrumLean = 9.0;

struct DrumShape {
  double width;
  double height;
  double reach;  // from the centre to the lowest (or highest) point, leaning
};

DrumShape DrumShapeFor(QSize size) {
  const double width = size.width() - 5.0;
  const double height = std::min(size.height() - 3.0, width * 1.45);
  const double lean = kDrumLean * std::numbers::pi / 180.0;
  return {width, height, height / 2.0 * std::cos(lean) + width / 2.0 * std::sin(lean)};
}

// A drum on the conveyor. Raised, it rolls over the conveyor's hump at the top of its place,
// up in the gap of the walkway deck; otherwise it rolls along the low track at the bottom.
QImage Drum(int cell, QSize size, bool raised) {
  QImage image = NewSegment(size);
  QPainter painter;
  BeginInk(painter, image);
  const double h = size.height();
  const auto [drum_w, drum_h, reach] = DrumShapeFor(size);
  painter.translate(size.width() / 2.0, raised ? 0.5 + reach : h - 1.0 - reach);
  painter.rotate(cell % 2 == 1 ? kDrumLean : -kDrumLean);
  const QRectF drum(-drum_w / 2.0, -drum_h / 2.0, drum_w, drum_h);
  painter.drawRoundedRect(drum, drum_w * 0.3, 3.0);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.setPen(QPen(Qt::black, 1.2));
  for (const double f : {0.3, 0.7}) {
    const double y = drum.top() + drum_h * f;
    painter.drawLine(QPointF(drum.left(), y), QPointF(drum.right(), y));
  }
  painter.drawLine(QPointF(drum.left() + 2.5, drum.top() + 2.2),
                   QPointF(drum.right() - 2.5, drum.top() + 2.2));
  return image;
}

// A star of `spikes` points filling an ellipse of radii (rx, ry) around `centre`.
QPolygonF Star(QPointF centre, double rx, double ry, int spikes, double inner, double turn) {
  QPolygonF star;
  for (int i = 0; i < spikes * 2; ++i) {
    const double angle = turn + std::numbers::pi * i / spikes;
    const double k = i % 2 == 0 ? 1.0 : inner * (i % 4 == 1 ? 1.0 : 0.85);
    star << centre + QPointF(std::cos(angle) * rx * k, std::sin(angle) * ry * k);
  }
  return star;
}

}  // namespace

bool ItemCanHit(int row, int cell) {
  return std::any_of(
      morvik::kMissCells.begin(), morvik::kMissCells.end(),
      [&](const morvik::MissCell& miss) { return miss.row == row && miss.cell == cell; });
}

double RaisedDrumFoot(int cell) {
  const QRect rect = DesignRect(75 + cell);
  return rect.top() + 0.5 + 2.0 * DrumShapeFor(rect.size()).reach;
}

QImage DrawItem(int row, int cell, QSize size) {
  const bool hits = ItemCanHit(row, cell);
  return row == 1 ? Crate(size, hits) : Drum(cell, size, hits);
}

QImage DrawMissBurst(int miss_no, QSize size) {
  QImage image = NewSegment(size);
  QPainter painter;
  BeginInk(painter, image);
  const QPointF centre(size.width() / 2.0, size.height() / 2.0);
  const double rx = size.width() / 2.0 - 0.5;
  const double ry = size.height() / 2.0 - 0.5;
  const int spikes = 9 + miss_no;
  const double turn = 0.3 * miss_no;
  painter.drawPolygon(Star(centre, rx, ry, spikes, 0.56, turn));
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.drawPolygon(Star(centre, rx * 0.48, ry * 0.48, spikes, 0.6, turn + 0.2));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawPolygon(Star(centre, rx * 0.24, ry * 0.24, 5, 0.45, -std::numbers::pi / 2));
  return image;
}

QImage DrawGate(int gate, QSize size) {
  QImage image = NewSegment(size);
  QPainter painter;
  BeginInk(painter, image);
  const double w = size.width();
  const double h = size.height();
  const double teeth = 4.0;
  const QRectF door(0.5, 0.5, w - 1, h - teeth - 1);
  if (gate == 2) {
    // Lowered: a solid barred door that closes the doorway.
    painter.drawRect(door);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const double x : {w * 0.33, w * 0.67}) {
      painter.drawRect(QRectF(x - 0.6, door.top() + 2.5, 1.2, door.height() - 5));
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    // Raised: the open grid hangs up under the lintel.
    painter.setPen(QPen(kInk, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(door.adjusted(0.3, 0.3, -0.3, -0.3));
    for (const double x : {w * 0.36, w * 0.64})
      painter.drawLine(QPointF(x, door.top()), QPointF(x, door.bottom()));
    for (const double f : {0.33, 0.66}) {
      const double y = door.top() + door.height() * f;
      painter.drawLine(QPointF(door.left(), y), QPointF(door.right(), y));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = 0.5 + i * (w - 1) / 3.0;
    const double step = (w - 1) / 3.0;
    painter.drawPolygon(QPolygonF({QPointF(x, door.bottom()), QPointF(x + step, door.bottom()),
                                   QPointF(x + step / 2.0, h - 0.5)}));
  }
  return image;
}

}  // namespace skin_art
