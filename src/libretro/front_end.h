#pragma once
// What the libretro front end hands the core: its callbacks, and the few services built on them
// that the rest of the core uses (its folders, its message line and log, the core's options).

#include <libretro.h>

#include <string>

namespace libretro {

struct FrontEndCalls {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video = nullptr;
  retro_audio_sample_batch_t audio_batch = nullptr;
  retro_input_poll_t input_poll = nullptr;
  retro_input_state_t input_state = nullptr;
};

// The option that sets the picture's size: the skin's size times 1 to 4.
inline constexpr const char* kScaleOption = "morvik_scale";
inline constexpr int kDefaultScale = 2;
inline constexpr int kMaxScale = 4;

class FrontEnd {
 public:
  // The calls are read where they lie at each use: a front end may hand over new ones at any
  // time, also after the game is loaded (RetroArch does, for its own input and video layers).
  explicit FrontEnd(const FrontEndCalls& calls) : calls_(calls) {}

  // Tells the front end what the core needs and offers: play with no content, the options, the
  // pad's names. Called from retro_set_environment.
  static void Announce(retro_environment_t environment);

  // A folder of the front end's, "" when it has none.
  std::string SystemFolder() const { return Folder(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY); }
  std::string SaveFolder() const { return Folder(RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY); }

  // Shows a line on the front end's screen and writes it to its log (to stderr when it has none).
  void Message(const std::string& text, retro_log_level level) const;
  void Log(const std::string& text, retro_log_level level) const;

  // The scale factor the options hold now (the default when the front end has none).
  int Scale() const;
  bool OptionsChanged() const;
  bool SetPixelFormat() const;
  bool CanDupe() const;
  void SetGeometry(const retro_game_geometry& geometry) const;

  const FrontEndCalls& Calls() const { return calls_; }

 private:
  std::string Folder(unsigned command) const;
  const FrontEndCalls& calls_;
};

}  // namespace libretro
