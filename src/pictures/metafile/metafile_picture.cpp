/*
 * Sets up the picture a metafile is painted on and turns its 8-bit text into UTF-16. PaintMetafile
 * has NewPicture check and allocate the target, hands a painter and a stretch to the caller's play
 * function, and passes the image on only when no message comes back. AnsiText works apart from
 * that: CodePage picks a converter, LeadByte splits the bytes, OneCharacter converts each piece,
 * and Windows1252 takes over where there is no converter.
 */
#include "pictures/metafile/metafile_picture.h"

#include <iconv.h>

#include <QImageReader>
#include <cmath>
#include <cstdlib>

namespace pictures::metafile {

long long MulDiv(long long a, long long b, long long c) {
  if (c == 0) return 0;
  // Integer division cuts toward zero, so it is done on magnitudes with half the divisor added,
  // and the sign is put back after: -5 * 1 / 2 gives (5 + 1) / 2 = 3, so -3.
  const long long p = a * b;
  const long long r = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
  return (p < 0) != (c < 0) ? -r : r;
}

namespace {

std::string NewPicture(QSize size, QImage* picture) {
  if (size.width() <= 0 || size.height() <= 0) return "Invalid metafile: its frame is empty";
  // The limit counts mebibytes, 0 meaning none, and a pixel takes 4 bytes: at a limit of 256, 8192
  // x 8192 just fits.
  const long long limit_bytes = QImageReader::allocationLimit() * 1024LL * 1024;
  if (limit_bytes > 0 && 4LL * size.width() * size.height() > limit_bytes) {
    return "Invalid metafile: its frame of " + std::to_string(size.width()) + " x " +
           std::to_string(size.height()) + " pixels is too large";
  }
  *picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
  if (picture->isNull()) return "Invalid metafile: no memory for its picture";
  // A new QImage holds uninitialised pixels, so whatever the records leave undrawn would show
  // garbage without this.
  picture->fill(Qt::transparent);
  return {};
}

}  // namespace

std::string PaintMetafile(QSize own_px, const Sizing& sizing, const PlayRecords& play,
                          QImage* picture) {
  QImage image;
  const QSize target = sizing.For(own_px);
  if (std::string error = NewPicture(target, &image); !error.empty()) return error;
  // own_px must have no zero side, as NewPicture has checked only the target. An own size of 100 x
  // 50 on a target of 300 x 100 gives factors 3 and 2.
  const QTransform stretch = QTransform::fromScale(double(target.width()) / own_px.width(),
                                                   double(target.height()) / own_px.height());
  QPainter painter(&image);
  if (std::string error = play(painter, stretch); !error.empty()) return error;
  painter.end();
  *picture = image;
  return {};
}

std::string Damaged(size_t record_no, const char* what) {
  return "Damaged metafile: record " + std::to_string(record_no) + " " + what;
}

namespace {

// The code page of a font's character set, or null where Windows-1252 stands for it.
const char* CodePage(uint8_t charset) {
  switch (charset) {
    case 77:
      return "MACINTOSH";
    case 128:
      return "CP932";  // Shift-JIS
    case 129:
      return "CP949";  // Hangul
    case 130:
      return "JOHAB";
    case 134:
      return "CP936";  // GB2312, as GBK
    case 136:
      return "CP950";  // Big5
    case 161:
      return "CP1253";
    case 162:
      return "CP1254";
    case 163:
      return "CP1258";
    case 177:
      return "CP1255";
    case 178:
      return "CP1256";
    case 186:
      return "CP1257";
    case 204:
      return "CP1251";
    case 222:
      return "CP874";
    case 238:
      return "CP1250";
    case 255:
      return "CP437";
    default:
      return nullptr;
  }
}

// Whether a byte begins a character of two bytes in the character set's code page.
bool LeadByte(uint8_t charset, uint8_t byte) {
  switch (charset) {
    case 128:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 129:
    case 130:
    case 134:
    case 136:
      return byte >= 0x81 && byte <= 0xFE;
    default:
      return false;
  }
}

QString Windows1252(const char* bytes, size_t length) {
  // Windows-1252's letters and signs where Latin-1 has control codes; 0 where it has none.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  QString text;
  text.reserve(static_cast<qsizetype>(length));
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const char16_t u = (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : char16_t{c};
    // Bytes without an entry keep their own value, 0x81 becoming U+0081, so each byte gives
    // exactly one UTF-16 unit.
    text.append(QChar(u == 0 ? char16_t{c} : u));
  }
  return text;
}

// One character of the code page (one or two bytes) as UTF-16.
QString OneCharacter(iconv_t converter, const char* bytes, size_t length) {
  char16_t out[4];
  char* in = const_cast<char*>(bytes);
  size_t in_left = length, out_left = sizeof out;
  char* to = reinterpret_cast<char*>(out);
  // Puts the converter back in its initial state, so that an earlier failed character cannot
  // affect this one.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &in, &in_left, &to, &out_left) == static_cast<size_t>(-1) || in_left != 0) {
    return QString(QChar(0xFFFD));
  }
  return QString::fromUtf16(out, static_cast<qsizetype>((sizeof out - out_left) / 2));
}

}  // namespace

QString AnsiText(const char* bytes, size_t length, uint8_t charset, std::vector<double>* advances) {
  length = strnlen(bytes, length);
  const bool per_byte = advances != nullptr && !advances->empty();
  // Must come before the Windows-1252 return: that path gives one unit a byte, so its advances
  // need no merging, only this cut.
  if (per_byte && advances->size() > length) advances->resize(length);
  const char* page = CodePage(charset);
  iconv_t converter = page ? iconv_open("UTF-16LE", page) : reinterpret_cast<iconv_t>(-1);
  if (converter == reinterpret_cast<iconv_t>(-1)) return Windows1252(bytes, length);
  QString text;
  std::vector<double> merged;
  for (size_t i = 0; i < length;) {
    // A lead byte at the very end has no partner, so it is converted alone and comes out as
    // U+FFFD.
    const size_t n = LeadByte(charset, static_cast<uint8_t>(bytes[i])) && i + 1 < length ? 2 : 1;
    const QString c = OneCharacter(converter, bytes + i, n);
    if (per_byte) {
      double advance = 0;
      // Advances 5, 5, 7 for a pair and a single byte become 10, 7; bytes beyond the end of the
      // list add 0.
      for (size_t k = i; k < i + n && k < advances->size(); ++k) advance += (*advances)[k];
      // A character outside the basic plane is two UTF-16 units: the second advances by none.
      for (qsizetype k = 0; k < c.size(); ++k) merged.push_back(k == 0 ? advance : 0);
    }
    text += c;
    i += n;
  }
  iconv_close(converter);
  if (per_byte) *advances = std::move(merged);
  return text;
}

}  // namespace pictures::metafile
