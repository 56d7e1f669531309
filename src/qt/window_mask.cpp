/*
 * Tests each pixel against the key colour with the alpha byte masked off on both sides, so only
 * red, green and blue decide. Whole-picture calls start from a blank mask and go through the same
 * update and region steps as a single area, so both give the same bits. Areas are clipped before a
 * mask is touched, and an empty one changes nothing.
 */
#include "qt/window_mask.h"

namespace qt {

QImage BlankMaskImage(const QSize& size) {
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
  // The loop reads rows as 32-bit pixels, so other formats are converted first.
  const QImage rgb =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
          ? picture
          : picture.convertToFormat(QImage::Format_RGB32);
  const QRgb key_rgb = qRgb(key.r, key.g, key.b) & RGB_MASK;
  bool changed = false;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* bits = mask.scanLine(y);
    for (int x = rect.left(); x <= rect.right(); ++x) {
      // The leftmost pixel is the lowest bit: x = 10 is bit 2 of byte 1.
      const uchar bit = static_cast<uchar>(1u << (x & 7));
      const bool visible = (pixels[x] & RGB_MASK) != key_rgb;
      uchar& byte = bits[x >> 3];
      if (((byte & bit) != 0) == visible) continue;
      byte ^= bit;
      changed = true;
    }
  }
  return changed;
}

QImage SeeThroughPart(const QImage& picture, forms::Color key, const QRect& area) {
  QImage part = picture.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRgb key_rgb = qRgb(key.r, key.g, key.b) & RGB_MASK;
  for (int y = 0; y < part.height(); ++y) {
    auto* pixels = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < part.width(); ++x) {
      pixels[x] = (pixels[x] & RGB_MASK) == key_rgb ? 0 : pixels[x] | 0xFF000000u;
    }
  }
  return part;
}

QRegion VisibleRegionIn(const QImage& mask, const QRect& area) {
  const QRect rect = area & mask.rect();
  if (rect.isEmpty()) return QRegion();
  // The copy starts at 0,0, so its region is moved back to the area's corner.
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
