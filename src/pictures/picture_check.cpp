#include "pictures/picture_check.h"

#include <cstdint>
#include <optional>

#include "pictures/png_chunks.h"

namespace pictures {

namespace {

// Little-endian reads for BMP and ICO; `at` is checked by the caller.
uint32_t Le16(std::string_view d, size_t at) {
  return uint32_t{static_cast<uint8_t>(d[at])} | uint32_t{static_cast<uint8_t>(d[at + 1])} << 8;
}
uint32_t Le32(std::string_view d, size_t at) { return Le16(d, at) | Le16(d, at + 2) << 16; }

// --- Bitmaps -----------------------------------------------------------------------------------

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6;

// Walks run-length coded rows from `at`: whole when the end-of-picture mark comes, or every row
// has been ended, before the data does.
bool RleIsWhole(std::string_view d, size_t at, uint64_t rows, bool four_bit) {
  uint64_t rows_done = 0;
  while (rows_done < rows) {
    if (at + 2 > d.size()) return false;
    const uint8_t count = static_cast<uint8_t>(d[at]), code = static_cast<uint8_t>(d[at + 1]);
    at += 2;
    if (count != 0) continue;  // a run of one value
    if (code == 0) {
      ++rows_done;
    } else if (code == 1) {
      return true;
    } else if (code == 2) {
      if (at + 2 > d.size()) return false;
      rows_done += static_cast<uint8_t>(d[at + 1]);
      at += 2;
    } else {
      // `code` pixels given one by one, padded to a whole number of 16-bit words.
      size_t bytes = four_bit ? (code + 1u) / 2 : code;
      bytes += bytes & 1;
      if (at + bytes > d.size()) return false;
      at += bytes;
    }
  }
  return true;
}

// Headers cut short are left to the reader, which refuses them itself.
std::string CheckBmp(std::string_view d) {
  constexpr size_t kFileHeader = 14;
  if (d.size() < kFileHeader + 4 || !d.starts_with("BM")) return {};
  const uint64_t pixels_at = Le32(d, 10);
  const uint32_t info_size = Le32(d, kFileHeader);
  const size_t info = kFileHeader + 4;
  int64_t width, height;
  uint32_t bits, compression = kBiRgb;
  if (info_size == 12) {
    if (d.size() < kFileHeader + 12) return {};
    width = Le16(d, info);
    height = Le16(d, info + 2);
    bits = Le16(d, info + 6);
  } else if (info_size >= 40) {
    if (d.size() < kFileHeader + 40) return {};
    width = static_cast<int32_t>(Le32(d, info));
    height = static_cast<int32_t>(Le32(d, info + 4));
    bits = Le16(d, info + 10);
    compression = Le32(d, info + 12);
  } else {
    return {};
  }
  if (height < 0) height = -height;  // rows stored top first
  // An offset into the headers, or a shape the reader does not take, is the reader's to refuse.
  if (pixels_at < kFileHeader + info_size || width <= 0) return {};
  if (compression == kBiRle8 || compression == kBiRle4) {
    if (!RleIsWhole(d, pixels_at, static_cast<uint64_t>(height), compression == kBiRle4)) {
      return "bitmap pixel data is cut short";
    }
    return {};
  }
  if (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields) {
    return {};
  }
  const uint64_t row_bytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t available = pixels_at > d.size() ? 0 : d.size() - pixels_at;
  // Compared by division: the product of two damaged header values may not fit in 64 bits.
  if (row_bytes != 0 && static_cast<uint64_t>(height) > available / row_bytes) {
    return "bitmap pixel data is cut short (" + std::to_string(available) + " bytes for " +
           std::to_string(height) + " rows of " + std::to_string(row_bytes) + ")";
  }
  return {};
}

// --- PNG ---------------------------------------------------------------------------------------

// Every chunk whole, with its checksum right, up to the end chunk. A file without a whole header
// chunk first is left to the reader, which refuses it itself.
std::string CheckPng(std::string_view d) {
  if (!d.starts_with(kPngSignature)) return {};
  const std::optional<PngChunk> header = PngChunkAt(d, kPngSignature.size());
  if (!header || header->type != "IHDR" || header->data.size() != 13 ||
      Crc32(header->type_and_data) != header->stored_crc) {
    return {};
  }
  for (size_t at = kPngSignature.size();;) {
    const std::optional<PngChunk> chunk = PngChunkAt(d, at);
    if (!chunk) return "PNG data is cut short";
    if (Crc32(chunk->type_and_data) != chunk->stored_crc) {
      return "PNG data is corrupt (chunk " + std::string(chunk->type) + " fails its checksum)";
    }
    if (chunk->type == "IEND") return {};
    at = chunk->next;
  }
}

// --- Icons -------------------------------------------------------------------------------------

// The directory and every picture it lists lie inside the file; a picture kept as PNG is whole.
std::string CheckIco(std::string_view d) {
  if (d.size() < 6 || Le16(d, 0) != 0 || (Le16(d, 2) != 1 && Le16(d, 2) != 2)) return {};
  const uint32_t count = Le16(d, 4);
  if (6 + 16 * uint64_t{count} > d.size()) return "icon directory is cut short";
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * size_t{i};
    const uint64_t size = Le32(d, entry + 8), offset = Le32(d, entry + 12);
    if (offset + size > d.size()) return "icon picture data is cut short";
    if (const std::string png = CheckPng(d.substr(offset, size)); !png.empty()) return png;
  }
  return {};
}

}  // namespace

std::string CheckPictureData(std::string_view format, const QByteArray& bytes) {
  const std::string_view d(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (format == "bmp") return CheckBmp(d);
  if (format == "png") return CheckPng(d);
  if (format == "ico") return CheckIco(d);
  return {};
}

}  // namespace pictures
