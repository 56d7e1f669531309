// Pixel questions the end-to-end test asks of its screenshots, answered on one line:
//   rgb <png> x y                    -> "r g b"
//   ink <png> x y w h                -> how many pixels of the region carry liquid-crystal ink
//   ink_outside <lit> <png> x y w h  -> how many ink pixels of <png> are not ink in <lit>
//   diff <a> <b> x y w h             -> how many pixels of the region differ
//   colour <png> r g b x y w h       -> how many pixels of the region have exactly that colour
//   outside <png> r g b x y w h      -> how many pixels outside the region are not (r, g, b)
//   unshaded <before> <after> x y w h -> how many pixels of the region in <after> are neither
//                                        the pixel of <before> nor a shadow cast on it
//   unshaded_box <before> <after>    -> "x y w h" around all such pixels, "0 0 0 0" for none
// Ink is the unit's dark, nearly grey segment colour; the body, the wood and the frame are
// either lighter or clearly coloured.

#include <QColor>
#include <QImage>
#include <QRect>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool IsInk(QRgb p) {
  const int r = qRed(p), g = qGreen(p), b = qBlue(p);
  const int high = std::max({r, g, b}), low = std::min({r, g, b});
  return high < 90 && high - low < 25;
}

// The same pixel, or the same darkened by a compositor's drop shadow (to no less than 45 %); never
// black, and never another colour. A compositor that dithers its background (mutter) draws a
// pixel a level or two lighter or darker from one frame to the next.
bool IsShadeOf(QRgb after, QRgb before) {
  const int b[3] = {qRed(before), qGreen(before), qBlue(before)};
  const int a[3] = {qRed(after), qGreen(after), qBlue(after)};
  const int before_sum = b[0] + b[1] + b[2];
  const int after_sum = a[0] + a[1] + a[2];
  if (before_sum == 0) return after_sum <= 24;
  const double k = static_cast<double>(after_sum) / before_sum;
  if (k < 0.45 || after_sum > before_sum * 1.02 + 6) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - k * b[i]) > 8) return false;
  }
  return true;
}

QImage Load(const char* path) {
  QImage image(path);
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", path);
    std::exit(2);
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QRect Region(char** args, const QImage& image) {
  const QRect r(std::atoi(args[0]), std::atoi(args[1]), std::atoi(args[2]), std::atoi(args[3]));
  return r.intersected(image.rect());
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: e2e_pixels rgb|ink|ink_outside|diff|colour|outside|unshaded|unshaded_box ...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string what = argv[1];
  if (what == "rgb" && argc == 5) {
    const QImage image = Load(argv[2]);
    const QRgb p = image.pixel(std::atoi(argv[3]), std::atoi(argv[4]));
    std::printf("%d %d %d\n", qRed(p), qGreen(p), qBlue(p));
    return 0;
  }
  if (what == "ink" && argc == 7) {
    const QImage image = Load(argv[2]);
    const QRect r = Region(argv + 3, image);
    long count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) count += IsInk(image.pixel(x, y));
    }
    std::printf("%ld\n", count);
    return 0;
  }
  if ((what == "ink_outside" || what == "diff") && argc == 8) {
    const QImage a = Load(argv[2]);
    const QImage b = Load(argv[3]);
    const QRect r = Region(argv + 4, a).intersected(b.rect());
    long count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
        count += what == "diff" ? pa != pb : IsInk(pb) && !IsInk(pa);
      }
    }
    std::printf("%ld\n", count);
    return 0;
  }
  if (what == "unshaded" && argc == 8) {
    const QImage before = Load(argv[2]);
    const QImage after = Load(argv[3]);
    const QRect r = Region(argv + 4, after).intersected(before.rect());
    long count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        count += !IsShadeOf(after.pixel(x, y), before.pixel(x, y));
      }
    }
    std::printf("%ld\n", count);
    return 0;
  }
  if (what == "unshaded_box" && argc == 4) {
    const QImage before = Load(argv[2]);
    const QImage after = Load(argv[3]);
    const QRect r = after.rect().intersected(before.rect());
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        if (!IsShadeOf(after.pixel(x, y), before.pixel(x, y))) box |= QRect(x, y, 1, 1);
      }
    }
    std::printf("%d %d %d %d\n", box.x(), box.y(), box.width(), box.height());
    return 0;
  }
  if (what == "colour" && argc == 10) {
    const QImage image = Load(argv[2]);
    const QRgb wanted = qRgb(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    const QRect r = Region(argv + 6, image);
    long count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) count += image.pixel(x, y) == wanted;
    }
    std::printf("%ld\n", count);
    return 0;
  }
  if (what == "outside" && argc == 10) {
    const QImage image = Load(argv[2]);
    const QRgb colour = qRgb(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    const QRect r(std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]));
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        count += !r.contains(x, y) && (image.pixel(x, y) & 0xFFFFFFu) != (colour & 0xFFFFFFu);
      }
    }
    std::printf("%ld\n", count);
    return 0;
  }
  return Usage();
}
