#pragma once
// The sound layer's mixer: the channels of audio/voices.h summed into the device's buffers on
// the device's own thread. A channel plays one sample from its start to its end, once; playing
// on a busy channel replaces what it plays.
// While nothing sounds the device's thread sleeps inside the mix (after a couple of silent
// buffers, so that the device runs dry on silence, not on a cut) instead of handing the device
// one silent buffer after another; a play wakes it, and the woken thread mixes the new sample
// into the very buffer it is about to hand over, so a sound after a pause starts no later than
// one on a running device. Called from one thread; the device thread only mixes.

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "audio/sdl_audio.h"
#include "audio/voices.h"

namespace audio {

// Sees every buffer the device is handed (interleaved stereo frames), on the device's thread.
using MixTap = void (*)(void* data, const int16_t* frames, int frame_count);

class Mixer {
 public:
  Mixer() = default;
  ~Mixer() { Close(); }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the default device of the driver SDL's audio subsystem was started on: 16-bit
  // stereo at rate_hz, buffers of buffer_frames, `channels` channels. False when it cannot.
  bool Open(const SdlAudio& sdl, int rate_hz, int buffer_frames, int channels);
  void Close();
  bool IsOpen() const { return device_ != 0; }
  int Channels() const { return voices_.Count(); }

  // Plays interleaved stereo frames on a channel, or on the first free one (-1). The channel
  // used, or -1. The frames must stay alive until Forget or Close.
  int Play(int channel, const int16_t* frames, size_t frame_count);
  // Silences one channel, or every channel (-1).
  void Stop(int channel);
  // Holds one channel, or every channel (-1), where it is, silent, or lets it go on from there.
  // A play on a held channel starts it afresh, not held.
  void SetPaused(int channel, bool paused);
  // Silences every channel playing these frames, before they are freed.
  void Forget(const int16_t* frames);

  bool Asleep() const;
  // Frames handed to the device since it was opened.
  long MixedFrames() const;
  void SetTap(MixTap tap, void* data);

 private:
  // Silent buffers handed to the device before the thread sleeps: the device's own buffering.
  static constexpr int kSilentBuffersBeforeSleep = 2;

  static void Callback(void* mixer, Uint8* stream, int len);
  void Fill(int16_t* out, int frame_count);

  const SdlAudio* sdl_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  Voices voices_;
  int silent_buffers_ = 0;
  bool asleep_ = false;
  bool closing_ = false;
  long mixed_frames_ = 0;
  MixTap tap_ = nullptr;
  void* tap_data_ = nullptr;
};

}  // namespace audio
