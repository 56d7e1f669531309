#include "audio/wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace audio {

namespace {

constexpr uint32_t kFormatPcm = 1;
constexpr uint32_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

// Works from the last byte down to the first, so the bytes 44 AC with a count of 2 give 0xAC44,
// which is 44100. Nothing here checks bounds: the caller must know that at + count lies within the
// vector.
uint32_t Le(const std::vector<uint8_t>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
  return value;
}

}  // namespace

std::optional<WavPcm> ParseWav(const std::vector<uint8_t>& bytes) {
  const auto id_at = [&](size_t at, const char* id) {
    return std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
  };
  // The size test has to come first, because id_at compares four bytes without a bounds check; 12
  // bytes cover both identifiers.
  if (bytes.size() < 12 || !id_at(0, "RIFF") || !id_at(8, "WAVE")) return std::nullopt;
  std::optional<size_t> fmt_at;
  size_t data_at = 0, data_bytes = 0;
  bool has_data = false;
  // Chunks follow each other, each padded to an even length; the declared lengths of the RIFF
  // chunk and of a last data chunk may run past the file's end.
  for (size_t at = 12; at + 8 <= bytes.size() && !(fmt_at && has_data);) {
    const size_t length = Le(bytes, at + 4, 4);
    const size_t body = at + 8;
    if (id_at(at, "fmt ")) {
      // The whole chunk must be present, since the fields in its first 16 bytes are read after the
      // loop with no further check.
      if (length < 16 || body + length > bytes.size()) return std::nullopt;
      fmt_at = body;
      if (Le(bytes, body, 2) == kFormatExtensible) {
        // The encoding is then the first two bytes of the sub-format's identifier.
        if (length < 40) return std::nullopt;
        if (Le(bytes, body + 24, 2) != kFormatPcm) return std::nullopt;
      } else if (Le(bytes, body, 2) != kFormatPcm) {
        return std::nullopt;
      }
    } else if (id_at(at, "data")) {
      data_at = body;
      // The loop condition keeps body at or below the size, so the subtraction cannot wrap around.
      data_bytes = std::min(length, bytes.size() - body);
      has_data = true;
    }
    // An odd length is followed by one pad byte: a length of 5 moves on by 6.
    at = body + length + (length & 1);
  }
  if (!fmt_at || !has_data) return std::nullopt;

  WavPcm pcm;
  pcm.channels = static_cast<int>(Le(bytes, *fmt_at + 2, 2));
  const uint32_t rate_hz = Le(bytes, *fmt_at + 4, 4);
  const int block_align = static_cast<int>(Le(bytes, *fmt_at + 12, 2));
  const int bits = static_cast<int>(Le(bytes, *fmt_at + 14, 2));
  // The upper limit on the rate lets it fit the int it is stored in. The block size must agree
  // with the other fields, 2 channels of 16 bits needing 4, which also keeps the division below
  // from being by zero.
  if (pcm.channels < 1 || pcm.channels > kMaxChannels || rate_hz == 0 || rate_hz > INT32_MAX ||
      (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
      block_align != pcm.channels * bits / 8) {
    return std::nullopt;
  }
  pcm.rate_hz = static_cast<int>(rate_hz);
  const size_t frame_bytes = static_cast<size_t>(block_align);
  // The division drops a partial last frame: 10 bytes at 4 per frame give 2 frames.
  const size_t frames = data_bytes / frame_bytes;
  if (frames == 0) return std::nullopt;
  const auto data = bytes.begin() + static_cast<std::ptrdiff_t>(data_at);
  if (bits != 24) {
    pcm.bits = bits;
    pcm.data.assign(data, data + static_cast<std::ptrdiff_t>(frames * frame_bytes));
    return pcm;
  }
  // 24-bit samples become the top three bytes of 32-bit ones.
  pcm.bits = 32;
  const size_t samples = frames * static_cast<size_t>(pcm.channels);
  pcm.data.reserve(samples * 4);
  for (size_t i = 0; i < samples; ++i) {
    // The zero is the lowest byte in little-endian order, so 01 02 03 becomes 00 01 02 03, the
    // same sample times 256.
    pcm.data.push_back(0);
    pcm.data.insert(pcm.data.end(), data + static_cast<std::ptrdiff_t>(3 * i),
                    data + static_cast<std::ptrdiff_t>(3 * i + 3));
  }
  return pcm;
}

std::optional<WavPcm> ReadWav(const std::string& path) {
  // Only a regular file is read, and opening never waits: a FIFO at a sample's place would hold
  // the program until a writer came, and a device (/dev/zero) would never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::vector<uint8_t> bytes;
  bool read_all = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                  static_cast<std::uintmax_t>(info.st_size) <= kMaxWavFileBytes;
  if (read_all) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    while (filled < bytes.size()) {
      const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);  // a file cut short while it was read keeps its whole frames
    read_all = filled > 0;
  }
  close(fd);
  if (!read_all) return std::nullopt;
  return ParseWav(bytes);
}

}  // namespace audio
