#include "qt/window_mask.h"

namespace qt {

QImage VisibleMaskImage(const QImage& picture, forms::Color key) {
  const QRgb key_rgb = qRgb(key.r, key.g, key.b);
  const QImage rgb = picture.format() == QImage::Format_RGB32
                         ? picture
                         : picture.convertToFormat(QImage::Format_RGB32);
  return rgb.createMaskFromColor(key_rgb, Qt::MaskInColor);
}

QRegion VisibleRegion(const QImage& picture, forms::Color key) {
  return QRegion(QBitmap::fromImage(VisibleMaskImage(picture, key)));
}

}  // namespace qt
