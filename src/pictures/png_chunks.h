#pragma once
// The chunks of a PNG file as they lie in its bytes, and the checksum each one carries, for the
// damage check and the plain-PNG decoder (and for tests that write PNG files of their own). A
// chunk is eight bytes of length and type, its data, and four bytes of checksum over the type
// and the data.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pictures {

inline constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

struct PngChunk {
  std::string_view type;           // the four letters
  std::string_view data;           // length bytes after the type
  std::string_view type_and_data;  // what the checksum covers
  uint32_t stored_crc = 0;         // the checksum the file gives
  size_t next = 0;                 // where the following chunk starts
};

// The chunk starting at `at` in `file`, or nothing when the file ends inside it.
std::optional<PngChunk> PngChunkAt(std::string_view file, size_t at);

// The CRC-32 PNG chunks carry (ISO 3309, as zlib's).
uint32_t Crc32(std::string_view bytes);

}  // namespace pictures
