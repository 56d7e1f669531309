#pragma once
// Reads the PCM of a WAV file (RIFF/WAVE with a "fmt " and a "data" chunk) with no sound library,
// so that samples load on a machine where none is installed. Only integer PCM is taken, 8 bits
// (unsigned) or 16, 24 or 32 bits (signed, little-endian); 24-bit frames come out widened to
// 32 bits. A data chunk cut short keeps its whole frames. Anything else (another encoding, no
// frames, a damaged header, a file over kMaxWavFileBytes) gives nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audio {

inline constexpr std::uintmax_t kMaxWavFileBytes = 64u << 20;

struct WavPcm {
  int rate_hz = 0;
  int channels = 0;
  int bits = 0;               // 8, 16 or 32
  std::vector<uint8_t> data;  // whole frames, interleaved
};

std::optional<WavPcm> ParseWav(const std::vector<uint8_t>& bytes);
std::optional<WavPcm> ReadWav(const std::string& path);

}  // namespace audio
