#pragma once
// The unit's six samples in the libretro core: read from the data folders' Sound/ as the desktop
// program reads them, converted once to the core's rate, and mixed by the desktop's own channels
// (audio/voices.h) a frame at a time, for the front end's batch callback. As on the desktop every
// sound plays on channel 0, so a new one cuts off the one before.
// A sample that is missing plays as nothing; the first one missing means the folder is.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/voices.h"
#include "libretro/state_stream.h"
#include "system/data_folders.h"
#include "unit/unit.h"

namespace libretro {

// The sample files by morvik::Sample, the unit's sounds.
inline constexpr size_t kSampleCount = 6;
inline constexpr std::array<const char*, kSampleCount> kSampleFiles = {
    "Sound/Start.wav", "Sound/Moveup.wav", "Sound/Movedown.wav",
    "Sound/Point.wav", "Sound/Miss.wav",   "Sound/Gameover.wav",
};

// The rate the desktop program mixes at; the core's sound goes out at it, unconverted.
inline constexpr int kSampleRateHz = 22050;

class CoreSound {
 public:
  // False when Sound/Gameover.wav, the first sample the program loads, could not be read (the
  // sound folder is not installed): the core then runs silent.
  bool Load(const sys::DataFolders& data);
  bool Loaded() const { return loaded_; }

  void Play(morvik::Sample sample);

  // The next `frame_count` frames of the mix, interleaved stereo, into `out`.
  void Mix(int16_t* out, int frame_count) { voices_.Mix(out, frame_count); }

  // What plays now (which sample on which channel, how far), for save states. A state names the
  // samples by their sound, so it loads into a core that read the same files again.
  void Save(StateWriter& out) const;
  bool Restore(StateReader& in);

 private:
  static constexpr int kChannels = 64;  // as the desktop program opens its sound library

  std::array<std::vector<int16_t>, kSampleCount> frames_;
  audio::Voices voices_{kChannels};
  bool loaded_ = false;
};

}  // namespace libretro
