#include "audio/sdl_audio.h"

#include <QLibrary>
#include <optional>

namespace platform {

namespace {

template <class Fn>
bool Resolve(QLibrary& library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(library.resolve(name));
  return fn != nullptr;
}

std::optional<SdlAudio> Load() {
  // The versioned name first (libSDL2-2.0.so.0, libSDL2-2.0.0.dylib), then the plain one
  // (SDL2.dll).
  static QLibrary library;
  library.setFileNameAndVersion("SDL2-2.0", 0);
  if (!library.load()) {
    library.setFileName("SDL2");
    if (!library.load()) return std::nullopt;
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
                   Resolve(library, "SDL_RWFromFile", sdl.RWFromFile) &&
                   Resolve(library, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) &&
                   Resolve(library, "SDL_FreeWAV", sdl.FreeWAV) &&
                   Resolve(library, "SDL_BuildAudioCVT", sdl.BuildAudioCVT) &&
                   Resolve(library, "SDL_ConvertAudio", sdl.ConvertAudio);
  if (!all) return std::nullopt;
  return sdl;
}

}  // namespace

const SdlAudio* Sdl() {
  static const std::optional<SdlAudio> sdl = Load();
  return sdl ? &*sdl : nullptr;
}

}  // namespace platform
