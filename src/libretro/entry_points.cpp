// The libretro API: the functions a front end looks up in the core, each handing on to the one
// RetroCore of the loaded unit. The API is a set of free functions over one core per library,
// so the callbacks and the core live here and nowhere else.

#include <dlfcn.h>
#include <libretro.h>

#include <filesystem>
#include <memory>
#include <string>

#include "libretro/retro_core.h"

namespace {

libretro::FrontEndCalls calls;
std::unique_ptr<libretro::RetroCore> core;

// The folder the core's library was loaded from: the installed share/morvik is found from it.
std::string CoreFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&CoreFolder), &info) == 0 || !info.dli_fname) return {};
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

}  // namespace

extern "C" {

RETRO_API unsigned retro_api_version() { return RETRO_API_VERSION; }

RETRO_API void retro_set_environment(retro_environment_t environment) {
  calls.environment = environment;
  libretro::FrontEnd::Announce(environment);
}
RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) { calls.video = video; }
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t batch) {
  calls.audio_batch = batch;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) { calls.input_poll = poll; }
RETRO_API void retro_set_input_state(retro_input_state_t state) { calls.input_state = state; }

RETRO_API void retro_init() {}
RETRO_API void retro_deinit() { core.reset(); }

RETRO_API void retro_get_system_info(retro_system_info* info) {
  *info = {};
  info->library_name = "Morvik";
  info->library_version = MORVIK_VERSION;
  info->valid_extensions = "";
  info->need_fullpath = false;
  info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
  *info = core ? core->AvInfo() : retro_system_av_info{};
}

RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API bool retro_load_game(const retro_game_info*) {
  const libretro::FrontEnd front_end(calls);
  core = std::make_unique<libretro::RetroCore>(
      calls,
      libretro::CoreDataFolders(front_end.SystemFolder(), CoreFolder(), MORVIK_CORE_TO_DATA));
  if (!core->Load()) {
    core.reset();
    return false;
  }
  return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }
RETRO_API void retro_unload_game() { core.reset(); }
RETRO_API void retro_reset() {
  if (core) retro_load_game(nullptr);
}
RETRO_API void retro_run() {
  if (core) core->Run();
}
RETRO_API unsigned retro_get_region() { return RETRO_REGION_NTSC; }

RETRO_API size_t retro_serialize_size() { return core ? core->StateSize() : 0; }
RETRO_API bool retro_serialize(void* data, size_t size) { return core && core->Save(data, size); }
RETRO_API bool retro_unserialize(const void* data, size_t size) {
  return core && core->Restore(data, size);
}

RETRO_API void retro_cheat_reset() {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

// The high scores are kept in the save folder's file, written when they change, so the front
// end's own save memory is not used.
RETRO_API void* retro_get_memory_data(unsigned) { return nullptr; }
RETRO_API size_t retro_get_memory_size(unsigned) { return 0; }

}  // extern "C"
