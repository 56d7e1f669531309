#include "forms/picture.h"

#include <QPainter>

namespace forms {

Picture Picture::FromBitmap(const QImage& image) {
  if (image.isNull()) return {};
  return FromBitmap(image, image.pixel(0, image.height() - 1));
}

Picture Picture::FromBitmap(const QImage& image, QRgb key_colour) {
  Picture p;
  p.image = image;
  if (!image.isNull()) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = key_colour | 0xFF000000u;
    for (int y = 0; y < argb.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
      for (int x = 0; x < argb.width(); ++x) {
        if ((line[x] | 0xFF000000u) == key) line[x] = 0;
      }
    }
    p.keyed = argb;
  }
  return p;
}

Picture Picture::FromImage(const QImage& image) {
  Picture p;
  p.image = image;
  return p;
}

Picture MissingPicture() {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 9, 9);
  painter.end();
  return Picture::FromBitmap(image);
}

}  // namespace forms
