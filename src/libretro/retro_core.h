#pragma once
// The libretro core: one unit played in a front end. It finds the data (a morvik/ folder in the
// front end's system folder, else the program's installed data), keeps the high scores in a
// small file of the front end's save folder, and runs the unit at 60 frames a second in virtual
// time: each frame steps the unit's timers by exactly that frame's length, reads the pad, paints
// the picture when it changed and hands over the frame's sound. The whole state (the unit with
// its timers and random source, the sound still playing, the frame count) saves and loads.

#include <libretro.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libretro/core_sound.h"
#include "libretro/frame_clock.h"
#include "libretro/front_end.h"
#include "libretro/pad_bindings.h"
#include "libretro/unit_session.h"
#include "system/clock.h"
#include "system/data_folders.h"
#include "timing/random.h"
#include "timing/timer_queue.h"

namespace morvik {
class SettingsStore;
}

namespace libretro {

// The data folders of the core in `core_folder`: `system_folder`/morvik/ first when it is there,
// then the program's own lookup (its installed share/morvik at `to_data` from the core's folder).
sys::DataFolders CoreDataFolders(const std::string& system_folder, const std::string& core_folder,
                                 const std::string& to_data);

// The file the high scores are kept in, in the front end's save folder.
std::string HighScoreFile(const std::string& save_folder);

class RetroCore {
 public:
  RetroCore(const FrontEndCalls& calls, sys::DataFolders data);
  ~RetroCore();

  // Loads the skin, the sounds and the high scores and switches the unit on. False when the
  // unit cannot be shown (a missing skin); the front end has had the reason.
  bool Load();
  void Run();
  retro_system_av_info AvInfo() const;

  size_t StateSize() const;
  bool Save(void* data, size_t size) const;
  bool Restore(const void* data, size_t size);

 private:
  void ReadPad();
  void MixFrame(int64_t first_sample, int64_t sample_frames);
  void KeepHighScores();
  void Present();
  retro_game_geometry Geometry() const;
  std::vector<uint8_t> State() const;
  bool Apply(const void* data, size_t size);

  FrontEnd front_end_;
  sys::DataFolders data_;
  timing::TimerQueue timers_;
  sys::SystemLocalClock clock_;
  timing::Random random_;
  CoreSound sound_;
  FrameClock frames_{kSampleRateHz};
  PadEdges pad_;
  std::unique_ptr<morvik::SettingsStore> scores_;
  std::unique_ptr<UnitSession> unit_;
  int scale_ = kDefaultScale;
  int max_scale_ = kMaxScale;  // for the skin's size
  bool can_dupe_ = false;
  bool painted_ = false;  // the picture in `pixels_` is the unit's of now
  std::vector<uint32_t> pixels_;
  std::vector<int16_t> audio_;  // the frame's sound
};

}  // namespace libretro
