#include "pictures/bitmap_reader.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pictures {

namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12, kInfoHeader = 40;
constexpr uint32_t kBiRle8 = 1, kBiRle4 = 2;

uint32_t Le16(std::string_view d, size_t at) {
  return uint32_t{static_cast<uint8_t>(d[at])} | uint32_t{static_cast<uint8_t>(d[at + 1])} << 8;
}
uint32_t Le32(std::string_view d, size_t at) { return Le16(d, at) | Le16(d, at + 2) << 16; }

void PutLe32(QByteArray& d, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) d[static_cast<qsizetype>(at) + i] = static_cast<char>(v >> (8 * i));
}

// The file with the colour table of an old-header bitmap made whole; `colours` is set to the
// count the file has. The file as it is when it needs no such change.
QByteArray WithWholeCoreTable(const QByteArray& file, int* colours) {
  const std::string_view d(file.constData(), static_cast<size_t>(file.size()));
  *colours = -1;
  if (d.size() < kFileHeader + kCoreHeader || !d.starts_with("BM")) return file;
  if (Le32(d, kFileHeader) != kCoreHeader) return file;
  const uint32_t bits = Le16(d, kFileHeader + 10);
  if (bits == 0 || bits > 8) return file;
  const uint64_t table_at = kFileHeader + kCoreHeader;
  const uint64_t pixels_at = Le32(d, 10);
  const uint64_t whole = uint64_t{3} << bits;
  if (pixels_at < table_at || pixels_at >= table_at + whole || pixels_at > d.size()) return file;
  const uint64_t have = (pixels_at - table_at) / 3;
  *colours = static_cast<int>(have);
  QByteArray mended = file.left(static_cast<qsizetype>(table_at + have * 3));
  mended.append(QByteArray(static_cast<qsizetype>(whole - have * 3), '\0'));
  mended.append(file.mid(static_cast<qsizetype>(pixels_at)));
  PutLe32(mended, 10, static_cast<uint32_t>(table_at + whole));
  PutLe32(mended, 2, static_cast<uint32_t>(mended.size()));
  return mended;
}

// Writes every pixel of a run-length coded bitmap into `image` (8-bit indexed, as the reader
// gives it) anew from the file's data, the pixels the data skips as index 0. False when the file
// is not such a bitmap or the picture is not of its shape.
bool RedrawRunLength(std::string_view d, QImage* image) {
  if (d.size() < kFileHeader + kInfoHeader || !d.starts_with("BM")) return false;
  if (Le32(d, kFileHeader) < kInfoHeader) return false;
  const auto width = static_cast<int32_t>(Le32(d, kFileHeader + 4));
  const auto height = static_cast<int32_t>(Le32(d, kFileHeader + 8));
  const uint32_t compression = Le32(d, kFileHeader + 16);
  if (compression != kBiRle8 && compression != kBiRle4) return false;
  if (image->format() != QImage::Format_Indexed8 || image->width() != width ||
      image->height() != height || height <= 0) {
    return false;
  }
  const bool four_bit = compression == kBiRle4;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Rows run from the bottom of the picture; x and row may be moved past it by a jump.
  int64_t x = 0, row = 0;
  auto put = [&](uint8_t value) {
    if (x < width && row < height) {
      pixels[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) +
             static_cast<size_t>(x)] = value;
    }
    ++x;
  };
  for (size_t at = Le32(d, 10); at + 2 <= d.size() && row < height;) {
    const uint8_t count = static_cast<uint8_t>(d[at]), code = static_cast<uint8_t>(d[at + 1]);
    at += 2;
    if (count != 0) {  // a run of one value, or of two alternating ones in four bits
      for (int i = 0; i < count; ++i) put(four_bit ? (i % 2 ? code & 0xF : code >> 4) : code);
    } else if (code == 0) {  // end of line
      x = 0;
      ++row;
    } else if (code == 1) {  // end of picture
      break;
    } else if (code == 2) {  // a jump right and up
      if (at + 2 > d.size()) break;
      x += static_cast<uint8_t>(d[at]);
      row += static_cast<uint8_t>(d[at + 1]);
      at += 2;
    } else {  // `code` pixels given one by one, padded to a whole number of 16-bit words
      size_t bytes = four_bit ? (code + 1u) / 2 : code;
      bytes += bytes & 1;
      if (at + bytes > d.size()) break;
      for (int i = 0; i < code; ++i) {
        const auto byte = static_cast<uint8_t>(d[at + (four_bit ? i / 2 : i)]);
        put(four_bit ? (i % 2 ? byte & 0xF : byte >> 4) : byte);
      }
      at += bytes;
    }
  }
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), width,
                image->scanLine(y));
  }
  return true;
}

}  // namespace

QImage ReadBitmap(const QByteArray& file, QString* error) {
  int colours = -1;
  QBuffer buffer;
  buffer.setData(WithWholeCoreTable(file, &colours));
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) {
    *error = reader.errorString();
    return image;
  }
  RedrawRunLength(std::string_view(file.constData(), static_cast<size_t>(file.size())), &image);
  if (colours >= 0 && colours < image.colorCount()) image.setColorCount(colours);
  return image;
}

}  // namespace pictures
