#include "forms/picture.h"

#include <QPainter>
#include <atomic>

namespace forms {

Picture Picture::FromBitmap(const QImage& image) {
  if (image.isNull()) return {};
  return FromBitmap(image, image.pixel(0, image.height() - 1));
}

Picture Picture::FromBitmap(const QImage& image, QRgb key_colour) {
  Picture p;
  p.image = image;
  if (!image.isNull()) p.keyed_ = std::make_shared<KeyedCopy>(KeyedCopy{key_colour, QImage()});
  return p;
}

const QImage& Picture::Keyed() const {
  static const QImage kNone;
  if (!keyed_) return kNone;
  if (keyed_->image.isNull()) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed_->key | 0xFF000000u;
    for (int y = 0; y < argb.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
      for (int x = 0; x < argb.width(); ++x) {
        if ((line[x] | 0xFF000000u) == key) line[x] = 0;
      }
    }
    keyed_->image = std::move(argb);
  }
  return keyed_->image;
}

Picture Picture::FromImage(const QImage& image) {
  Picture p;
  p.image = image;
  return p;
}

Picture Picture::Held(const QByteArray& bytes, QSize size) {
  // Negative, so that no image's cache key can be the same.
  static std::atomic<qint64> last_key{0};
  Picture p;
  p.held_ = std::make_shared<const HeldFile>(HeldFile{bytes, size, -++last_key});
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
