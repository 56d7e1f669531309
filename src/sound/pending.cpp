// Placeholder definitions until this subsystem is built; each is replaced by the real one.

#include "sound/sound.h"

namespace morvik {

bool Sound::Snd_Init(const std::string&, SettingsStore&) { return true; }
void Sound::Snd_Play(platform::FSOUND_SAMPLE*) {}
void Sound::Snd_Silence() {}
void Sound::Snd_Close() {}

}  // namespace morvik
