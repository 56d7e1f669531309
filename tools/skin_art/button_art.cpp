// The unit's buttons as the body shows them: three small oblong buttons (Game A, Game B, Time),
// the two round direction pads and the recessed Set button. A pressed button sits 1 px lower,
// darker, with a smaller shadow; everything it needs stays inside its design rectangle, so the
// pressed picture cut from the body covers the released look exactly.

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "pictures.h"
#include "unit_palette.h"

namespace skin_art {

namespace {

const QColor kFaceLight = unit_palette::kButtonLight;
const QColor kFaceDark = unit_palette::kButtonDark;
const QColor kFaceEdge = unit_palette::kButtonEdge;
const QColor kWell = unit_palette::kPrintNavy;

QColor Pressed(QColor colour, bool pressed) { return pressed ? colour.darker(135) : colour; }

void PaintOblong(QPainter& painter, const QRectF& rect, bool pressed) {
  // The printed well around the button lies on the body, the same in both states.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kWell);
  painter.drawRoundedRect(rect.adjusted(-3, -3, 3, 3), 11, 11);
  painter.setBrush(QColor(8, 10, 18, 150));
  painter.drawRoundedRect(rect.adjusted(1, 3, -1, 0), 8, 8);

  const double drop = pressed ? 1.5 : 0.5;
  const QRectF face(rect.left() + 1, rect.top() + drop, rect.width() - 2, 16.5);
  QLinearGradient gradient(face.topLeft(), face.bottomLeft());
  gradient.setColorAt(0.0, Pressed(kFaceLight, pressed));
  gradient.setColorAt(1.0, Pressed(kFaceDark, pressed));
  painter.setPen(QPen(kFaceEdge, 1.0));
  painter.setBrush(gradient);
  painter.drawRoundedRect(face, 8, 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, pressed ? 40 : 80));
  painter.drawRoundedRect(face.adjusted(4, 2, -4, -9), 4, 3);
}

void PaintPad(QPainter& painter, const QRectF& rect, bool pressed, bool points_left) {
  const QPointF centre = rect.center();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kWell);
  painter.drawEllipse(centre, 21.0, 21.0);
  painter.setBrush(QColor(8, 10, 18, 150));
  painter.drawEllipse(centre + QPointF(0, pressed ? 1.0 : 2.0), 18.0, 18.0);

  const QPointF face_centre = centre + QPointF(0, pressed ? 0.0 : -1.0);
  QRadialGradient gradient(face_centre + QPointF(-5, -6), 24);
  gradient.setColorAt(0.0, Pressed(kFaceLight, pressed));
  gradient.setColorAt(1.0, Pressed(kFaceDark, pressed));
  painter.setPen(QPen(kFaceEdge, 1.0));
  painter.setBrush(gradient);
  painter.drawEllipse(face_centre, 17.5, 17.5);

  const double tip = points_left ? -8 : 8;
  QPainterPath arrow;
  arrow.moveTo(face_centre + QPointF(tip, 0));
  arrow.lineTo(face_centre + QPointF(-tip * 0.6, -7));
  arrow.lineTo(face_centre + QPointF(-tip * 0.6, 7));
  arrow.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 240, 226, pressed ? 190 : 235));
  painter.drawPath(arrow);
}

void PaintSet(QPainter& painter, const QRectF& rect) {
  const QPointF centre = rect.center();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kWell);
  painter.drawEllipse(centre, 12.5, 12.5);
  painter.setBrush(QColor(6, 8, 14));
  painter.drawEllipse(centre, 8.5, 8.5);
  QRadialGradient gradient(centre + QPointF(-2, -3), 10);
  gradient.setColorAt(0.0, QColor(170, 172, 178));
  gradient.setColorAt(1.0, QColor(92, 94, 102));
  painter.setBrush(gradient);
  painter.drawEllipse(centre + QPointF(0, -0.5), 6.5, 6.5);
}

}  // namespace

void PaintUnitButtons(QPainter& painter, UnitButton pressed) {
  painter.setRenderHint(QPainter::Antialiasing);
  // The click areas' rectangles: Image9 Set, Image4 Game A, Image6 Game B, Image8 Time, Image11
  // Left, Image13 Right.
  PaintSet(painter, DesignRect(9));
  PaintOblong(painter, DesignRect(4), pressed == UnitButton::kGameA);
  PaintOblong(painter, DesignRect(6), pressed == UnitButton::kGameB);
  PaintOblong(painter, DesignRect(8), pressed == UnitButton::kTime);
  PaintPad(painter, DesignRect(11), pressed == UnitButton::kLeft, true);
  PaintPad(painter, DesignRect(13), pressed == UnitButton::kRight, false);
}

}  // namespace skin_art
