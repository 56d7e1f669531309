/*
 * Paints the start window's background, a product box in perspective and three buttons, each as a
 * separate image at the requested scale. The box is built in layers: DrawSplashBox lays down the
 * band's blue and a shadow, DrawBoxFaces adds the card, and DrawBoxPrint puts title, unit and
 * captions on the front. Both helpers work from the same corner constants, so moving the front
 * face moves its print too. The shared blue lets the box picture merge with the background's blue
 * band.
 */
#include "splash_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include "art_painting.h"
#include "unit_palette.h"

namespace window_art {

namespace {

const QColor kNavy(8, 41, 82);
// Used for both the band in DrawSplashBackground and the ground of DrawSplashBox. If the two
// differed, the box picture would show as a rectangle on the band.
const QColor kBlue(24, 82, 148);
// All three buttons share this size, so they can be laid out alike.
constexpr QSize kButtonSize(107, 30);

// The box in perspective: front face, top face and right side share these corners.
constexpr double kFrontLeft = 14, kFrontTop = 24, kFrontRight = 164, kFrontBottom = 98;
// The offset from a front corner to the matching back one. The negative y leads upwards, so the
// top right corner (164, 24) goes to (186, 7), still inside the 200 x 116 picture.
constexpr double kDepthX = 22, kDepthY = -17;
// The unit on the front, at the body's own proportions (564 x 372).
constexpr QSize kBoxUnitSize(74, 49);

// The box is printed like the unit itself: cream card with navy print, the unit's navy and
// orange trim stripes, and a navy title band.
void DrawBoxFaces(QPainter& painter) {
  using namespace unit_palette;
  const QPolygonF top({{kFrontLeft, kFrontTop},
                       {kFrontLeft + kDepthX, kFrontTop + kDepthY},
                       {kFrontRight + kDepthX, kFrontTop + kDepthY},
                       {kFrontRight, kFrontTop}});
  const QPolygonF side({{kFrontRight, kFrontTop},
                        {kFrontRight + kDepthX, kFrontTop + kDepthY},
                        {kFrontRight + kDepthX, kFrontBottom + kDepthY},
                        {kFrontRight, kFrontBottom}});
  painter.setPen(QPen(kPrintNavy, 1.0));
  // The top is a little lighter than the light card and the side darker than the dark one, so the
  // box appears lit from above.
  painter.setBrush(kPlateLight.lighter(104));
  painter.drawPolygon(top);
  painter.setBrush(kPlateDark.darker(112));
  painter.drawPolygon(side);
  QLinearGradient front(kFrontLeft, kFrontTop, kFrontRight, kFrontBottom);
  front.setColorAt(0.0, kPlateLight);
  front.setColorAt(1.0, kPlateDark);
  painter.setBrush(front);
  painter.drawRect(
      QRectF(kFrontLeft, kFrontTop, kFrontRight - kFrontLeft, kFrontBottom - kFrontTop));
  // The trim stripes run on round the corner along the side, following its slope.
  const auto stripe = [&](double y, double height, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Half a unit is left free at each end so that the stripe does not paint over the navy edge
    // lines.
    painter.drawRect(QRectF(kFrontLeft + 0.5, y, kFrontRight - kFrontLeft - 1, height));
    // The far end is raised by the same 17 units as the side face. The first stripe lies at 86 to
    // 89 on the front and reaches the back edge at 69 to 72.
    painter.drawPolygon(QPolygonF({{kFrontRight + 0.5, y},
                                   {kFrontRight + kDepthX - 0.5, y + kDepthY},
                                   {kFrontRight + kDepthX - 0.5, y + kDepthY + height},
                                   {kFrontRight + 0.5, y + height}}));
  };
  stripe(kFrontBottom - 12, 3.0, kPrintNavy);
  stripe(kFrontBottom - 8, 1.5, kPrintOrange);
  stripe(kFrontBottom - 5.5, 1.0, kPrintNavy);
}

void DrawBoxPrint(QPainter& painter, const DefaultSkin& skin, int scale) {
  using namespace unit_palette;
  // Title band, the unit itself between the two columns of its features.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPrintNavy);
  // The band spans 28 to 45, and the two orange lines below lie at 43, inside it on either side of
  // the title.
  painter.drawRect(QRectF(kFrontLeft + 4, kFrontTop + 4, kFrontRight - kFrontLeft - 8, 17));
  painter.setPen(kPlateLight);
  painter.setFont(SansFont(15, true, true));
  painter.drawText(QRectF(kFrontLeft + 4, kFrontTop + 3, kFrontRight - kFrontLeft - 8, 18),
                   Qt::AlignCenter, QStringLiteral("Morvik"));
  painter.setPen(QPen(kPrintOrange, 1.5));
  painter.drawLine(QPointF(kFrontLeft + 10, kFrontTop + 19),
                   QPointF(kFrontLeft + 44, kFrontTop + 19));
  painter.drawLine(QPointF(kFrontRight - 44, kFrontTop + 19),
                   QPointF(kFrontRight - 10, kFrontTop + 19));
  // The unit starts at 14 + 38 = 52 and is 74 wide, so it ends at 126 and fills the gap between
  // the two 38-unit caption columns. It reaches down to 97 and covers the middle of the trim
  // stripes, which is why the faces have to be drawn first.
  painter.drawImage(QPointF(kFrontLeft + 38, kFrontTop + 24),
                    skin.SmallUnit(GameScene(), kBoxUnitSize, scale));
  painter.setFont(SansFont(8, true));
  painter.setPen(kPrintOrange);
  painter.drawText(QRectF(kFrontLeft, kFrontTop + 25, 38, 36), Qt::AlignCenter,
                   QStringLiteral("POCKET\nLCD\nGAME"));
  painter.drawText(QRectF(kFrontRight - 38, kFrontTop + 25, 38, 24), Qt::AlignCenter,
                   QStringLiteral("2\nGAMES"));
  painter.setPen(kPrintNavy);
  // This starts at 73, where the caption above it ends, and stops at 85. The left column ends
  // there too, just above the first stripe at 86.
  painter.drawText(QRectF(kFrontRight - 38, kFrontTop + 49, 38, 12), Qt::AlignCenter,
                   QStringLiteral("CLOCK"));
}

}  // namespace

QImage DrawSplashBackground(int scale) {
  QImage image = NewCanvas(QSize(460, 420), QImage::Format_RGB32, scale);
  QPainter painter(&image);
  // The bands meet at 51, 219 and 379 and together cover all 420 rows, so the canvas needs no fill
  // beforehand. Heights are written as end minus start, so a moved border has to be changed in
  // both bands that share it.
  painter.fillRect(0, 0, 460, 51, kNavy);
  painter.fillRect(0, 51, 460, 219 - 51, kBlue);
  painter.fillRect(0, 219, 460, 379 - 219, Qt::white);
  painter.fillRect(0, 379, 460, 420 - 379, kNavy);
  return image;
}

QImage DrawSplashBox(const DefaultSkin& skin, int scale) {
  QImage image = NewCanvas(QSize(200, 116), QImage::Format_RGB32, scale);
  image.fill(kBlue);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // A shadow on the band the box stands on.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(12, 52, 100));
  // The shadow has to come before the box, which hides most of it and leaves a strip below and to
  // the right. Its lowest point is 103, where the caption line begins, and its tip at 204 is cut
  // off by the edge of the picture.
  painter.drawPolygon(QPolygonF({{kFrontLeft + 4, kFrontBottom},
                                 {kFrontRight + kDepthX + 14, kFrontBottom + kDepthY + 4},
                                 {kFrontRight + kDepthX + 18, kFrontBottom + kDepthY + 10},
                                 {kFrontLeft + 10, kFrontBottom + 5}}));
  DrawBoxFaces(painter);
  DrawBoxPrint(painter, skin, scale);
  // Under the box, the product line in the band's own colours.
  painter.setPen(QColor(200, 222, 248));
  painter.setFont(SansFont(10, true));
  painter.drawText(QRectF(0, 103, 200, 13), Qt::AlignCenter,
                   QStringLiteral("POCKET LCD GAME WITH CLOCK"));
  return image;
}

QImage DrawPlayButton(int scale) {
  return DrawRoundedButton(
      kButtonSize, Qt::white,
      {QColor(76, 146, 222), QColor(22, 74, 140), QColor(12, 44, 92), Qt::white},
      QStringLiteral("Play"), 16, scale);
}

// Size, caption and font size are the same as in DrawPlayButton and only the colours differ, so
// exchanging the two pictures does not shift the word. A change to one should be made in the
// other.
QImage DrawPlayButtonDisabled(int scale) {
  return DrawRoundedButton(
      kButtonSize, Qt::white,
      {QColor(196, 198, 202), QColor(142, 144, 150), QColor(110, 112, 118), QColor(236, 236, 238)},
      QStringLiteral("Play"), 16, scale);
}

// The longer word is set at 15 instead of 16 in a button of the same size. The last colour repeats
// the values of kNavy.
QImage DrawDonateButton(int scale) {
  return DrawRoundedButton(
      kButtonSize, Qt::white,
      {QColor(255, 220, 96), QColor(240, 164, 26), QColor(170, 100, 10), QColor(8, 41, 82)},
      QStringLiteral("Donate"), 15, scale);
}

}  // namespace window_art
