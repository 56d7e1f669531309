/*
 * Keeps a table of channels that point into frames owned by the caller, and mixes them into one
 * buffer. Play picks and checks a channel, then hands over to Resume, which writes the entry; Mix
 * advances the positions and retires channels that finish. playing_ and held_ mirror the table, so
 * changes to a channel's frames or paused flag must adjust them too; Idle does this for every
 * channel that ends.
 */
#include "audio/voices.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace audio {

void Voices::Reset(int channels) {
  channels_.assign(static_cast<size_t>(std::max(channels, 0)), Channel{});
  playing_ = 0;
  held_ = 0;
}

int Voices::Play(int channel, const int16_t* frames, size_t frame_count) {
  if (channel < 0) {
    // A held channel still has its frames, so it doesn't count as idle and is never picked here.
    const auto idle = std::find_if(channels_.begin(), channels_.end(),
                                   [](const Channel& c) { return c.frames == nullptr; });
    if (idle == channels_.end()) return -1;
    channel = static_cast<int>(idle - channels_.begin());
  }
  if (channel >= Count() || frames == nullptr || frame_count == 0) return -1;
  Resume(channel, frames, frame_count, 0);
  return channel;
}

void Voices::Resume(int channel, const int16_t* frames, size_t frame_count, size_t position) {
  if (channel < 0 || channel >= Count()) return;
  Channel& c = channels_[static_cast<size_t>(channel)];
  // Takes the old run out of both counts before the entry is overwritten; without this, replacing
  // a busy channel would count it twice.
  Idle(c);
  if (frames == nullptr || position >= frame_count) return;
  c = Channel{frames, frame_count, position};
  ++playing_;
}

void Voices::Stop(int channel) {
  for (int i = 0; i < Count(); ++i) {
    if (channel < 0 || i == channel) Idle(channels_[static_cast<size_t>(i)]);
  }
}

void Voices::SetPaused(int channel, bool paused) {
  for (int i = 0; i < Count(); ++i) {
    Channel& c = channels_[static_cast<size_t>(i)];
    // Skipping channels already in the wanted state keeps held_ exact when the same call is
    // repeated.
    if ((channel >= 0 && i != channel) || c.frames == nullptr || c.paused == paused) continue;
    c.paused = paused;
    held_ += paused ? 1 : -1;
  }
}

void Voices::Forget(const int16_t* frames) {
  if (frames == nullptr) return;
  for (Channel& c : channels_) {
    // Matches the start pointer passed to Play or Resume, not an address inside the run.
    if (c.frames == frames) Idle(c);
  }
}

void Voices::Idle(Channel& channel) {
  if (channel.frames != nullptr) --playing_;
  if (channel.paused) --held_;
  channel = Channel{};
}

void Voices::Mix(int16_t* out, int frame_count) {
  const size_t samples = static_cast<size_t>(std::max(frame_count, 0)) * 2;
  if (Sounding() == 0) {
    std::memset(out, 0, samples * sizeof(int16_t));
    return;
  }
  if (sum_.size() < samples) sum_.resize(samples);
  std::fill(sum_.begin(), sum_.begin() + static_cast<long>(samples), 0);
  for (Channel& c : channels_) {
    if (c.frames == nullptr || c.paused) continue;
    // With 512 frames asked for and 100 left, 200 samples are added and the rest of the buffer
    // keeps the other channels' sum.
    const size_t n = std::min(samples / 2, c.frame_count - c.position);
    const int16_t* in = c.frames + c.position * 2;
    for (size_t i = 0; i < n * 2; ++i) sum_[i] += in[i];
    c.position += n;
    if (c.position == c.frame_count) Idle(c);
  }
  for (size_t i = 0; i < samples; ++i) {
    // The sum is 32 bits wide, so 30000 + 10000 reaches the clamp as 40000 and comes out as 32767.
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], std::numeric_limits<int16_t>::min(),
                                                      std::numeric_limits<int16_t>::max()));
  }
}

}  // namespace audio
