#pragma once
// The unit's six sounds: the sound switch, the sample slots and the four operations around them.
// Snd_Init runs once, from the start window's Play; the game calls Snd_Play on its events; the
// main window's closing runs Snd_Close.

#include <array>
#include <string>

#include "audio/fsound.h"
#include "system/data_folders.h"
#include "system/desktop.h"

namespace morvik {

class SettingsStore;

class Sound {
 public:
  // The samples are looked up in `data`, which must outlive the sound.
  Sound(sys::DesktopServices& desktop, const sys::DataFolders& data)
      : desktop_(desktop), data_(data) {}

  bool Snd_Enabled = false;
  audio::FSOUND_SAMPLE* Snd_Gameover = nullptr;
  audio::FSOUND_SAMPLE* Snd_Miss = nullptr;
  audio::FSOUND_SAMPLE* Snd_Point = nullptr;
  audio::FSOUND_SAMPLE* Snd_Start = nullptr;
  // Indexed by the game's row phase: 1 Moveup, 2 Movedown (0 is unused).
  std::array<audio::FSOUND_SAMPLE*, 3> Snd_Move{};

  // Stores the choice, starts the library and loads the samples. Returns false when the samples
  // could not be loaded: the program has then been told to end and the caller must stop.
  bool Snd_Init(const std::string& entry_text, SettingsStore& settings);
  void Snd_Play(audio::FSOUND_SAMPLE* sample);
  void Snd_Silence();
  // Holds whatever sounds where it is, or lets it go on from there.
  void Snd_Pause(bool paused);
  void Snd_Close();

 private:
  sys::DesktopServices& desktop_;
  const sys::DataFolders& data_;
  bool started_ = false;  // the library was started and the samples loaded
};

}  // namespace morvik
