/*
 * Walks a PNG's chunks by offset and computes the checksum to hold against each stored one;
 * comparing the two is left to the caller.
 */
#include "pictures/png_chunks.h"

#include <array>

namespace pictures {

namespace {

uint32_t Be32(std::string_view d, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(d[at + i]);
  return v;
}

}  // namespace

std::optional<PngChunk> PngChunkAt(std::string_view file, size_t at) {
  constexpr size_t kFrame = 12;  // length, type and checksum
  if (file.size() < kFrame || at > file.size() - kFrame) return std::nullopt;
  const uint32_t length = Be32(file, at);
  // The check above keeps this subtraction from wrapping, and length is not added to anything
  // before it passes: in 20 bytes with at 8, only a length of 0 fits.
  if (length > file.size() - at - kFrame) return std::nullopt;
  PngChunk chunk;
  // These are views into the caller's bytes, which must outlive the chunk.
  chunk.type_and_data = file.substr(at + 4, 4 + size_t{length});
  chunk.type = chunk.type_and_data.substr(0, 4);
  chunk.data = chunk.type_and_data.substr(4);
  chunk.stored_crc = Be32(file, at + 8 + length);
  chunk.next = at + kFrame + length;
  return chunk;
}

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (char b : bytes) crc = table[(crc ^ static_cast<uint8_t>(b)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace pictures
