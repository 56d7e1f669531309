/*
 * Prepares the picture a metafile player paints on and supplies the arithmetic, message and text
 * helpers used around it. PaintMetafile settles the target size, has NewPicture check and allocate
 * it, then hands a painter and the stretch to the caller's play function. An error at any of these
 * steps comes back as text and leaves the caller's picture untouched.
 */
#include "pictures/metafile/metafile_picture.h"

#include <QImageReader>
#include <cmath>
#include <cstdlib>

namespace platform::metafile {

long long MulDiv(long long a, long long b, long long c) {
  if (c == 0) return 0;
  const long long p = a * b;
  // Half the divisor is added to the magnitude before dividing, and the sign is put back
  // afterwards: MulDiv(-5, 1, 2) gives (5 + 1) / 2 = 3, so -3.
  const long long r = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
  return (p < 0) != (c < 0) ? -r : r;
}

namespace {

std::string NewPicture(QSize size, QImage* picture) {
  if (size.width() <= 0 || size.height() <= 0) return "Invalid metafile: its frame is empty";
  const long long limit_bytes = QImageReader::allocationLimit() * 1024LL * 1024;
  // The limit is set in megabytes, and 0 means no limit. A pixel takes 4 bytes.
  if (limit_bytes > 0 && 4LL * size.width() * size.height() > limit_bytes) {
    return "Invalid metafile: its frame of " + std::to_string(size.width()) + " x " +
           std::to_string(size.height()) + " pixels is too large";
  }
  *picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
  if (picture->isNull()) return "Invalid metafile: no memory for its picture";
  picture->fill(Qt::transparent);
  return {};
}

}  // namespace

std::string PaintMetafile(QSize own_px, const Sizing& sizing, const PlayRecords& play,
                          QImage* picture) {
  QImage image;
  const QSize target = sizing.For(own_px);
  if (std::string error = NewPicture(target, &image); !error.empty()) return error;
  // Divides by both sides of `own_px`, so the caller must have ruled out an empty frame.
  const QTransform stretch = QTransform::fromScale(double(target.width()) / own_px.width(),
                                                   double(target.height()) / own_px.height());
  QPainter painter(&image);
  if (std::string error = play(painter, stretch); !error.empty()) return error;
  // The painter must let go of `image` before the image is shared with the caller.
  painter.end();
  *picture = image;
  return {};
}

std::string Damaged(size_t record_no, const char* what) {
  return "Damaged metafile: record " + std::to_string(record_no) + " " + what;
}

QString AnsiText(const char* bytes, size_t length) {
  // Windows-1252's letters and signs where Latin-1 has control codes; 0 where it has none.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  QString text;
  text.reserve(static_cast<qsizetype>(length));
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) break;
    // 0x80 becomes U+20AC; 0x81 finds 0 in the table and stays U+0081.
    const char16_t u = (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : char16_t{c};
    text.append(QChar(u == 0 ? char16_t{c} : u));
  }
  return text;
}

}  // namespace platform::metafile
