// The sound switch and the six sample slots. The choice is stored before the library is touched,
// so that even a run that fails to start sound leaves the choice behind; only a missing first
// sample is treated as a broken installation.

#include "sound/sound.h"

#include "settings/settings_store.h"

namespace morvik {

namespace {

constexpr const char* kSoundFolderMessage =
    "Sound folder unproperly installed. Please reinstall the game.";

audio::FSOUND_SAMPLE* Load(const sys::DataFolders& data, const char* file_name) {
  return audio::FSOUND_Sample_Load(audio::FSOUND_FREE, data.Find(file_name).c_str(),
                                   audio::FSOUND_2D, 0, 0);
}

}  // namespace

bool Sound::Snd_Init(const std::string& entry_text, SettingsStore& settings) {
  int output = 0;
  if (entry_text == "Microsoft DirectSound") {
    settings.WriteInteger("SoundMode", 0);
    Snd_Enabled = true;
    output = audio::FSOUND_OUTPUT_DEFAULT;
  } else if (entry_text == "Windows MultiMedia") {
    settings.WriteInteger("SoundMode", 1);
    Snd_Enabled = true;
    output = audio::FSOUND_OUTPUT_ALSA;
  } else if (entry_text == "(no sound)") {
    settings.WriteInteger("SoundMode", 2);
    Snd_Enabled = false;
  } else {
    // Not one of the list's entries: nothing to store, and no sound.
    Snd_Enabled = false;
  }
  // The library is started at most once a run, so a second Play cannot load the samples again.
  if (!Snd_Enabled || started_) return true;
  started_ = true;

  audio::FSOUND_Init(22050, 64, 0);
  audio::FSOUND_SetOutput(output);
  Snd_Gameover = Load(data_, "Sound/Gameover.wav");
  Snd_Miss = Load(data_, "Sound/Miss.wav");
  Snd_Point = Load(data_, "Sound/Point.wav");
  Snd_Start = Load(data_, "Sound/Start.wav");
  Snd_Move[1] = Load(data_, "Sound/Moveup.wav");
  Snd_Move[2] = Load(data_, "Sound/Movedown.wav");
  if (Snd_Gameover) return true;

  desktop_.MessageBox(kSoundFolderMessage, sys::MessageIcon::kError);
  settings.WriteInteger("SoundMode", -1);
  settings.WriteBool("SplashScreen", true);
  desktop_.EndProgram();
  return false;
}

void Sound::Snd_Play(audio::FSOUND_SAMPLE* sample) {
  if (Snd_Enabled) audio::FSOUND_PlaySound(0, sample);
}

void Sound::Snd_Silence() {
  if (Snd_Enabled) audio::FSOUND_StopSound(audio::FSOUND_ALL);
}

void Sound::Snd_Pause(bool paused) {
  if (Snd_Enabled) audio::FSOUND_SetPaused(audio::FSOUND_ALL, paused);
}

void Sound::Snd_Close() {
  for (audio::FSOUND_SAMPLE** slot :
       {&Snd_Gameover, &Snd_Miss, &Snd_Point, &Snd_Start, &Snd_Move[1], &Snd_Move[2]}) {
    audio::FSOUND_Sample_Free(*slot);
    *slot = nullptr;
  }
  audio::FSOUND_Close();
}

}  // namespace morvik
