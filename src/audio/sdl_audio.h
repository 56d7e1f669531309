#pragma once
// The part of SDL the sound layer uses, loaded when the layer is first used rather than linked:
// a run that chooses no sound never maps SDL and the libraries it pulls in. Null when the
// library is not installed (the layer then opens no device and its samples play silently, and
// one line on stderr says so). Loading it also quietens SDL's and ALSA's own diagnostics.

#include <SDL.h>

#include <string>

namespace audio {

struct SdlAudio {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_ResetHint) ResetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
  decltype(&SDL_ConvertAudio) ConvertAudio;
};

// Loads the library on the first call; the same answer afterwards.
const SdlAudio* Sdl();

// The file name the next load tries in place of SDL's own (empty: SDL's own again), for
// FSOUND_SetSdlLibrary. Only while the sound layer has no device open.
void LoadSdlFrom(const std::string& file_name);

}  // namespace audio
