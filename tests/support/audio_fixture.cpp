/*
 * Builds sound files for tests and turns what comes back into samples that can be checked. Writer
 * and reader share one fixed 44-byte header layout, with every number stored little-endian through
 * a pair of byte helpers. A DiskOutput has to exist before the device is opened, because its
 * constructor sets the environment variables that choose the driver and the output file. After
 * playing, PlayedOut waits for the device to sleep, closes it and reads the left channel, which
 * Analyse can then reduce to positions and a peak.
 */
#include "support/audio_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/fsound.h"

namespace morvik::test {

namespace {

constexpr int kToneRateHz = 22050;
constexpr int kDeviceChannels = 2;
// Guards a test against a device that never goes to sleep; the disk driver is far faster.
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t GetLe(const std::vector<unsigned char>& bytes, size_t at, int count) {
  uint32_t value = 0;
  // Goes from the highest byte down, so the lowest address ends up least significant: bytes 0x22
  // 0x56 give 0x5622, which is 22050.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

}  // namespace

void WriteToneWav(const std::string& path, int frames, int16_t amplitude, int half_period) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t data_bytes = static_cast<uint32_t>(frames) * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 44 header bytes less 8 is 36, plus the
  // samples.
  PutLe(out, 36 + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, 1, 2);
  PutLe(out, kToneRateHz, 4);
  PutLe(out, kToneRateHz * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, data_bytes, 4);
  for (int i = 0; i < frames; ++i) {
    // With a half period of 10, frames 0 to 9 are positive and 10 to 19 negative. The half period
    // must not be 0, as it is a divisor.
    const int16_t s = (i / half_period) % 2 ? static_cast<int16_t>(-amplitude) : amplitude;
    PutLe(out, static_cast<uint16_t>(s), 2);
  }
}

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

WavFile ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  WavFile wav;
  // The size is tested first, so the fixed offsets read after it stay inside the buffer.
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 16) != "WAVEfmt " ||
      std::string(bytes.begin() + 36, bytes.begin() + 40) != "data" || GetLe(bytes, 20, 2) != 1) {
    return wav;
  }
  wav.channels = static_cast<int>(GetLe(bytes, 22, 2));
  wav.rate_hz = static_cast<int>(GetLe(bytes, 24, 4));
  wav.bits = static_cast<int>(GetLe(bytes, 34, 2));
  const size_t data_bytes = GetLe(bytes, 40, 4);
  // A failure here leaves ok false although rate, channels and bits are already filled in, so
  // callers have to test ok.
  if (wav.bits != 16 || 44 + data_bytes > bytes.size()) return wav;
  // An odd last byte is dropped: 5 data bytes give two samples.
  for (size_t at = 44; at + 1 < 44 + data_bytes; at += 2) {
    wav.samples.push_back(static_cast<int16_t>(GetLe(bytes, at, 2)));
  }
  wav.ok = true;
  return wav;
}

Sounding Analyse(const std::vector<int16_t>& frames) {
  Sounding s;
  for (size_t i = 0; i < frames.size(); ++i) {
    // Silent frames inside the sound are skipped too, so count can be smaller than last - first +
    // 1.
    if (frames[i] == 0) continue;
    if (s.first < 0) s.first = static_cast<long>(i);
    s.last = static_cast<long>(i);
    ++s.count;
    s.peak = std::max(s.peak, std::abs(static_cast<int>(frames[i])));
  }
  return s;
}

DiskOutput::DiskOutput() {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", Path().c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
}

DiskOutput::~DiskOutput() {
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
}

std::string DiskOutput::Path() const { return dir_.filePath("output.raw").toStdString(); }

size_t DiskOutput::FramesNow() const {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(Path(), error);
  // A frame is 4 bytes, and a partly written one is rounded away: 10 bytes count as 2 frames. A
  // file that cannot be measured counts as 0.
  return error ? 0 : bytes / (2 * kDeviceChannels);
}

bool WaitUntilAsleep() {
  const auto give_up = std::chrono::steady_clock::now() + kGiveUpAfter;
  while (!audio::FSOUND_Device().asleep) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::vector<int16_t> DiskOutput::PlayedOut() const {
  if (!audio::FSOUND_Device().driver.empty()) {
    // EXPECT rather than ASSERT, so after a timeout the device is still closed and the samples so
    // far are returned.
    EXPECT_TRUE(WaitUntilAsleep()) << "the device never went to sleep";
  }
  audio::FSOUND_Close();
  std::ifstream in(Path(), std::ios::binary);
  std::vector<int16_t> left;
  int16_t frame[kDeviceChannels];
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
  return left;
}

}  // namespace morvik::test
