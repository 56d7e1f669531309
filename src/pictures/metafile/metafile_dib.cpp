#include "pictures/metafile/metafile_dib.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "pictures/bitmap_reader.h"
#include "pictures/colour_table.h"
#include "pictures/picture_check.h"

namespace pictures::metafile {

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3;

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

// What a header says of its bitmap.
struct Layout {
  size_t header = 0;   // 0 when the header makes no sense
  size_t colours = 0;  // entries of the colour table
  size_t entry = 4;    // bytes of one entry
  size_t masks = 0;    // bytes of the colour masks after a 40-byte header
  size_t Size() const { return header + masks + colours * entry; }
};

// `room` is how many bytes the table may take at most when the header counts no colours (the
// bit depth's table when unknown).
Layout LayoutOf(const char* info, size_t available, size_t room) {
  Layout l;
  if (available < 4) return l;
  const uint32_t header = U32(info);
  if (header == kCoreHeaderSize) {
    if (available < kCoreHeaderSize) return l;
    const uint16_t bits = U16(info + 10);
    l.header = kCoreHeaderSize;
    l.entry = 3;
    l.colours = bits <= 8 ? (size_t{1} << bits) : 0;
    return l;
  }
  if (header < kInfoHeaderSize || header > 256 || available < header) return l;
  const uint16_t bits = U16(info + 14);
  const uint32_t compression = U32(info + 16);
  const uint32_t used = U32(info + 32);
  l.masks = (header == kInfoHeaderSize && compression == kBiBitfields) ? 12 : 0;
  if (bits <= 8) {
    const size_t whole = size_t{1} << bits;
    if (used != 0) {
      l.colours = used;
    } else {
      const size_t fits = room > header + l.masks ? (room - header - l.masks) / 4 : 0;
      l.colours = std::min(whole, fits == 0 ? whole : fits);
    }
    if (l.colours > 256) return l;
  } else if (used <= 256) {
    l.colours = used;  // an optional palette for the display, which the pixels do not use
  }
  l.header = header;
  return l;
}

// The bytes an uncompressed bitmap's pixels take, or 0 when unknown.
size_t PixelBytes(const char* info, size_t available) {
  if (available < 16) return 0;
  const uint32_t header = U32(info);
  int64_t width, height, bits;
  if (header == kCoreHeaderSize) {
    width = U16(info + 4), height = U16(info + 6), bits = U16(info + 10);
  } else {
    if (available < 20 || U32(info + 16) != kBiRgb) return 0;
    int32_t w, h;
    std::memcpy(&w, info + 4, 4);
    std::memcpy(&h, info + 8, 4);
    width = w, height = h < 0 ? -int64_t{h} : h, bits = U16(info + 14);
  }
  if (width <= 0 || height <= 0 || bits <= 0 || width > (1 << 20) || height > (1 << 20)) return 0;
  return static_cast<size_t>((width * bits + 31) / 32 * 4 * height);
}

QImage Decode(const char* info, const Layout& layout, const char* bits, size_t bits_size,
              bool* damaged) {
  if (layout.header == 0) return {};
  const size_t header = layout.Size();
  const size_t file_size = 14 + header + bits_size;
  if (file_size > 0x7FFFFFFF) return {};
  QByteArray file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  const uint32_t size32 = static_cast<uint32_t>(file_size);
  const uint32_t offset = static_cast<uint32_t>(14 + header);
  std::memcpy(file.data() + 2, &size32, 4);
  std::memcpy(file.data() + 10, &offset, 4);
  file.append(info, static_cast<qsizetype>(header));
  // The colour count the table was found to have, for a header that gave none.
  if (layout.header >= kInfoHeaderSize && U32(info + 32) == 0 && layout.entry == 4 &&
      U16(info + 14) <= 8) {
    const uint32_t colours = static_cast<uint32_t>(layout.colours);
    std::memcpy(file.data() + 14 + 32, &colours, 4);
  }
  file.append(bits, static_cast<qsizetype>(bits_size));
  auto fault = [&] {
    if (damaged) *damaged = true;
    return QImage();
  };
  if (!CheckPictureData("bmp", file).empty()) return fault();
  QString error;
  QImage image = ReadBitmap(file, &error);
  // Pixels that name colours past the bitmap's own table would be read from outside it.
  if (FirstIndexPastColourTable(image) >= 0) return fault();
  return image;
}

}  // namespace

