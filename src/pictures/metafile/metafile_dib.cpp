/*
 * Puts a 14-byte BMP file header in front of a bitmap's own header, colour table and pixels, then
 * lets Qt decode the block in memory. InfoSize decides where the colour table ends, and its 0
 * becomes a null image in both decoders. A packed bitmap is split at that point and takes the same
 * route as one in two parts.
 */
#include "pictures/metafile/metafile_dib.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "pictures/colour_table.h"

namespace platform::metafile {

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiBitfields = 3;

// Copying works at any alignment; the caller must have checked that four bytes are there.
uint32_t U32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint16_t U16(const char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// The bytes of header and colour table together, or 0 when the header makes no sense.
size_t InfoSize(const char* info, size_t available) {
  if (available < 4) return 0;
  const uint32_t header = U32(info);
  if (header == kCoreHeaderSize) {
    if (available < kCoreHeaderSize) return 0;
    const uint16_t bits = U16(info + 10);
    // Core tables have three bytes per colour: 8 bits give 12 + 256 * 3 = 780.
    return kCoreHeaderSize + (bits <= 8 ? (size_t{1} << bits) * 3 : 0);
  }
  if (header < kInfoHeaderSize || header > 256 || available < header) return 0;
  const uint16_t bits = U16(info + 14);
  const uint32_t compression = U32(info + 16);
  const uint32_t used = U32(info + 32);
  size_t colours = 0;
  if (bits <= 8) {
    // A count of zero means a full table, so 4 bits give 16 colours.
    colours = used != 0 ? used : (size_t{1} << bits);
    if (colours > 256) return 0;
  } else if (used <= 256) {
    colours = used;  // an optional palette for the display, which the pixels do not use
  }
  // Three 4-byte masks follow a 40-byte header; longer headers hold them inside.
  const size_t masks = (header == kInfoHeaderSize && compression == kBiBitfields) ? 12 : 0;
  return header + masks + colours * 4;
}

}  // namespace

QImage DecodeDib(const char* info, size_t info_size, const char* bits, size_t bits_size) {
  const size_t header = InfoSize(info, info_size);
  if (header == 0 || header > info_size) return {};
  const size_t file_size = 14 + header + bits_size;
  // Keeps both casts to 32 bits below lossless.
  if (file_size > 0x7FFFFFFF) return {};
  QByteArray file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  const uint32_t size32 = static_cast<uint32_t>(file_size);
  const uint32_t offset = static_cast<uint32_t>(14 + header);
  std::memcpy(file.data() + 2, &size32, 4);
  std::memcpy(file.data() + 10, &offset, 4);
  file.append(info, static_cast<qsizetype>(header));
  file.append(bits, static_cast<qsizetype>(bits_size));
  // Pixels that name colours past the bitmap's own table would be read from outside it.
  QImage image = QImage::fromData(file, "bmp");
  if (FirstIndexPastColourTable(image) >= 0) return {};
  return image;
}

QImage DecodePackedDib(const char* dib, size_t size) {
  const size_t header = InfoSize(dib, size);
  if (header == 0 || header > size) return {};
  return DecodeDib(dib, header, dib + header, size - header);
}

}  // namespace platform::metafile

namespace platform::metafile {

bool DibIsBottomUp(const char* info, size_t info_size) {
  if (info_size < 12) return true;
  // Core headers have unsigned 16-bit heights, so no sign can mark a top-down bitmap.
  if (U32(info) == kCoreHeaderSize) return true;
  int32_t height;
  std::memcpy(&height, info + 8, 4);
  return height > 0;
}

}  // namespace platform::metafile
