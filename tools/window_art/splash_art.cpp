#include "splash_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include "art_painting.h"

namespace window_art {

namespace {

const QColor kNavy(8, 41, 82);
const QColor kBlue(24, 82, 148);
constexpr QSize kButtonSize(107, 30);

// The box in perspective: front face, top face and right side share these corners.
constexpr double kFrontLeft = 14, kFrontTop = 24, kFrontRight = 164, kFrontBottom = 98;
constexpr double kDepthX = 22, kDepthY = -17;

void DrawBoxFaces(QPainter& painter) {
  const QPolygonF top({{kFrontLeft, kFrontTop},
                       {kFrontLeft + kDepthX, kFrontTop + kDepthY},
                       {kFrontRight + kDepthX, kFrontTop + kDepthY},
                       {kFrontRight, kFrontTop}});
  const QPolygonF side({{kFrontRight, kFrontTop},
                        {kFrontRight + kDepthX, kFrontTop + kDepthY},
                        {kFrontRight + kDepthX, kFrontBottom + kDepthY},
                        {kFrontRight, kFrontBottom}});
  painter.setPen(QPen(QColor(70, 24, 10), 1.0));
  painter.setBrush(QColor(236, 120, 52));
  painter.drawPolygon(top);
  painter.setBrush(QColor(164, 62, 22));
  painter.drawPolygon(side);
  QLinearGradient front(kFrontLeft, kFrontTop, kFrontRight, kFrontBottom);
  front.setColorAt(0.0, QColor(226, 88, 36));
  front.setColorAt(1.0, QColor(190, 50, 28));
  painter.setBrush(front);
  painter.drawRect(
      QRectF(kFrontLeft, kFrontTop, kFrontRight - kFrontLeft, kFrontBottom - kFrontTop));
  // Two light stripes run along the side, following its slope.
  painter.setPen(QPen(QColor(240, 150, 90), 2));
  for (double y : {kFrontTop + 20, kFrontTop + 26}) {
    painter.drawLine(QPointF(kFrontRight + 3, y - 2),
                     QPointF(kFrontRight + kDepthX - 3, y + kDepthY + 2));
  }
}

void DrawBoxPrint(QPainter& painter) {
  // Title strip, the unit itself and the product line, all on the front face.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(252, 236, 200));
  painter.drawRect(QRectF(kFrontLeft + 4, kFrontTop + 4, kFrontRight - kFrontLeft - 8, 17));
  painter.setPen(QColor(150, 30, 20));
  painter.setFont(SansFont(15, true, true));
  painter.drawText(QRectF(kFrontLeft + 4, kFrontTop + 3, kFrontRight - kFrontLeft - 8, 18),
                   Qt::AlignCenter, QStringLiteral("Morvik"));
  DrawUnit(painter, QRectF(kFrontLeft + 38, kFrontTop + 24, 74, 49));
  painter.setPen(QColor(255, 246, 226));
  painter.setFont(SansFont(9, true));
  painter.drawText(QRectF(kFrontLeft, kFrontBottom - 15, 38, 12), Qt::AlignCenter,
                   QStringLiteral("ALARM"));
  painter.drawText(QRectF(kFrontRight - 38, kFrontBottom - 15, 38, 12), Qt::AlignCenter,
                   QStringLiteral("CLOCK"));
  painter.setPen(QColor(255, 230, 110));
  painter.setFont(SansFont(8, true));
  painter.drawText(QRectF(kFrontLeft, kFrontTop + 24, 38, 38), Qt::AlignCenter,
                   QStringLiteral("POCKET\nLCD\nGAME"));
  painter.drawText(QRectF(kFrontRight - 38, kFrontTop + 24, 38, 38), Qt::AlignCenter,
                   QStringLiteral("2\nGAMES"));
}

}  // namespace

QImage DrawSplashBackground() {
  QImage image(460, 420, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 460, 51, kNavy);
  painter.fillRect(0, 51, 460, 219 - 51, kBlue);
  painter.fillRect(0, 219, 460, 379 - 219, Qt::white);
  painter.fillRect(0, 379, 460, 420 - 379, kNavy);
  return image;
}

QImage DrawSplashBox() {
  QImage image(200, 116, QImage::Format_RGB32);
  image.fill(kBlue);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // A shadow on the band the box stands on.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(12, 52, 100));
  painter.drawPolygon(QPolygonF({{kFrontLeft + 4, kFrontBottom},
                                 {kFrontRight + kDepthX + 14, kFrontBottom + kDepthY + 4},
                                 {kFrontRight + kDepthX + 18, kFrontBottom + kDepthY + 10},
                                 {kFrontLeft + 10, kFrontBottom + 5}}));
  DrawBoxFaces(painter);
  DrawBoxPrint(painter);
  // Under the box, the product line in the band's own colours.
  painter.setPen(QColor(200, 222, 248));
  painter.setFont(SansFont(10, true));
  painter.drawText(QRectF(0, 103, 200, 13), Qt::AlignCenter,
                   QStringLiteral("POCKET LCD GAME WITH CLOCK"));
  return image;
}

QImage DrawPlayButton() {
  return DrawRoundedButton(
      kButtonSize, Qt::white,
      {QColor(76, 146, 222), QColor(22, 74, 140), QColor(12, 44, 92), Qt::white},
      QStringLiteral("Play"), 16);
}

QImage DrawPlayButtonDisabled() {
  return DrawRoundedButton(
      kButtonSize, Qt::white,
      {QColor(196, 198, 202), QColor(142, 144, 150), QColor(110, 112, 118), QColor(236, 236, 238)},
      QStringLiteral("Play"), 16);
}

QImage DrawDonateButton() {
  return DrawRoundedButton(
      kButtonSize, Qt::white,
      {QColor(255, 220, 96), QColor(240, 164, 26), QColor(170, 100, 10), QColor(8, 41, 82)},
      QStringLiteral("Donate"), 15);
}

}  // namespace window_art
