/*
 * Turns parsed PCM into the mixer's interleaved frames in one pass over the output. Each output
 * frame is mapped back to a position in the file, and SampleAt reads the two neighbouring file
 * frames as 16-bit values, which are blended by the fraction between them. An input whose format
 * the arithmetic can't handle gives an empty vector before any division.
 */
#include "audio/stereo_frames.h"

#include <cstring>

namespace audio {

namespace {

// One sample of the file as 16 bits.
int16_t SampleAt(const WavPcm& wav, size_t frame, int channel) {
  const size_t bytes = static_cast<size_t>(wav.bits / 8);
  const uint8_t* p =
      wav.data.data() +
      (frame * static_cast<size_t>(wav.channels) + static_cast<size_t>(channel)) * bytes;
  switch (wav.bits) {
    case 8:
      // Unsigned 8-bit silence is 128, so 128 becomes 0, 0 becomes -32768 and 255 becomes 32512.
      return static_cast<int16_t>((p[0] - 128) * 256);
    case 16:
      return static_cast<int16_t>(p[0] | (p[1] << 8));
    default: {
      uint32_t value = 0;
      std::memcpy(&value, p, sizeof value);
      return static_cast<int16_t>(static_cast<int32_t>(value) >> 16);
    }
  }
}

}  // namespace

std::vector<int16_t> StereoFrames(const WavPcm& wav, int rate_hz) {
  if (wav.channels < 1 || (wav.bits != 8 && wav.bits != 16 && wav.bits != 32) || wav.rate_hz <= 0 ||
      rate_hz <= 0) {
    return {};
  }
  const size_t file_frames = wav.data.size() / static_cast<size_t>(wav.channels * wav.bits / 8);
  const int right = wav.channels > 1 ? 1 : 0;
  const size_t frames =
      file_frames * static_cast<size_t>(rate_hz) / static_cast<size_t>(wav.rate_hz);
  std::vector<int16_t> out(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    // The file's position of this frame, in the file's frames and a fraction of one.
    const uint64_t scaled = static_cast<uint64_t>(i) * static_cast<uint64_t>(wav.rate_hz);
    // From 22050 Hz to 44100 Hz, output frame 3 gives 66150: file frame 1 and a fraction of
    // 22050/44100, one half.
    const size_t at = static_cast<size_t>(scaled / static_cast<uint64_t>(rate_hz));
    const int64_t fraction = static_cast<int64_t>(scaled % static_cast<uint64_t>(rate_hz));
    // The last file frame has no successor, so it is blended with itself instead of reading past
    // the data.
    const size_t next = at + 1 < file_frames ? at + 1 : at;
    for (int side = 0; side < 2; ++side) {
      const int channel = side == 0 ? 0 : right;
      const int64_t a = SampleAt(wav, at, channel);
      const int64_t b = SampleAt(wav, next, channel);
      out[i * 2 + static_cast<size_t>(side)] =
          static_cast<int16_t>(a + (b - a) * fraction / rate_hz);
    }
  }
  return out;
}

}  // namespace audio
