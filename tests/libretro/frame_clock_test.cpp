#include "libretro/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace libretro {
namespace {

// Frames of 16 and 17 ms that add up to exactly one second every 60 frames, and sound frames of
// 367 and 368 that add up to the rate: over an hour nothing drifts by even a millisecond or a
// sample.
TEST(FrameClockTest, StepsAddUpExactlyOverAnyRun) {
  struct Case {
    uint64_t frames;
    int64_t ms;
    int64_t samples;
  } cases[] = {{1, 16, 367},
               {3, 50, 1102},
               {60, 1000, 22050},
               {61, 1016, 22417},
               {216000, 3600000, 79380000}};
  for (const Case& c : cases) {
    FrameClock clock(22050);
    int64_t ms = 0;
    int64_t samples = 0;
    std::set<int64_t> lengths;
    for (uint64_t i = 0; i < c.frames; ++i) {
      const FrameClock::Step step = clock.Next();
      ms += step.ms;
      samples += step.sample_frames;
      lengths.insert(step.ms);
    }
    EXPECT_EQ(ms, c.ms) << c.frames << " frames";
    EXPECT_EQ(samples, c.samples) << c.frames << " frames";
    EXPECT_EQ(clock.Frames(), c.frames);
    for (int64_t length : lengths) EXPECT_TRUE(length == 16 || length == 17) << length;
  }
}

// A clock set to a saved frame count goes on with the very steps the uninterrupted one takes.
TEST(FrameClockTest, ASetClockGoesOnAsTheUninterruptedOne) {
  FrameClock straight(22050);
  for (int i = 0; i < 1234; ++i) straight.Next();
  FrameClock restored(22050);
  restored.SetFrames(1234);
  for (int i = 0; i < 120; ++i) {
    const FrameClock::Step a = straight.Next();
    const FrameClock::Step b = restored.Next();
    ASSERT_EQ(a.ms, b.ms) << "frame " << 1234 + i;
    ASSERT_EQ(a.sample_frames, b.sample_frames) << "frame " << 1234 + i;
  }
}

}  // namespace
}  // namespace libretro
