#include "platform/device_gate.h"

#include <algorithm>

namespace platform {

DeviceGate::Hold::Hold(DeviceGate& gate) : gate_(gate) {
  std::lock_guard lock(gate_.mutex_);
  ++gate_.holds_;
  gate_.asleep_ = false;
  gate_.wake_.notify_one();
}

DeviceGate::Hold::~Hold() {
  std::lock_guard lock(gate_.mutex_);
  --gate_.holds_;
}

void DeviceGate::Attach() {
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
    silent_buffers_ = 0;
    mixed_frames_ = 0;
    asleep_ = false;
    attached_ = true;
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
      frame_bytes_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
    }
  }
  Mix_HookMusic(&DeviceGate::Mix, this);
}

void DeviceGate::Detach() {
  if (!attached_) return;
  Hold hold(*this);
  Mix_HookMusic(nullptr, nullptr);
  std::lock_guard lock(mutex_);
  attached_ = false;
  asleep_ = false;
  pending_.clear();
}

int DeviceGate::Play(int channel, Mix_Chunk* chunk) {
  {
    std::lock_guard lock(mutex_);
    if (asleep_) {
      // Nothing sounds, so channel 0 is the free channel the mixer would pick.
      pending_.push_back({channel, chunk});
      asleep_ = false;
      wake_.notify_one();
      return channel < 0 ? 0 : channel;
    }
  }
  return Call([&] { return Mix_PlayChannel(channel, chunk, 0); });
}

bool DeviceGate::Asleep() const {
  std::lock_guard lock(mutex_);
  return asleep_;
}

long DeviceGate::MixedFrames() const {
  std::lock_guard lock(mutex_);
  return mixed_frames_;
}

// Runs on the device's thread at the start of every mix, inside the mixer's lock, before the
// channels are mixed: a play started here sounds from the first frame of this buffer.
void DeviceGate::Mix(void* gate, Uint8*, int len) {
  auto* self = static_cast<DeviceGate*>(gate);
  self->AtMixStart(len / std::max(1, self->frame_bytes_));
}

void DeviceGate::AtMixStart(int frames) {
  std::unique_lock lock(mutex_);
  // Counted as the buffer leaves the gate: a sleep ends before this buffer is mixed.
  struct Count {
    long& total;
    int frames;
    ~Count() { total += frames; }
  } count{mixed_frames_, frames};
  while (true) {
    // The mixer's lock is this thread's own and may be taken again.
    for (const PendingPlay& play : pending_) Mix_PlayChannel(play.channel, play.chunk, 0);
    pending_.clear();
    if (holds_ > 0 || Mix_Playing(-1) > 0) {
      silent_buffers_ = 0;
      asleep_ = false;
      return;
    }
    if (silent_buffers_ < kSilentBuffersBeforeSleep) {
      ++silent_buffers_;
      return;
    }
    asleep_ = true;
    wake_.wait(lock, [this] { return !pending_.empty() || holds_ > 0; });
    asleep_ = false;
  }
}

}  // namespace platform
