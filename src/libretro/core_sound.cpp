/*
 * Loads the samples, plays them through the mixer's channels and converts what is playing to and
 * from a saved state. Playing channels point into frames_, so Load resets them before it replaces
 * the frames.
 */
#include "libretro/core_sound.h"

#include "audio/stereo_frames.h"
#include "audio/wav_file.h"

namespace libretro {

bool CoreSound::Load(const sys::DataFolders& data) {
  voices_.Reset(kChannels);
  for (size_t i = 0; i < kSampleCount; ++i) {
    const std::optional<audio::WavPcm> wav = audio::ReadWav(data.Find(kSampleFiles[i]));
    frames_[i] = wav ? audio::StereoFrames(*wav, kSampleRateHz) : std::vector<int16_t>();
  }
  // A present but silent first sample still means the folder is there.
  const size_t first = static_cast<size_t>(morvik::Sample::kGameover);
  loaded_ = audio::ReadWav(data.Find(kSampleFiles[first])).has_value();
  return loaded_;
}

void CoreSound::Play(morvik::Sample sample) {
  const std::vector<int16_t>& frames = frames_[static_cast<size_t>(sample)];
  // The vector holds left and right values in turn, so 2000 values are 1000 frames.
  voices_.Play(0, frames.data(), frames.size() / 2);
}

void CoreSound::Save(StateWriter& out) const {
  for (const audio::Voices::Channel& c : voices_.Channels()) {
    int sound = -1;
    for (size_t i = 0; i < kSampleCount; ++i) {
      // The sample is recognised by its buffer address; an idle channel is written as -1 with
      // position 0.
      if (c.frames != nullptr && c.frames == frames_[i].data()) sound = static_cast<int>(i);
    }
    out.I32(sound);
    out.U64(sound < 0 ? 0 : c.position);
  }
}

bool CoreSound::Restore(StateReader& in) {
  // Channels are rebuilt in a separate mixer, so a state that fails to read leaves the current
  // sound playing.
  audio::Voices restored(kChannels);
  for (int channel = 0; channel < kChannels; ++channel) {
    const int32_t sound = in.Ranged(-1, static_cast<int32_t>(kSampleCount) - 1);
    const uint64_t position = in.U64();
    if (!in.Ok()) return false;
    if (sound < 0) continue;
    const std::vector<int16_t>& frames = frames_[static_cast<size_t>(sound)];
    restored.Resume(channel, frames.data(), frames.size() / 2, position);
  }
  voices_ = restored;
  return true;
}

}  // namespace libretro