QImage DecodeDib(const char* info, size_t info_size, const char* bits, size_t bits_size,
                 bool* damaged) {
  const Layout layout = LayoutOf(info, info_size, info_size);
  if (layout.Size() > info_size) return {};
  return Decode(info, layout, bits, bits_size, damaged);
}

QImage DecodePackedDib(const char* dib, size_t size, bool* damaged) {
  const size_t pixels = PixelBytes(dib, size);
  const size_t room = pixels != 0 && pixels < size ? size - pixels : size;
  const Layout layout = LayoutOf(dib, size, room);
  const size_t header = layout.Size();
  if (layout.header == 0 || header > size) return {};
  return Decode(dib, layout, dib + header, size - header, damaged);
}

QImage DecodeDibWithAlpha(const char* info, size_t info_size, const char* bits, size_t bits_size) {
  if (info_size < kInfoHeaderSize || U32(info) < kInfoHeaderSize || U16(info + 14) != 32) {
    return {};
  }
  // Plain, or with the masks of the plain layout (blue, green, red from the lowest byte).
  const uint32_t compression = U32(info + 16);
  const bool plain_masks = info_size >= kInfoHeaderSize + 12 && U32(info + 40) == 0xFF0000 &&
                           U32(info + 44) == 0xFF00 && U32(info + 48) == 0xFF;
  if (compression != kBiRgb && !(compression == kBiBitfields && plain_masks)) return {};
  int32_t width, height;
  std::memcpy(&width, info + 4, 4);
  std::memcpy(&height, info + 8, 4);
  const int64_t rows = height < 0 ? -int64_t{height} : height;
  if (width <= 0 || rows <= 0 || width > (1 << 20) || rows > (1 << 20)) return {};
  if (static_cast<uint64_t>(width) * 4 * static_cast<uint64_t>(rows) > bits_size) return {};
  QImage image(width, static_cast<int>(rows), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  for (int64_t y = 0; y < rows; ++y) {
    const char* row = bits + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    auto* out =
        reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(height > 0 ? rows - 1 - y : y)));
    for (int32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(row + 4 * x);
      // Blue, green, red, alpha; a colour above its alpha is not premultiplied: held to it.
      const uint8_t a = p[3];
      out[x] = qRgba(std::min(p[2], a), std::min(p[1], a), std::min(p[0], a), a);
    }
  }
  return image;
}

QImage DecodeMonoDib(const char* info, size_t info_size, const char* bits, size_t bits_size,
                     QRgb zero, QRgb one) {
  // Read here, bit by bit: the toolkit's reader may swap the two colours of a one-bit bitmap,
  // and with them which pixels are zeros.
  if (info_size < kInfoHeaderSize || U32(info) < kInfoHeaderSize || U16(info + 14) != 1 ||
      U32(info + 16) != kBiRgb) {
    return {};
  }
  int32_t width, height;
  std::memcpy(&width, info + 4, 4);
  std::memcpy(&height, info + 8, 4);
  const int64_t rows = height < 0 ? -int64_t{height} : height;
  if (width <= 0 || rows <= 0 || width > (1 << 16) || rows > (1 << 16)) return {};
  const size_t stride = (static_cast<size_t>(width) + 31) / 32 * 4;
  if (stride * static_cast<size_t>(rows) > bits_size) return {};
  QImage image(width, static_cast<int>(rows), QImage::Format_Indexed8);
  if (image.isNull()) return {};
  image.setColorTable({zero, one});
  for (int64_t y = 0; y < rows; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(bits + static_cast<size_t>(y) * stride);
    uchar* out = image.scanLine(static_cast<int>(height > 0 ? rows - 1 - y : y));
    for (int32_t x = 0; x < width; ++x) out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
  }
  return image;
}

bool DibIsBottomUp(const char* info, size_t info_size) {
  if (info_size < 12) return true;
  // Core headers have unsigned 16-bit heights, so no sign can mark a top-down bitmap.
  if (U32(info) == kCoreHeaderSize) return true;
  int32_t height;
  std::memcpy(&height, info + 8, 4);
  return height > 0;
}

}  // namespace pictures::metafile
