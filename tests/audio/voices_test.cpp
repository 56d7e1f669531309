#include "audio/voices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace audio {
namespace {

// Interleaved stereo frames of one level on both sides.
std::vector<int16_t> Level(size_t frames, int16_t level) {
  return std::vector<int16_t>(frames * 2, level);
}

std::vector<int16_t> MixOf(Voices& voices, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 77);
  voices.Mix(out.data(), frames);
  return out;
}

// Two loud sounds at once saturate at the 16-bit limits instead of wrapping round to the other
// sign; quieter ones add up exactly.
TEST(VoicesTest, ChannelsAddUpAndSaturateAtSixteenBits) {
  struct Case {
    int16_t a, b, sum;
  } cases[] = {
      {1000, 2000, 3000}, {30000, 30000, 32767}, {-30000, -30000, -32768}, {30000, -30000, 0}};
  for (const Case& c : cases) {
    Voices voices(2);
    const auto a = Level(4, c.a);
    const auto b = Level(4, c.b);
    voices.Play(0, a.data(), 4);
    voices.Play(1, b.data(), 4);
    EXPECT_EQ(MixOf(voices, 4), Level(4, c.sum)) << c.a << " + " << c.b;
  }
}

// A channel plays its frames once to the end, across buffers, then goes idle and the mix is
// silence; a play on a busy channel starts the new frames from their beginning.
TEST(VoicesTest, ASoundPlaysOnceAcrossBuffersAndANewOneCutsItOff) {
  Voices voices(4);
  std::vector<int16_t> ramp;
  for (int16_t i = 1; i <= 5; ++i) ramp.insert(ramp.end(), {i, static_cast<int16_t>(-i)});
  ASSERT_EQ(voices.Play(0, ramp.data(), 5), 0);
  EXPECT_EQ(MixOf(voices, 3), (std::vector<int16_t>{1, -1, 2, -2, 3, -3}));
  EXPECT_EQ(MixOf(voices, 3), (std::vector<int16_t>{4, -4, 5, -5, 0, 0}));
  EXPECT_EQ(voices.Playing(), 0);
  EXPECT_EQ(MixOf(voices, 2), Level(2, 0));

  const auto other = Level(3, 9);
  voices.Play(0, ramp.data(), 5);
  MixOf(voices, 2);
  voices.Play(0, other.data(), 3);
  EXPECT_EQ(voices.Playing(), 1);
  EXPECT_EQ(MixOf(voices, 4), (std::vector<int16_t>{9, 9, 9, 9, 9, 9, 0, 0}));
}

// A channel put back where a saved state had it goes on from that frame; Stop and Forget leave
// the channels idle and the count of playing channels right.
TEST(VoicesTest, ResumeStopAndForget) {
  Voices voices(3);
  std::vector<int16_t> ramp;
  for (int16_t i = 1; i <= 4; ++i) ramp.insert(ramp.end(), {i, i});
  voices.Resume(2, ramp.data(), 4, 2);
  EXPECT_EQ(MixOf(voices, 3), (std::vector<int16_t>{3, 3, 4, 4, 0, 0}));
  voices.Resume(1, ramp.data(), 4, 4);
  EXPECT_EQ(voices.Playing(), 0) << "a position at the end is an idle channel";

  const auto other = Level(8, 5);
  EXPECT_EQ(voices.Play(-1, ramp.data(), 4), 0);
  EXPECT_EQ(voices.Play(-1, other.data(), 8), 1);
  EXPECT_EQ(voices.Play(-1, other.data(), 8), 2);
  EXPECT_EQ(voices.Play(-1, other.data(), 8), -1) << "no idle channel is left";
  voices.Forget(other.data());
  EXPECT_EQ(voices.Playing(), 1);
  voices.Stop(-1);
  EXPECT_EQ(voices.Playing(), 0);
  EXPECT_EQ(MixOf(voices, 1), Level(1, 0));
}

// A held channel sounds nothing and keeps its place; let go, it goes on from there. A play on it
// starts afresh, not held.
TEST(VoicesTest, AHeldChannelGoesOnFromWhereItWas) {
  Voices voices(2);
  std::vector<int16_t> ramp;
  for (int16_t i = 1; i <= 4; ++i) ramp.insert(ramp.end(), {i, i});
  voices.Play(0, ramp.data(), 4);
  EXPECT_EQ(MixOf(voices, 1), (std::vector<int16_t>{1, 1}));
  voices.SetPaused(-1, true);
  EXPECT_EQ(voices.Sounding(), 0);
  EXPECT_EQ(voices.Playing(), 1);
  EXPECT_EQ(MixOf(voices, 2), Level(2, 0));
  voices.SetPaused(0, false);
  EXPECT_EQ(MixOf(voices, 2), (std::vector<int16_t>{2, 2, 3, 3}));
  voices.SetPaused(0, true);
  voices.Play(0, ramp.data(), 4);
  EXPECT_EQ(voices.Sounding(), 1);
  EXPECT_EQ(MixOf(voices, 1), (std::vector<int16_t>{1, 1}));
}

}  // namespace
}  // namespace audio
