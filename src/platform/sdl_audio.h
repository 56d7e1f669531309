#pragma once
// The part of SDL the sound layer uses, loaded when the layer is first used rather than linked:
// a run that chooses no sound never maps SDL and the libraries it pulls in. Null when the
// library is not installed (the layer then loads no sample and opens no device, and one line on
// stderr says so). Loading it also quietens SDL's and ALSA's own diagnostics.

#include <SDL.h>

namespace platform {

struct SdlAudio {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_ResetHint) ResetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver;
  decltype(&SDL_RWFromFile) RWFromFile;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
  decltype(&SDL_FreeWAV) FreeWAV;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
  decltype(&SDL_ConvertAudio) ConvertAudio;
};

// Loads the library on the first call; the same answer afterwards.
const SdlAudio* Sdl();

}  // namespace platform
