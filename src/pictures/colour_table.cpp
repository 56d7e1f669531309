#include "pictures/colour_table.h"

namespace pictures {

int FirstIndexPastColourTable(const QImage& image) {
  const int colours = image.colorCount();
  const int width = image.width();
  switch (image.format()) {
    case QImage::Format_Indexed8:
      if (colours >= 256) return -1;
      for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < width; ++x) {
          if (line[x] >= colours) return line[x];
        }
      }
      return -1;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      if (colours >= 2) return -1;
      // Pixel by pixel: the bits after a row's last pixel are padding, which may be anything.
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
          if (const int index = image.pixelIndex(x, y); index >= colours) return index;
        }
      }
      return -1;
    default:
      return -1;
  }
}

}  // namespace pictures
