/*
 * Wraps the front end's environment callback in small typed calls for options, folders, messages
 * and picture settings. Announce works on the callback it is given, before any FrontEnd object is
 * needed, while the other methods go through the stored calls_ reference. Each of those copes with
 * a missing callback by returning a fallback or doing nothing, and Log falls back to stderr.
 */
#include "libretro/front_end.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "libretro/pad_bindings.h"
#include "system/integer.h"

namespace libretro {

namespace {

// How long a message stays on the front end's screen: 5 s of frames.
constexpr unsigned kMessageFrames = 5 * 60;

// Offers the picture size in the form the front end understands: option definitions from version 1
// on, plain variables otherwise. The tables are static so that their pointers stay valid after the
// call returns.
void AnnounceOptions(retro_environment_t environment) {
  unsigned version = 0;
  if (environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version) && version >= 1) {
    static retro_core_option_definition options[] = {
        {kScaleOption,
         "Picture size",
         "The unit's picture at the skin's size times this factor; the front end scales the "
         "rest.",
         {{"1", "1x"}, {"2", "2x"}, {"3", "3x"}, {"4", "4x"}, {nullptr, nullptr}},
         "2"},
        {nullptr, nullptr, nullptr, {{nullptr, nullptr}}, nullptr},
    };
    environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS, options);
    return;
  }
  // The older form: the first value listed is the default.
  static retro_variable variables[] = {
      {kScaleOption, "Picture size; 2|3|4|1"},
      {nullptr, nullptr},
  };
  environment(RETRO_ENVIRONMENT_SET_VARIABLES, variables);
}

void AnnounceInput(retro_environment_t environment) {
  static std::vector<retro_input_descriptor> descriptors = [] {
    std::vector<retro_input_descriptor> list;
    for (const PadBinding& binding : PadBindings()) {
      list.push_back({0, RETRO_DEVICE_JOYPAD, 0, binding.pad_id, binding.name});
    }
    // The entry with a null description ends the list, as the front end is given no length.
    list.push_back({0, 0, 0, 0, nullptr});
    return list;
  }();
  environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors.data());
}

}  // namespace

void FrontEnd::Announce(retro_environment_t environment) {
  bool no_game = true;
  environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
  AnnounceOptions(environment);
  AnnounceInput(environment);
}

std::string FrontEnd::Folder(unsigned command) const {
  const char* folder = nullptr;
  // A missing callback, a refused command and a null folder all give an empty string.
  if (!calls_.environment || !calls_.environment(command, &folder) || !folder) return {};
  return folder;
}

void FrontEnd::Log(const std::string& text, retro_log_level level) const {
  retro_log_callback log{};
  if (calls_.environment && calls_.environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log) &&
      log.log) {
    // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    log.log(level, "[morvik] %s\n", text.c_str());
  } else {
    std::fprintf(stderr, "[morvik] %s\n", text.c_str());
  }
}

void FrontEnd::Message(const std::string& text, retro_log_level level) const {
  // Logging comes first, so the line is kept even when there is no callback to show it on screen.
  Log(text, level);
  if (!calls_.environment) return;
  const retro_message message{text.c_str(), kMessageFrames};
  calls_.environment(RETRO_ENVIRONMENT_SET_MESSAGE, const_cast<retro_message*>(&message));
}

int FrontEnd::Scale() const {
  retro_variable variable{kScaleOption, nullptr};
  if (!calls_.environment || !calls_.environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) ||
      !variable.value) {
    return kDefaultScale;
  }
  const std::optional<int> scale = sys::ParseInteger(variable.value);
  // A value of "3" gives 3, while "9" or text that is not a number gives the default of 2.
  return scale && *scale >= 1 && *scale <= kMaxScale ? *scale : kDefaultScale;
}

bool FrontEnd::OptionsChanged() const {
  bool changed = false;
  // The flag counts only if the call succeeds as well, so a front end that does not know the
  // command reads as unchanged.
  return calls_.environment &&
         calls_.environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &changed) && changed;
}

bool FrontEnd::SetPixelFormat() const {
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  return calls_.environment && calls_.environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format);
}

bool FrontEnd::CanDupe() const {
  bool can = false;
  return calls_.environment && calls_.environment(RETRO_ENVIRONMENT_GET_CAN_DUPE, &can) && can;
}

void FrontEnd::SetGeometry(const retro_game_geometry& geometry) const {
  if (calls_.environment) {
    calls_.environment(RETRO_ENVIRONMENT_SET_GEOMETRY, const_cast<retro_game_geometry*>(&geometry));
  }
}

}  // namespace libretro
