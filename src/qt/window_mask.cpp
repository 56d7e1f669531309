/*
 * Compares pictures with a key colour pixel by pixel and turns the result into a bit mask, a
 * region or a picture with transparency. A mask starts blank, has its bits rewritten one rectangle
 * at a time from the picture, and is then read back as a region. The translucent picture is made
 * straight from the pixels, without a mask. Nothing is kept here between calls: the caller owns
 * the mask.
 */
#include "qt/window_mask.h"

#include <algorithm>

namespace qt {

QImage BlankMaskImage(const QSize& size) {
  // Least significant bit first: pixel x is bit x & 7 of byte x >> 3, the layout UpdateVisibleBits
  // writes by hand.
  QImage mask(size, QImage::Format_MonoLSB);
  mask.setColorCount(2);
  mask.setColor(0, QColor(Qt::white).rgb());
  mask.setColor(1, QColor(Qt::black).rgb());
  mask.fill(0);
  return mask;
}

bool UpdateVisibleBits(QImage& mask, const QImage& picture, forms::Color key, const QRect& area) {
  const QRect rect = area & mask.rect() & picture.rect();
  if (rect.isEmpty()) return false;
  const QImage rgb =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
          ? picture
          : picture.convertToFormat(QImage::Format_RGB32);
  // The top byte is masked off on both sides, so alpha never decides a match.
  const QRgb key_rgb = qRgb(key.r, key.g, key.b) & RGB_MASK;
  const int left = rect.left();
  const int right = rect.right();
  uchar changed = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* bits = mask.scanLine(y);
    // A byte of the mask at a time: the bits of its pixels inside the rectangle are worked out
    // together and written over the old ones.
    for (int x0 = left & ~7; x0 <= right; x0 += 8) {
      // For columns 5 to 17 the bytes start at 0, 8 and 16, and `inside` becomes 0xE0, 0xFF and
      // 0x03.
      const int from = std::max(x0, left);
      const int to = std::min(x0 + 7, right);
      uchar inside = 0;
      uchar visible = 0;
      for (int x = from; x <= to; ++x) {
        const auto bit = static_cast<uchar>(1u << (x & 7));
        inside |= bit;
        if ((pixels[x] & RGB_MASK) != key_rgb) visible |= bit;
      }
      uchar& byte = bits[x0 >> 3];
      // Neighbours outside the rectangle share the byte and must keep their bits.
      const auto now = static_cast<uchar>((byte & ~inside) | visible);
      changed |= static_cast<uchar>(now ^ byte);
      byte = now;
    }
  }
  return changed != 0;
}

QImage SeeThroughPart(const QImage& picture, forms::Color key, const QRect& area) {
  const QRgb key_rgb = qRgb(key.r, key.g, key.b) & RGB_MASK;
  const QRect rect = area & picture.rect();
  // The direct pass below reads 32-bit rows at the area's own offsets, so it needs that format and
  // an area wholly inside the picture.
  if (picture.format() != QImage::Format_RGB32 || rect != area) {
    QImage part = picture.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < part.height(); ++y) {
      auto* pixels = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x) {
        pixels[x] = (pixels[x] & RGB_MASK) == key_rgb ? 0 : pixels[x] | 0xFF000000u;
      }
    }
    return part;
  }
  // A window's own picture, opaque everywhere: made in one pass, with no copy converted after.
  QImage part(area.size(), QImage::Format_ARGB32_Premultiplied);
  part.setDevicePixelRatio(picture.devicePixelRatio());
  const int width = area.width();
  for (int y = 0; y < area.height(); ++y) {
    const auto* in =
        reinterpret_cast<const QRgb*>(picture.constScanLine(area.top() + y)) + area.left();
    auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb p = in[x];
      // Premultiplied pixels need zero colour where alpha is zero; at full alpha the colour stays
      // as it is.
      out[x] = (p & RGB_MASK) == key_rgb ? 0 : p | 0xFF000000u;
    }
  }
  return part;
}

QRegion VisibleRegionIn(const QImage& mask, const QRect& area) {
  const QRect rect = area & mask.rect();
  if (rect.isEmpty()) return QRegion();
  // The copy starts at (0, 0), so its region is moved back to the rectangle's place.
  return QRegion(QBitmap::fromImage(mask.copy(rect))).translated(rect.topLeft());
}

QImage VisibleMaskImage(const QImage& picture, forms::Color key) {
  QImage mask = BlankMaskImage(picture.size());
  UpdateVisibleBits(mask, picture, key, picture.rect());
  return mask;
}

QRegion VisibleRegion(const QImage& picture, forms::Color key) {
  return VisibleRegionIn(VisibleMaskImage(picture, key), picture.rect());
}

}  // namespace qt
