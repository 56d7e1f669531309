/*
 * Paints a small workbench scene in layers from back to front, with every shape placed by fixed
 * coordinates on a 116 x 160 canvas. DrawPortrait creates the image and hands one painter to the
 * helpers in turn, so later layers cover earlier ones and their order is part of the picture. The
 * helpers leave their pens and brushes set, and each sets what it needs before drawing. Those that
 * move or turn the coordinates save and restore the painter, because the next shapes count from
 * the canvas corner again.
 */
#include "portrait_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "art_painting.h"
#include "unit_palette.h"

namespace window_art {

namespace {

constexpr int kWidth = 116, kHeight = 160;
constexpr double kBenchTop = 112;

void DrawWallAndLight(QPainter& painter) {
  QLinearGradient wall(0, 0, 0, kBenchTop);
  wall.setColorAt(0.0, QColor(30, 52, 86));
  wall.setColorAt(1.0, QColor(58, 86, 124));
  painter.fillRect(QRectF(0, 0, kWidth, kBenchTop), wall);
  // A pegboard behind the bench, as in any workshop.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(20, 36, 62));
  // Holes run from 40 to 100 in seven rows, since the limit is 112 - 4 = 108, which keeps them off
  // the edge of the bench.
  for (int y = 40; y < kBenchTop - 4; y += 10) {
    for (int x = 6; x < kWidth; x += 10) painter.drawEllipse(QRectF(x, y, 2, 2));
  }
  // The lamp's pool of light falls on the unit and the bench.
  QRadialGradient glow(QPointF(60, 96), 70);
  // The glow fades from alpha 150 to nothing at a radius of 70. Straight above its centre that is
  // 96 - 70 = 26, the height at which the cone of light starts under the lamp.
  glow.setColorAt(0.0, QColor(255, 236, 170, 150));
  glow.setColorAt(1.0, QColor(255, 236, 170, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawPolygon(QPolygonF({{46, 26}, {70, 26}, {116, 130}, {0, 130}}));
}

void DrawLamp(QPainter& painter) {
  painter.setPen(QPen(QColor(40, 44, 52), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(8, 0), QPointF(24, 12));
  painter.drawLine(QPointF(24, 12), QPointF(50, 16));
  painter.setPen(QPen(QColor(30, 32, 38), 1));
  painter.setBrush(unit_palette::kPrintOrange);
  painter.drawPolygon(QPolygonF({{44, 12}, {72, 12}, {78, 28}, {38, 28}}));
  painter.setBrush(QColor(255, 248, 210));
  // The bulb spans 25 to 31 and is drawn after the shade, which ends at 28, so its lower half
  // shows beneath the rim.
  painter.drawEllipse(QRectF(50, 25, 16, 6));
}

void DrawBench(QPainter& painter) {
  QLinearGradient wood(0, kBenchTop, 0, kHeight);
  wood.setColorAt(0.0, QColor(176, 120, 70));
  wood.setColorAt(1.0, QColor(118, 74, 40));
  painter.fillRect(QRectF(0, kBenchTop, kWidth, kHeight - kBenchTop), wood);
  painter.setPen(QPen(QColor(96, 60, 32), 1));
  for (double y : {kBenchTop + 16, kBenchTop + 34})
    painter.drawLine(QPointF(0, y), QPointF(kWidth, y));
  painter.setPen(QPen(QColor(210, 156, 100), 1));
  // The half unit centres the one-unit line within the first row of the bench instead of across
  // its edge.
  painter.drawLine(QPointF(0, kBenchTop + 0.5), QPointF(kWidth, kBenchTop + 0.5));
}

void DrawTools(QPainter& painter) {
  // A screwdriver lying across the front of the bench.
  painter.setPen(QPen(QColor(200, 204, 212), 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(62, 146), QPointF(92, 138));
  painter.setPen(QPen(QColor(30, 30, 30), 0.8));
  painter.setBrush(QColor(236, 180, 30));
  painter.save();
  // The origin moves to the end of the shaft, so the handle begins exactly there. The shaft rises
  // 8 over a run of 30, about 15 degrees, and the turn by -15 continues that slope.
  painter.translate(92, 138);
  painter.rotate(-15);
  painter.drawRoundedRect(QRectF(0, -3, 18, 6), 3, 3);
  painter.restore();
  // A chip with its legs, and a spare coin cell.
  painter.setBrush(QColor(34, 36, 40));
  painter.setPen(Qt::NoPen);
  painter.drawRect(QRectF(14, 134, 20, 9));
  painter.setPen(QPen(QColor(200, 200, 200), 1));
  // Five legs stand 4 apart from 16 to 32, inside the body that spans 14 to 34.
  for (int i = 0; i < 5; ++i) {
    painter.drawLine(QPointF(16 + i * 4, 132), QPointF(16 + i * 4, 134));
    painter.drawLine(QPointF(16 + i * 4, 143), QPointF(16 + i * 4, 145));
  }
  painter.setPen(QPen(QColor(120, 124, 130), 1));
  painter.setBrush(QColor(206, 210, 216));
  painter.drawEllipse(QRectF(40, 148, 12, 6));
}

void DrawStandAndUnit(QPainter& painter, const DefaultSkin& skin, int scale) {
  // A little wire stand holds the unit up at a slight tilt.
  painter.setPen(QPen(QColor(34, 36, 40), 2));
  painter.drawLine(QPointF(40, 124), QPointF(48, 104));
  painter.drawLine(QPointF(76, 124), QPointF(68, 104));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 70));
  // The shadow is translucent and drawn over the feet of the wires, and the unit drawn next hides
  // their upper ends.
  painter.drawEllipse(QRectF(14, 118, 90, 10));
  painter.save();
  painter.translate(58, 88);
  painter.rotate(-4);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The offset is about half of 92 x 61, so the tilt turns the unit around its middle at (58, 88)
  // and not around a corner.
  painter.drawImage(QPointF(-46, -30), skin.SmallUnit(GameScene(), QSize(92, 61), scale));
  painter.restore();
}

}  // namespace

QImage DrawPortrait(const DefaultSkin& skin, int scale) {
  QImage image = NewCanvas(QSize(kWidth, kHeight), QImage::Format_RGB32, scale);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawWallAndLight(painter);
  DrawBench(painter);
  DrawLamp(painter);
  DrawStandAndUnit(painter, skin, scale);
  DrawTools(painter);
  // A thin light frame sets the picture off the window's dark navy.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(200, 214, 232));
  painter.setBrush(Qt::NoBrush);
  // An outline extends one pen width beyond the size given, so one is taken off to keep the right
  // and bottom edges on the canvas.
  painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
  return image;
}

}  // namespace window_art
