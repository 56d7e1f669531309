/*
 * Drives a libretro core from the test's side: the constructor opens the library, and each later
 * step looks up a core entry point by name and calls it. The core answers through static
 * callbacks, which carry no context and so reach the host through the file-wide pointer. A run
 * goes Connect, Start, RunFrame, Stop, with Start connecting by itself when needed. Callbacks
 * store pictures, sound, messages and log lines in the host, where a test reads them between
 * frames.
 */
#include "retro_host.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace libretro::test {

namespace {

// The callbacks dereference this without a check, so it must point to a host before the core can
// call back.
RetroHost* live = nullptr;

const char* LevelName(retro_log_level level) {
  switch (level) {
    case RETRO_LOG_DEBUG:
      return "debug";
    case RETRO_LOG_INFO:
      return "info";
    case RETRO_LOG_WARN:
      return "warn";
    default:
      return "error";
  }
}

}  // namespace

// RTLD_NOW resolves the library's functions here, so a missing one shows up as a load error and
// not in the middle of a frame.
RetroHost::RetroHost(const std::string& core_path) {
  library_ = dlopen(core_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    load_error_ = dlerror();
    return;
  }
  live = this;
}

RetroHost::~RetroHost() {
  // Must come before dlclose, since it calls into the library.
  Stop();
  if (library_) dlclose(library_);
  // Another host may have become live since, and its pointer must stay.
  if (live == this) live = nullptr;
}

void* RetroHost::Lookup(const char* name) const {
  return library_ ? dlsym(library_, name) : nullptr;
}

void RetroHost::Connect() {
  live = this;
  Symbol<void (*)(retro_environment_t)>("retro_set_environment")(&Environment);
  connected_ = true;
}

bool RetroHost::Start() {
  if (!connected_) Connect();
  live = this;
  Symbol<void (*)()>("retro_init")();
  // Set before the load, so that Stop still shuts the core down when the load is refused.
  started_ = true;
  if (!Symbol<bool (*)(const retro_game_info*)>("retro_load_game")(nullptr)) return false;
  // The picture, sound and pad calls are handed over only now, after the load, as RetroArch
  // hands over its own layers of them: the core must take them where they lie when it uses
  // them.
  Symbol<void (*)(retro_video_refresh_t)>("retro_set_video_refresh")(&Video);
  Symbol<void (*)(retro_audio_sample_batch_t)>("retro_set_audio_sample_batch")(&AudioBatch);
  Symbol<void (*)(retro_input_poll_t)>("retro_set_input_poll")(&Poll);
  Symbol<void (*)(retro_input_state_t)>("retro_set_input_state")(&Input);
  Symbol<void (*)(retro_system_av_info*)>("retro_get_system_av_info")(&av_info);
  return true;
}

void RetroHost::Stop() {
  if (!started_) return;
  Symbol<void (*)()>("retro_unload_game")();
  Symbol<void (*)()>("retro_deinit")();
  started_ = false;
}

void RetroHost::RunFrame(const std::set<unsigned>& held) {
  live = this;
  held_ = held;
  Symbol<void (*)()>("retro_run")();
}

void RetroHost::RunFrames(int count, const std::set<unsigned>& held) {
  for (int i = 0; i < count; ++i) RunFrame(held);
}

void RetroHost::ChangeScale(const std::string& value) {
  scale = value;
  // Stays set until the core asks for it; the answer clears it, so a change is reported once.
  options_changed_ = true;
}

std::vector<uint8_t> RetroHost::SaveState() const {
  const size_t size = Symbol<size_t (*)()>("retro_serialize_size")();
  std::vector<uint8_t> state(size);
  // A size of zero or a refusal gives an empty vector.
  if (size == 0 || !Symbol<bool (*)(void*, size_t)>("retro_serialize")(state.data(), size)) {
    return {};
  }
  return state;
}

bool RetroHost::LoadState(const std::vector<uint8_t>& state) const {
  return Symbol<bool (*)(const void*, size_t)>("retro_unserialize")(state.data(), state.size());
}

