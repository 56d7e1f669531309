/*
 * Gives the picture painters canvases, fonts and a finished button that work in design pixels at
 * any scale. NewCanvas sets the device pixel ratio, so DrawRoundedButton uses the same coordinates
 * at each scale and only the pixel count grows.
 */
#include "art_painting.h"

#include <QFontInfo>
#include <QImage>
#include <QLinearGradient>

namespace window_art {

QString ScaledPath(const QString& path, int scale) {
  if (scale == 1) return path;
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

QImage NewCanvas(QSize size, QImage::Format format, int scale) {
  // The pixels start uninitialised; fill the canvas before painting on it.
  QImage image(size * scale, format);
  image.setDevicePixelRatio(scale);
  return image;
}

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
  // QFontInfo tells the family actually matched, where QFont would repeat the one asked for.
  return QFontInfo(SansFont(12)).family() == QStringLiteral("Liberation Sans");
}

QImage DrawRoundedButton(QSize size, QColor backdrop, const ButtonColours& colours,
                         const QString& caption, int text_px, int scale) {
  QImage image = NewCanvas(size, QImage::Format_RGB32, scale);
  image.fill(backdrop);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect area(QPoint(0, 0), size);
  // The half-pixel inset puts the one-pixel border on whole pixels at scale 1.
  const QRectF face = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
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
  // On a 30 pixel high button the face is 29 high and the highlight runs from y 2.5 to 15.
  painter.drawRoundedRect(face.adjusted(3, 2, -3, -face.height() / 2), 6, 6);
  painter.setFont(SansFont(text_px, true));
  painter.setPen(colours.text);
  painter.drawText(area, Qt::AlignCenter, caption);
  return image;
}

}  // namespace window_art
