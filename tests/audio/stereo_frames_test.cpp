#include "audio/stereo_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace audio {
namespace {

WavPcm Pcm(int rate_hz, int channels, int bits, std::vector<uint8_t> data) {
  return WavPcm{rate_hz, channels, bits, std::move(data)};
}

// Each sample format comes out as 16-bit stereo with its values kept: 16-bit as they are, 8-bit
// centred on zero, 32-bit by their top half; mono on both sides, a third channel dropped.
TEST(StereoFramesTest, FormatsAtTheMixersRate) {
  struct Case {
    const char* name;
    WavPcm wav;
    std::vector<int16_t> frames;
  } cases[] = {
      {"mono 16", Pcm(22050, 1, 16, {0x34, 0x12, 0x00, 0x80}), {0x1234, 0x1234, -32768, -32768}},
      {"stereo 16", Pcm(22050, 2, 16, {0x01, 0x00, 0xff, 0xff}), {1, -1}},
      {"mono 8", Pcm(22050, 1, 8, {0x80, 0xff, 0x00}), {0, 0, 32512, 32512, -32768, -32768}},
      {"mono 32", Pcm(22050, 1, 32, {0xff, 0xff, 0x34, 0x12}), {0x1234, 0x1234}},
      {"three channels", Pcm(22050, 3, 16, {1, 0, 2, 0, 3, 0}), {1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StereoFrames(c.wav, 22050), c.frames) << c.name;
  }
}

// Another rate keeps the sound's length (the rates' ratio) and goes in straight lines between
// the file's samples.
TEST(StereoFramesTest, AnotherRateIsResampledToTheSameLength) {
  const WavPcm wav = Pcm(11025, 1, 16, {0, 0, 100, 0, 200, 0});
  EXPECT_EQ(StereoFrames(wav, 22050),
            (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 200, 200}));
  EXPECT_EQ(StereoFrames(Pcm(44100, 2, 16, std::vector<uint8_t>(4 * 44100)), 22050).size(),
            2u * 22050);
  EXPECT_TRUE(StereoFrames(Pcm(22050, 1, 16, {}), 22050).empty());
  EXPECT_TRUE(StereoFrames(Pcm(0, 1, 16, {1, 0}), 22050).empty()) << "no rate, no sound";
}

}  // namespace
}  // namespace audio
