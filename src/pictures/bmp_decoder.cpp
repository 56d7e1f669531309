/*
 * Checks a bitmap's headers, makes sure that the rows they promise lie inside the given bytes, and
 * only then allocates an image and converts the rows into it. The order matters: the copying loop
 * has no bounds checks of its own and relies on the tests before it.
 */
#include "pictures/bmp_decoder.h"

#include <QImageReader>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
// The toolkit's reader turns down larger sides.
constexpr int64_t kMaxSide = 16384;

uint32_t Le32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<QImage> DecodePlainBmp(const QByteArray& bytes) {
  const auto* d = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto size = static_cast<uint64_t>(bytes.size());
  if (size < kFileHeader + kInfoHeader || d[0] != 'B' || d[1] != 'M') return std::nullopt;
  const unsigned char* info = d + kFileHeader;
  const uint64_t pixels_at = Le32(d + 10);
  const int64_t width = static_cast<int32_t>(Le32(info + 4));
  const int64_t stored_height = static_cast<int32_t>(Le32(info + 8));
  // In 64 bits even the lowest stored height, -2147483648, can be negated; the side limit then
  // refuses it.
  const int64_t height = stored_height < 0 ? -stored_height : stored_height;
  if (Le32(info) != kInfoHeader || Le16(info + 12) != 1 || Le16(info + 14) != 24 ||
      Le32(info + 16) != 0 || width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide ||
      pixels_at < kFileHeader + kInfoHeader) {
    return std::nullopt;
  }
  const int64_t limit_mb = QImageReader::allocationLimit();
  if (limit_mb > 0 && width * height * 4 > limit_mb * 1024 * 1024) return std::nullopt;
  // Rows are padded to a multiple of four bytes: a width of 3 has 9 bytes of pixels and takes 12.
  const uint64_t row_bytes = (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4;
  // The offset is tested first because the unsigned subtraction would wrap if it lay past the end.
  // Dividing the bytes left counts the whole rows present, so a file cut short in its last row's
  // padding is refused too.
  if (pixels_at > size || static_cast<uint64_t>(height) > (size - pixels_at) / row_bytes) {
    return std::nullopt;
  }

  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  image.setDotsPerMeterX(static_cast<int32_t>(Le32(info + 24)));
  image.setDotsPerMeterY(static_cast<int32_t>(Le32(info + 28)));
  // Rows are stored bottom first unless the height is negative; each pixel blue, green, red.
  for (int64_t row = 0; row < height; ++row) {
    const unsigned char* in = d + pixels_at + static_cast<uint64_t>(row) * row_bytes;
    const int64_t y = stored_height < 0 ? row : height - 1 - row;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (int64_t x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
  }
  return image;
}

}  // namespace platform
