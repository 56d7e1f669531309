#pragma once
// A small libretro front end for the tests: it loads the built core with dlopen, answers the
// core's environment calls (folders, options, messages, log), and runs it frame by frame with
// the pad buttons a script holds, keeping each frame's picture and sound. The libretro API's
// callbacks carry no context, so one host is live at a time.

#include <QImage>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <libretro.h>

namespace libretro::test {

class RetroHost {
 public:
  // Loads the core's library and looks up its entry points; Loaded() says whether it worked.
  explicit RetroHost(const std::string& core_path);
  ~RetroHost();
  RetroHost(const RetroHost&) = delete;
  RetroHost& operator=(const RetroHost&) = delete;

  bool Loaded() const { return library_ != nullptr; }
  std::string LoadError() const { return load_error_; }

  // The front end's folders; empty ones are not given to the core.
  std::string system_folder;
  std::string save_folder;
  // The value of the scale option; empty gives the core no value.
  std::string scale = "2";
  // The core options interface the host claims (0: only the old variables).
  unsigned options_version = 1;
  bool can_dupe = false;

  // Hands the core the environment (retro_set_environment), where it tells what it needs and
  // offers; Start does it first when it has not been done.
  void Connect();
  // retro_init, then retro_load_game with no content.
  bool Start();
  // retro_unload_game and retro_deinit.
  void Stop();

  // Runs one frame with these pad buttons (RETRO_DEVICE_ID_JOYPAD_*) held.
  void RunFrame(const std::set<unsigned>& held = {});
  void RunFrames(int count, const std::set<unsigned>& held = {});
  // Changes the scale option as a user would in the menu.
  void ChangeScale(const std::string& value);

  // The last picture handed over (a null frame keeps the one before), as RGB32.
  QImage Picture() const { return picture_; }
  // Pictures handed over and null frames, since the host started.
  int pictures_given = 0;
  int frames_duplicated = 0;
  // Every sound frame (interleaved stereo) since the host started.
  const std::vector<int16_t>& Sound() const { return sound_; }
  std::vector<std::string> messages;  // RETRO_ENVIRONMENT_SET_MESSAGE
  std::vector<std::string> log;       // the log interface, with its level: "error: ..."
  std::vector<std::pair<unsigned, std::string>> descriptors;  // pad button and its name
  std::map<std::string, std::string> option_defaults;         // option and its default value
  bool no_game_supported = false;
  retro_system_av_info av_info{};
  retro_game_geometry geometry{};  // the last SET_GEOMETRY

  // The core's save states.
  std::vector<uint8_t> SaveState() const;
  bool LoadState(const std::vector<uint8_t>& state) const;

  template <class F>
  F Symbol(const char* name) const {
    return reinterpret_cast<F>(Lookup(name));
  }

 private:
  void* Lookup(const char* name) const;
  static bool Environment(unsigned command, void* data);
  static void Video(const void* data, unsigned width, unsigned height, size_t pitch);
  static size_t AudioBatch(const int16_t* data, size_t frames);
  static void Log(retro_log_level level, const char* format, ...);
  static void Poll() {}
  static int16_t Input(unsigned port, unsigned device, unsigned index, unsigned id);

  void* library_ = nullptr;
  std::string load_error_;
  bool connected_ = false;
  bool started_ = false;
  bool options_changed_ = false;
  std::set<unsigned> held_;
  QImage picture_;
  std::vector<int16_t> sound_;
};

}  // namespace libretro::test
