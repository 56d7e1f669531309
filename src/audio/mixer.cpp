/*
 * Mixes voices into SDL's audio buffers, with one mutex guarding the state shared by the calling
 * thread and the device's callback. Callers change the voices under that lock, and Fill mixes them
 * or waits on a condition variable while nothing sounds. A play, a resumed channel or Close ends
 * that wait.
 */
#include "audio/mixer.h"

namespace audio {

bool Mixer::Open(const SdlAudio& sdl, int rate_hz, int buffer_frames, int channels) {
  Close();
  sdl_ = &sdl;
  {
    // Reset before the device exists, because its callback may run as soon as it is unpaused.
    std::lock_guard lock(mutex_);
    voices_.Reset(channels);
    silent_buffers_ = 0;
    asleep_ = false;
    closing_ = false;
    mixed_frames_ = 0;
  }
  SDL_AudioSpec want{};
  want.freq = rate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(buffer_frames);
  want.callback = &Mixer::Callback;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware takes, so the mix is always in
  // this format.
  SDL_AudioSpec have{};
  device_ = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  sdl.PauseAudioDevice(device_, 0);
  return true;
}

void Mixer::Close() {
  if (device_ == 0) return;
  {
    // The lock is released before the device is closed: a sleeping Fill needs it to wake and
    // return, and closing waits for Fill.
    std::lock_guard lock(mutex_);
    closing_ = true;
    wake_.notify_all();
  }
  sdl_->CloseAudioDevice(device_);  // waits for the device's thread to end
  device_ = 0;
  std::lock_guard lock(mutex_);
  voices_.Stop(-1);
  asleep_ = false;
}

int Mixer::Play(int channel, const int16_t* frames, size_t frame_count) {
  std::lock_guard lock(mutex_);
  channel = voices_.Play(channel, frames, frame_count);
  if (channel >= 0 && asleep_) {
    asleep_ = false;
    wake_.notify_all();
  }
  return channel;
}

void Mixer::Stop(int channel) {
  std::lock_guard lock(mutex_);
  voices_.Stop(channel);
}

void Mixer::SetPaused(int channel, bool paused) {
  std::lock_guard lock(mutex_);
  voices_.SetPaused(channel, paused);
  if (!paused && asleep_ && voices_.Sounding() > 0) {
    asleep_ = false;
    wake_.notify_all();
  }
}

// Fill holds the lock while mixing, so this waits out a mix in progress.
void Mixer::Forget(const int16_t* frames) {
  std::lock_guard lock(mutex_);
  voices_.Forget(frames);
}

bool Mixer::Asleep() const {
  std::lock_guard lock(mutex_);
  return asleep_;
}

long Mixer::MixedFrames() const {
  std::lock_guard lock(mutex_);
  return mixed_frames_;
}

void Mixer::SetTap(MixTap tap, void* data) {
  std::lock_guard lock(mutex_);
  tap_ = tap;
  tap_data_ = data;
}

void Mixer::Callback(void* mixer, Uint8* stream, int len) {
  // Four bytes make one stereo frame: 1024 bytes are 256 frames.
  static_cast<Mixer*>(mixer)->Fill(reinterpret_cast<int16_t*>(stream),
                                   len / static_cast<int>(2 * sizeof(int16_t)));
}

void Mixer::Fill(int16_t* out, int frame_count) {
  std::unique_lock lock(mutex_);
  // Two silent buffers go out and the third call sleeps; a spurious wake-up finds the condition
  // unchanged and waits again.
  while (!closing_ && voices_.Sounding() == 0 && silent_buffers_ >= kSilentBuffersBeforeSleep) {
    asleep_ = true;
    wake_.wait(lock);
  }
  asleep_ = false;
  silent_buffers_ = voices_.Sounding() == 0 ? silent_buffers_ + 1 : 0;
  voices_.Mix(out, frame_count);
  mixed_frames_ += frame_count;
  // Runs under the lock, so a tap that calls back into the mixer would deadlock.
  if (tap_) tap_(tap_data_, out, frame_count);
}

}  // namespace audio
