#pragma once
// The mixer's channels and the sum that makes one buffer of them, with no device and no lock:
// the desktop's mixer runs it on its device's thread, the libretro core on the front end's frame.
// A channel plays one run of 16-bit stereo frames from its start to its end, once; playing on a
// busy channel replaces what it plays. Channels are summed and clamped to 16 bits, so two loud
// sounds at once saturate instead of wrapping round. A channel can be held where it is, silent,
// and let go on from there.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

class Voices {
 public:
  struct Channel {
    const int16_t* frames = nullptr;  // null while idle
    size_t frame_count = 0;
    size_t position = 0;  // the next frame to mix
    bool paused = false;
  };

  explicit Voices(int channels = 0) { Reset(channels); }

  // Every channel idle, `channels` of them.
  void Reset(int channels);
  int Count() const { return static_cast<int>(channels_.size()); }
  int Playing() const { return playing_; }
  // The playing channels not held: what the next mix sounds.
  int Sounding() const { return playing_ - held_; }
  const std::vector<Channel>& Channels() const { return channels_; }

  // Plays interleaved stereo frames on a channel, or on the first idle one (-1). The channel
  // used, or -1. The frames must stay alive until the channel ends, is stopped or forgets them.
  int Play(int channel, const int16_t* frames, size_t frame_count);
  // Puts a channel back where it was (a saved state): `frames` from frame `position` on. A
  // position at or past the end leaves the channel idle.
  void Resume(int channel, const int16_t* frames, size_t frame_count, size_t position);
  // Silences one channel, or every channel (-1).
  void Stop(int channel);
  // Holds one playing channel, or every one (-1), where it is, silent, or lets it go on from
  // there. A play on a held channel starts it afresh, not held.
  void SetPaused(int channel, bool paused);
  // Silences every channel playing these frames, before they are freed.
  void Forget(const int16_t* frames);

  // The next `frame_count` frames of every playing channel, summed into `out` (interleaved
  // stereo); silence while nothing sounds. A channel that reaches its end goes idle.
  void Mix(int16_t* out, int frame_count);

 private:
  void Idle(Channel& channel);

  std::vector<Channel> channels_;
  std::vector<int32_t> sum_;
  int playing_ = 0;  // channels not idle
  int held_ = 0;     // of those, the ones paused
};

}  // namespace audio
