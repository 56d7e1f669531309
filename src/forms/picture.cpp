#include "forms/picture.h"

#include <QColorSpace>
#include <QPainter>
#include <array>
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
  if (keyed_->image.isNull() && image.format() == QImage::Format_Indexed8) {
    // The key colour's entries turn see-through; the pixels stay one byte each.
    QList<QRgb> table = image.colorTable();
    for (QRgb& colour : table) {
      if ((colour | 0xFF000000u) == (keyed_->key | 0xFF000000u)) colour = 0;
    }
    QImage keyed = image;
    keyed.setColorTable(table);
    keyed_->image = std::move(keyed);
  }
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

namespace {

// The opaque picture in 24-bit RGB, by hand: the toolkit's own conversion hands its work to the
// toolkit's thread pool, and a pool made on a thread that runs before the application object
// exists makes the toolkit take that thread for the main one. What the conversion keeps beside
// the pixels is kept too.
QImage Rgb888(const QImage& image) {
  QImage rgb(image.size(), QImage::Format_RGB888);
  if (rgb.isNull()) return image;
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = rgb.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      out[3 * x] = static_cast<uchar>(qRed(in[x]));
      out[3 * x + 1] = static_cast<uchar>(qGreen(in[x]));
      out[3 * x + 2] = static_cast<uchar>(qBlue(in[x]));
    }
  }
  rgb.setDotsPerMeterX(image.dotsPerMeterX());
  rgb.setDotsPerMeterY(image.dotsPerMeterY());
  rgb.setOffset(image.offset());
  rgb.setDevicePixelRatio(image.devicePixelRatio());
  rgb.setColorSpace(image.colorSpace());
  for (const QString& key : image.textKeys()) rgb.setText(key, image.text(key));
  return rgb;
}

}  // namespace

QImage SmallestExactForm(const QImage& image) {
  const QImage::Format format = image.format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) || image.isNull()) {
    return image;
  }
  // The colours met so far, in a small open-addressed table: a slot holds an index into `table`.
  constexpr size_t kSlots = 1024;
  std::array<QRgb, kSlots> keys{};
  std::array<int16_t, kSlots> index_at;
  index_at.fill(-1);
  QList<QRgb> table;
  QImage indexed(image.size(), QImage::Format_Indexed8);
  if (indexed.isNull()) return image;
  // The alpha byte of an RGB32 pixel means nothing: it is opaque.
  const QRgb opaque = format == QImage::Format_RGB32 ? 0xFF000000u : 0u;
  bool too_many = false;
  QRgb last = 0;
  int last_index = -1;
  const int width = image.width();
  const int height = image.height();
  for (int y = 0; y < height && !too_many; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < width; ++x) {
      const QRgb colour = in[x] | opaque;
      if (colour != last || last_index < 0) {
        size_t slot = (colour * 2654435761u) >> 22;
        while (index_at[slot] >= 0 && keys[slot] != colour) slot = (slot + 1) % kSlots;
        if (index_at[slot] < 0) {
          if (table.size() == 256) {
            too_many = true;
            break;
          }
          keys[slot] = colour;
          index_at[slot] = static_cast<int16_t>(table.size());
          table.push_back(colour);
        }
        last = colour;
        last_index = index_at[slot];
      }
      out[x] = static_cast<uchar>(last_index);
    }
  }
  if (!too_many) {
    indexed.setColorTable(table);
    return indexed;
  }
  if (format == QImage::Format_ARGB32) {
    for (int y = 0; y < height; ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        if (qAlpha(in[x]) != 255) return image;
      }
    }
  }
  return Rgb888(image);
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
