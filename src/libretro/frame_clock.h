#pragma once
// The front end's frames in the unit's time. A frame lasts 1000/60 ms, which is not a whole
// number: frame n ends at exactly n * 1000 / 60 ms (rounded down), so steps of 16 and 17 ms follow
// each other and every 60 frames are exactly one second, with no drift over a whole game. The
// sound is cut the same way: frame n ends at sample frame n * rate / 60.

#include <cstdint>

namespace libretro {

inline constexpr int kFramesPerSecond = 60;

class FrameClock {
 public:
  explicit FrameClock(int sample_rate_hz) : sample_rate_hz_(sample_rate_hz) {}

  // Frames run so far; a state saved and loaded carries it, so the steps go on as they would.
  uint64_t Frames() const { return frames_; }
  void SetFrames(uint64_t frames) { frames_ = frames; }

  // The time at the end of frame `n`, from the start of the first.
  static int64_t EndMs(uint64_t n) { return static_cast<int64_t>(n * 1000 / kFramesPerSecond); }
  int64_t EndSample(uint64_t n) const {
    return static_cast<int64_t>(n * static_cast<uint64_t>(sample_rate_hz_) / kFramesPerSecond);
  }

  struct Step {
    int64_t ms;             // how long the frame is
    int64_t sample_frames;  // how many sound frames it holds
  };
  // Counts one more frame and tells how long it was.
  Step Next() {
    ++frames_;
    return {EndMs(frames_) - EndMs(frames_ - 1), EndSample(frames_) - EndSample(frames_ - 1)};
  }

 private:
  int sample_rate_hz_;
  uint64_t frames_ = 0;
};

}  // namespace libretro
