#include "audio/mixer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {

bool Mixer::Open(const SdlAudio& sdl, int rate_hz, int buffer_frames, int channels) {
  Close();
  sdl_ = &sdl;
  {
    std::lock_guard lock(mutex_);
    channels_.assign(static_cast<size_t>(channels), Channel{});
    sum_.assign(static_cast<size_t>(buffer_frames) * 2, 0);
    playing_ = 0;
    held_ = 0;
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
    std::lock_guard lock(mutex_);
    closing_ = true;
    wake_.notify_all();
  }
  sdl_->CloseAudioDevice(device_);  // waits for the device's thread to end
  device_ = 0;
  std::lock_guard lock(mutex_);
  for (Channel& c : channels_) c = Channel{};
  playing_ = 0;
  held_ = 0;
  asleep_ = false;
}

int Mixer::Play(int channel, const int16_t* frames, size_t frame_count) {
  std::lock_guard lock(mutex_);
  if (channel < 0) {
    const auto idle = std::find_if(channels_.begin(), channels_.end(),
                                   [](const Channel& c) { return c.frames == nullptr; });
    if (idle == channels_.end()) return -1;
    channel = static_cast<int>(idle - channels_.begin());
  }
  if (channel >= Channels() || frames == nullptr || frame_count == 0) return -1;
  Channel& c = channels_[static_cast<size_t>(channel)];
  if (c.frames == nullptr) ++playing_;
  if (c.paused) --held_;
  c = Channel{frames, frame_count, 0};
  if (asleep_) {
    asleep_ = false;
    wake_.notify_all();
  }
  return channel;
}

void Mixer::Stop(int channel) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < Channels(); ++i) {
    Channel& c = channels_[static_cast<size_t>(i)];
    if ((channel < 0 || i == channel) && c.frames != nullptr) Idle(c);
  }
}

void Mixer::SetPaused(int channel, bool paused) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < Channels(); ++i) {
    Channel& c = channels_[static_cast<size_t>(i)];
    if ((channel >= 0 && i != channel) || c.frames == nullptr || c.paused == paused) continue;
    c.paused = paused;
    held_ += paused ? 1 : -1;
  }
  if (!paused && asleep_ && playing_ > held_) {
    asleep_ = false;
    wake_.notify_all();
  }
}

void Mixer::Idle(Channel& c) {
  if (c.paused) --held_;
  c = Channel{};
  --playing_;
}

void Mixer::Forget(const int16_t* frames) {
  std::lock_guard lock(mutex_);
  for (Channel& c : channels_) {
    if (c.frames == frames && frames != nullptr) Idle(c);
  }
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
  static_cast<Mixer*>(mixer)->Fill(reinterpret_cast<int16_t*>(stream),
                                   len / static_cast<int>(2 * sizeof(int16_t)));
}

void Mixer::Fill(int16_t* out, int frame_count) {
  std::unique_lock lock(mutex_);
  while (!closing_ && playing_ == held_ && silent_buffers_ >= kSilentBuffersBeforeSleep) {
    asleep_ = true;
    wake_.wait(lock);
  }
  asleep_ = false;
  const size_t samples = static_cast<size_t>(frame_count) * 2;
  if (playing_ == held_) {
    std::memset(out, 0, samples * sizeof(int16_t));
    ++silent_buffers_;
  } else {
    silent_buffers_ = 0;
    if (sum_.size() < samples) sum_.resize(samples);
    std::fill(sum_.begin(), sum_.begin() + static_cast<long>(samples), 0);
    for (Channel& c : channels_) {
      if (c.frames == nullptr || c.paused) continue;
      const size_t n = std::min(static_cast<size_t>(frame_count), c.frame_count - c.position);
      const int16_t* in = c.frames + c.position * 2;
      for (size_t i = 0; i < n * 2; ++i) sum_[i] += in[i];
      c.position += n;
      if (c.position == c.frame_count) Idle(c);
    }
    for (size_t i = 0; i < samples; ++i) {
      out[i] = static_cast<int16_t>(std::clamp<int32_t>(
          sum_[i], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    }
  }
  mixed_frames_ += frame_count;
  if (tap_) tap_(tap_data_, out, frame_count);
}

}  // namespace platform
