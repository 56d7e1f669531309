#include "audio/sdl_audio.h"

#include <QLibrary>
#include <cstdio>
#include <optional>

namespace audio {

namespace {

template <class Fn>
bool Resolve(QLibrary& library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(library.resolve(name));
  return fn != nullptr;
}

// ALSA's error handler; the library is loaded, never linked, so its header is not needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// SDL and the ALSA library it drives print their own diagnostics to stderr, nine lines of them
// when there is no sound card; a missing device only means silence here, so both are kept
// quiet. ALSA's handler is set in the very library SDL opens (one copy per process), which
// stays loaded for that.
void SilenceLibraries(QLibrary& sdl) {
  using SetAllPriority = void (*)(SDL_LogPriority);
  SetAllPriority set_all_priority = nullptr;
  if (Resolve(sdl, "SDL_LogSetAllPriority", set_all_priority)) {
    set_all_priority(SDL_NUM_LOG_PRIORITIES);
  }
  static QLibrary alsa;
  alsa.setFileNameAndVersion("asound", 2);
  using SetHandler = int (*)(AlsaErrorHandler);
  SetHandler set_handler = nullptr;
  if (alsa.load() && Resolve(alsa, "snd_lib_error_set_handler", set_handler)) {
    set_handler(IgnoreAlsaError);
  }
}

// Which library the next call of Sdl() loads, and what it loaded.
struct Loaded {
  std::string file_name;  // empty: SDL's own
  bool done = false;
  std::optional<SdlAudio> sdl;
};

Loaded& Library() {
  static Loaded loaded;
  return loaded;
}

std::optional<SdlAudio> Load(const std::string& file_name) {
  // The versioned name first (libSDL2-2.0.so.0, libSDL2-2.0.0.dylib), then the plain one
  // (SDL2.dll). A library once loaded stays loaded for the run, whatever becomes of the object.
  QLibrary library;
  if (!file_name.empty()) {
    library.setFileName(QString::fromStdString(file_name));
    if (!library.load()) return std::nullopt;
  } else {
    library.setFileNameAndVersion("SDL2-2.0", 0);
    if (!library.load()) {
      library.setFileName("SDL2");
      if (!library.load()) {
        // The one line the sound layer ever prints: sound was asked for and cannot be had.
        std::fputs("morvik: no sound: the SDL 2 library (libSDL2-2.0.so.0) cannot be loaded\n",
                   stderr);
        return std::nullopt;
      }
    }
  }
  SdlAudio sdl{};
  const bool all = Resolve(library, "SDL_SetHint", sdl.SetHint) &&
                   Resolve(library, "SDL_ResetHint", sdl.ResetHint) &&
                   Resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
                   Resolve(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
                   Resolve(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
                   Resolve(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
                   Resolve(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
                   Resolve(library, "SDL_GetCurrentAudioDriver", sdl.GetCurrentAudioDriver) &&
                   Resolve(library, "SDL_BuildAudioCVT", sdl.BuildAudioCVT) &&
                   Resolve(library, "SDL_ConvertAudio", sdl.ConvertAudio);
  if (!all) return std::nullopt;
  SilenceLibraries(library);
  return sdl;
}

}  // namespace

const SdlAudio* Sdl() {
  Loaded& loaded = Library();
  if (!loaded.done) {
    loaded.sdl = Load(loaded.file_name);
    loaded.done = true;
  }
  return loaded.sdl ? &*loaded.sdl : nullptr;
}

void LoadSdlFrom(const std::string& file_name) { Library() = {file_name, false, std::nullopt}; }

}  // namespace audio