bool RetroHost::Environment(unsigned command, void* data) {
  RetroHost& h = *live;
  switch (command) {
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
      h.no_game_supported = *static_cast<const bool*>(data);
      return true;
    case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
      *static_cast<unsigned*>(data) = h.options_version;
      return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS:
      // Version 0 refuses the structured list, leaving the core SET_VARIABLES to offer its
      // options.
      if (h.options_version < 1) return false;
      for (auto* o = static_cast<const retro_core_option_definition*>(data); o->key; ++o) {
        h.option_defaults[o->key] = o->default_value ? o->default_value : "";
      }
      return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
      for (auto* v = static_cast<const retro_variable*>(data); v->key; ++v) {
        // "Description; first|second|..." : the first value is the default.
        const std::string text = v->value;
        // In "Scale; 2|1|3" the "; " is at 5, so the value starts at 7, the bar is at 8 and "2" is
        // kept. With no bar, the rest of the text is taken.
        const size_t from = text.find("; ") + 2;
        h.option_defaults[v->key] = text.substr(from, text.find('|', from) - from);
      }
      return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
      auto* v = static_cast<retro_variable*>(data);
      if (h.scale.empty() || std::strcmp(v->key, "morvik_scale") != 0) return false;
      // The core gets a pointer into this string, good only until the scale is next changed.
      v->value = h.scale.c_str();
      return true;
    }
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
      *static_cast<bool*>(data) = h.options_changed_;
      h.options_changed_ = false;
      return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
      h.descriptors.clear();
      for (auto* d = static_cast<const retro_input_descriptor*>(data); d->description; ++d) {
        if (d->port == 0 && d->device == RETRO_DEVICE_JOYPAD) {
          h.descriptors.emplace_back(d->id, d->description);
        }
      }
      return true;
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
      if (h.system_folder.empty()) return false;
      *static_cast<const char**>(data) = h.system_folder.c_str();
      return true;
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
      if (h.save_folder.empty()) return false;
      *static_cast<const char**>(data) = h.save_folder.c_str();
      return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      // Video copies four bytes a pixel, so no other format is accepted.
      return *static_cast<const retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      static_cast<retro_log_callback*>(data)->log = &RetroHost::Log;
      return true;
    case RETRO_ENVIRONMENT_SET_MESSAGE:
      h.messages.emplace_back(static_cast<const retro_message*>(data)->msg);
      return true;
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
      *static_cast<bool*>(data) = h.can_dupe;
      return true;
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
      h.geometry = *static_cast<const retro_game_geometry*>(data);
      return true;
    default:
      return false;
  }
}

void RetroHost::Video(const void* data, unsigned width, unsigned height, size_t pitch) {
  RetroHost& h = *live;
  if (!data) {
    ++h.frames_duplicated;
    return;
  }
  ++h.pictures_given;
  QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  // Copied row by row because the pitch may exceed the row's pixels: at width 200 and pitch 1024,
  // 800 bytes are copied and 224 skipped.
  for (unsigned y = 0; y < height; ++y) {
    std::memcpy(picture.scanLine(static_cast<int>(y)),
                static_cast<const uint8_t*>(data) + y * pitch, width * sizeof(uint32_t));
  }
  h.picture_ = picture;
}

size_t RetroHost::AudioBatch(const int16_t* data, size_t frames) {
  // A frame is a left and a right sample, so 367 frames append 734 values.
  live->sound_.insert(live->sound_.end(), data, data + frames * 2);
  return frames;
}

void RetroHost::Log(retro_log_level level, const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  // Text beyond 2047 characters is cut off.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string line = std::string(LevelName(level)) + ": " + text;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  live->log.push_back(line);
}

int16_t RetroHost::Input(unsigned port, unsigned device, unsigned, unsigned id) {
  return port == 0 && device == RETRO_DEVICE_JOYPAD && live->held_.count(id) ? 1 : 0;
}

}  // namespace libretro::test
