/*
 * Drives Sound from Snd_Init through Snd_Play and Snd_Silence to Snd_Close on real WAV files in a
 * temporary folder, and at the end through the main window. Results are seen from two sides: the
 * record of FSOUND calls shows what was asked of the library and in which order, and DiskOutput
 * gives back the samples that were played, to be counted and measured. The library and the record
 * are shared by the whole process, so the fixture resets both, and a test clears the record again
 * before the calls it wants to see alone.
 */
#include "sound/sound.h"
#include "support/sound_calls.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "audio/fsound.h"
#include "settings/settings_store.h"
#include "shell/tform1.h"
#include "support/audio_fixture.h"
#include "support/test_env.h"

namespace morvik {
namespace {

using test::Analyse;
using test::DiskOutput;
using test::Sounding;

// Compared letter for letter with what the desktop was asked to show, so the wording must match
// the program's exactly.
constexpr const char* kMessage =
    "Error:Sound folder unproperly installed. Please reinstall the game.";
constexpr int kStartFrames = 10 * 22050;  // long enough that it still sounds when it is stopped

// A program folder holding Sound/ with six tones of their own levels, made the current
// directory as the program's would be.
class SoundTest : public ::testing::Test {
 protected:
  // The library is closed before the record is cleared, because closing is itself recorded. The
  // old directory is saved before the change, so that TearDown can go back.
  void SetUp() override {
    audio::FSOUND_Close();
    test::ClearSoundCalls();
    previous_dir_ = std::filesystem::current_path();
    MakeFolder();
    std::filesystem::current_path(dir_.path().toStdString());
  }
  // An empty library name undoes the one set by the test without SDL. The directory is left before
  // dir_ is destroyed, since QTemporaryDir then deletes the folder.
  void TearDown() override {
    audio::FSOUND_Close();
    audio::FSOUND_SetSdlLibrary("");
    std::filesystem::current_path(previous_dir_);
  }

  // May be called again on a damaged folder: create_directory accepts one that already exists, and
  // the six files are written anew.
  void MakeFolder() const {
    std::filesystem::create_directory(Folder());
    for (const auto& [file, frames, level] : kTones) {
      test::WriteToneWav(Folder() + file, frames, level);
    }
  }
  std::string Folder() const { return dir_.path().toStdString() + "/Sound/"; }
  const std::vector<std::string>& Calls() const { return test::SoundCalls(); }

  struct ToneFile {
    const char* file;
    int frames;
    int16_t level;
  };
  // Each file has a level of its own, so the peak of the output tells which sample was played:
  // 6000 can only be Movedown.
  static constexpr ToneFile kTones[] = {
      {"Gameover.wav", 2000, 1000},      {"Miss.wav", 2000, 2000},  {"Point.wav", 2000, 3000},
      {"Start.wav", kStartFrames, 4000}, {"Moveup.wav", 500, 5000}, {"Movedown.wav", 500, 6000},
  };

  // No data folders: the names are taken as written, relative to the current directory.
  const sys::DataFolders names_as_written_{};
  test::TestEnv env;
  SettingsStore settings;
  // Declared after env and names_as_written_, which its constructor takes.
  Sound sound{env.desktop, names_as_written_};
  QTemporaryDir dir_;
  std::filesystem::path previous_dir_;
};

// The loads in slot order: Gameover, Miss, Point, Start, Move[1], Move[2]. The record prints the
// flags in decimal, so 8192 is 0x2000.
const std::vector<std::string> kLoads = {
    "FSOUND_Sample_Load(-1,Sound/Gameover.wav,8192,0,0) -> Sound/Gameover.wav",
    "FSOUND_Sample_Load(-1,Sound/Miss.wav,8192,0,0) -> Sound/Miss.wav",
    "FSOUND_Sample_Load(-1,Sound/Point.wav,8192,0,0) -> Sound/Point.wav",
    "FSOUND_Sample_Load(-1,Sound/Start.wav,8192,0,0) -> Sound/Start.wav",
    "FSOUND_Sample_Load(-1,Sound/Moveup.wav,8192,0,0) -> Sound/Moveup.wav",
    "FSOUND_Sample_Load(-1,Sound/Movedown.wav,8192,0,0) -> Sound/Movedown.wav",
};

TEST_F(SoundTest, EachOutputIsStoredStartedAndLoadsTheSixInSlotOrder) {
  struct Case {
    const char* entry;
    const char* stored;
    const char* output_call;
  };
  // The stored number is not the library's output number: DirectSound is stored as 0 but selected
  // with 2, while MultiMedia is 1 in both.
  for (const Case& c : {Case{"Microsoft DirectSound", "0", "FSOUND_SetOutput(2)"},
                        Case{"Windows MultiMedia", "1", "FSOUND_SetOutput(1)"}}) {
    DiskOutput output;
    test::ClearSoundCalls();
    Sound fresh{env.desktop, names_as_written_};
    ASSERT_TRUE(fresh.Snd_Init(c.entry, settings)) << "entry=" << c.entry;
    EXPECT_TRUE(fresh.Snd_Enabled);
    EXPECT_EQ(env.StoredText("SoundMode"), c.stored) << "entry=" << c.entry;
    std::vector<std::string> expected = {"FSOUND_Init(22050,64,0)", c.output_call};
    expected.insert(expected.end(), kLoads.begin(), kLoads.end());
    // Comparing the whole record also catches an extra call or a changed order: start, choose the
    // output, then load.
    EXPECT_EQ(Calls(), expected) << "entry=" << c.entry;
    for (audio::FSOUND_SAMPLE* slot : {fresh.Snd_Gameover, fresh.Snd_Miss, fresh.Snd_Point,
                                       fresh.Snd_Start, fresh.Snd_Move[1], fresh.Snd_Move[2]}) {
      EXPECT_NE(slot, nullptr) << "entry=" << c.entry;
    }
    fresh.Snd_Close();
  }
  EXPECT_TRUE(env.desktop.calls.empty());
}

TEST_F(SoundTest, ClosingFreesTheSixInSlotOrderThenClosesTheLibrary) {
  DiskOutput output;
  ASSERT_TRUE(sound.Snd_Init("Microsoft DirectSound", settings));
  // Drops the calls made by Snd_Init, so that what follows is the work of Snd_Close alone.
  test::ClearSoundCalls();
  sound.Snd_Close();
  const std::vector<std::string> expected = {
      "FSOUND_Sample_Free(Sound/Gameover.wav)",
      "FSOUND_Sample_Free(Sound/Miss.wav)",
      "FSOUND_Sample_Free(Sound/Point.wav)",
      "FSOUND_Sample_Free(Sound/Start.wav)",
      "FSOUND_Sample_Free(Sound/Moveup.wav)",
      "FSOUND_Sample_Free(Sound/Movedown.wav)",
      "FSOUND_Close()",
  };
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(sound.Snd_Gameover, nullptr);
  EXPECT_EQ(sound.Snd_Move[2], nullptr);
  // The slots are empty now: a late play or a second close releases nothing twice.
  sound.Snd_Play(sound.Snd_Start);
  // The empty slot is handed on to the library as null.
  EXPECT_EQ(Calls().back(), "FSOUND_PlaySound(0,null)");
}

TEST_F(SoundTest, WithNoSoundTheLibraryIsUntouchedUntilClosing) {
  ASSERT_TRUE(sound.Snd_Init("(no sound)", settings));
  EXPECT_FALSE(sound.Snd_Enabled);
  EXPECT_EQ(env.StoredText("SoundMode"), "2");
  sound.Snd_Play(sound.Snd_Start);
  sound.Snd_Silence();
  EXPECT_TRUE(Calls().empty());
  sound.Snd_Close();
  // Closing does not depend on the chosen output: the six slots are still freed, here as null, and
  // the library is still closed.
  std::vector<std::string> expected(6, "FSOUND_Sample_Free(null)");
  expected.push_back("FSOUND_Close()");
  EXPECT_EQ(Calls(), expected);
}

TEST_F(SoundTest, WithSoundOffNothingReachesTheDevice) {
  DiskOutput output;
  // The library is started and a sample loaded directly, because "(no sound)" fills no slots. With
  // a working output and a valid sample, the silence below can only come from Snd_Play.
  audio::FSOUND_Init(22050, 64, 0);
  audio::FSOUND_SAMPLE* tone = audio::FSOUND_Sample_Load(-1, "Sound/Miss.wav", 0x2000, 0, 0);
  ASSERT_NE(tone, nullptr);
  ASSERT_TRUE(sound.Snd_Init("(no sound)", settings));
  sound.Snd_Play(tone);
  EXPECT_EQ(Analyse(output.PlayedOut()).count, 0);
  audio::FSOUND_Sample_Free(tone);
}

TEST_F(SoundTest, PlayedSamplesSoundAndSilenceStopsThem) {
  DiskOutput output;
  ASSERT_TRUE(sound.Snd_Init("Microsoft DirectSound", settings));
  sound.Snd_Play(sound.Snd_Move[2]);
  Sounding s = Analyse(output.PlayedOut());
  // Movedown is 500 frames at level 6000, so count and peak together show that it was played once
  // and in full.
  EXPECT_EQ(s.count, 500);
  EXPECT_EQ(s.peak, 6000) << "Movedown is the tone played";

  // The output was closed to read it; opened again, the samples play on as they were.
  audio::FSOUND_Init(22050, 64, 0);
  sound.Snd_Play(sound.Snd_Start);
  sound.Snd_Silence();
  EXPECT_EQ(Calls().back(), "FSOUND_StopSound(-3)");
  s = Analyse(output.PlayedOut());
  // Start has 220500 frames. The limit of 110250 allows for what sounded before the stop, yet
  // fails if the tone ran to its end.
  EXPECT_LT(s.count, kStartFrames / 2) << "Start went on after the silence";
}

// Only a bad Gameover.wav or a missing folder ends the program, as the next test shows. For these
// files Snd_Init still succeeds, the one slot stays null and playing it is silent.
TEST_F(SoundTest, AnotherSampleMissingOrDamagedLeavesItsSlotEmptyAndSaysNothing) {
  struct Case {
    const char* file;
    bool is_text;  // present, but not a WAV file
  };
  for (const Case& c : {Case{"Moveup.wav", false}, Case{"Miss.wav", true}}) {
    DiskOutput output;
    std::filesystem::remove(Folder() + c.file);
    if (c.is_text) test::WriteTextFile(Folder() + c.file, "not a sound\n");
    Sound fresh{env.desktop, names_as_written_};
    ASSERT_TRUE(fresh.Snd_Init("Windows MultiMedia", settings)) << "file=" << c.file;
    EXPECT_EQ(c.is_text ? fresh.Snd_Miss : fresh.Snd_Move[1], nullptr) << "file=" << c.file;
    EXPECT_NE(fresh.Snd_Gameover, nullptr);
    EXPECT_NE(fresh.Snd_Move[2], nullptr);
    EXPECT_TRUE(env.desktop.calls.empty()) << "file=" << c.file;
    EXPECT_EQ(env.StoredText("SoundMode"), "1");

    fresh.Snd_Play(c.is_text ? fresh.Snd_Miss : fresh.Snd_Move[1]);
    EXPECT_EQ(Analyse(output.PlayedOut()).count, 0) << "file=" << c.file;
    fresh.Snd_Close();
    // Makes the folder whole for the next row. One length and level serve for either file, since
    // only slots and silence are checked here.
    test::WriteToneWav(Folder() + c.file, 2000, 2000);
  }
}

// A Gameover.wav that is present but unreadable counts as broken, just like a missing one.
// Snd_Init then returns false, shows the message before ending the program, stores -1 as the sound
// mode and turns the splash screen back on.
TEST_F(SoundTest, ABrokenSoundFolderIsReportedAndTheProgramEnds) {
  enum class Damage { kGameoverMissing, kGameoverIsText, kNoFolder };
  for (Damage damage : {Damage::kGameoverMissing, Damage::kGameoverIsText, Damage::kNoFolder}) {
    const int row = static_cast<int>(damage);
    test::TestEnv fresh_env;
    SettingsStore store;
    // Written as off, so the "1" found afterwards must come from Snd_Init.
    store.WriteBool("SplashScreen", false);
    if (damage == Damage::kNoFolder) {
      std::filesystem::remove_all(Folder());
    } else {
      std::filesystem::remove(Folder() + "Gameover.wav");
      if (damage == Damage::kGameoverIsText) {
        test::WriteTextFile(Folder() + "Gameover.wav", "Gameover\n");
      }
    }
    Sound fresh{fresh_env.desktop, names_as_written_};
    EXPECT_FALSE(fresh.Snd_Init("Microsoft DirectSound", store)) << "damage=" << row;
    const std::vector<std::string> shown = {kMessage, "EndProgram"};
    EXPECT_EQ(fresh_env.desktop.calls, shown) << "damage=" << row;
    EXPECT_EQ(fresh_env.StoredText("SoundMode"), "-1") << "damage=" << row;
    EXPECT_EQ(fresh_env.StoredText("SplashScreen"), "1") << "damage=" << row;
    fresh.Snd_Close();
    MakeFolder();  // whole again for the next row
  }
}

// A machine without the SDL library: starting sound is not the broken installation a missing
// sound folder is. The six samples load, a play is silent, the choice stays stored as made and
// nothing is reported.
TEST_F(SoundTest, WithoutTheSoundLibraryTheSamplesLoadAndPlaySilently) {
  // Must come before Snd_Init, which starts the library.
  audio::FSOUND_SetSdlLibrary("libmorvik-no-such-library.so");
  // Stays "0" to the end, whereas the broken-folder path would have set it to 1.
  settings.WriteBool("SplashScreen", false);
  ASSERT_TRUE(sound.Snd_Init("Microsoft DirectSound", settings));
  std::vector<std::string> expected = {"FSOUND_Init(22050,64,0)", "FSOUND_SetOutput(2)"};
  expected.insert(expected.end(), kLoads.begin(), kLoads.end());
  EXPECT_EQ(Calls(), expected);
  // An empty driver name means that no device is open.
  EXPECT_EQ(audio::FSOUND_Device().driver, "");
  sound.Snd_Play(sound.Snd_Point);
  EXPECT_EQ(audio::FSOUND_PlaySound(0, sound.Snd_Miss), -1) << "nothing to play on";
  sound.Snd_Silence();
  EXPECT_TRUE(env.desktop.calls.empty());
  EXPECT_EQ(env.StoredText("SoundMode"), "0");
  EXPECT_EQ(env.StoredText("SplashScreen"), "0");
  sound.Snd_Close();
}

TEST_F(SoundTest, TheMainWindowFindsTheSamplesInItsDataFolderWhateverTheCurrentDirectory) {
  // From here the relative name Sound/Gameover.wav no longer leads to the test's files, so they
  // can only be found through the data folder.
  std::filesystem::current_path("/");
  env.host.data = sys::DataFolders::Single(dir_.path().toStdString());
  TForm1 form(env.host);
  // Supplied by hand because FormCreate is not run here; Snd_Init stores the chosen mode in it.
  form.Settings = std::make_unique<SettingsStore>();
  ASSERT_TRUE(form.snd.Snd_Init("Microsoft DirectSound", *form.Settings));
  EXPECT_TRUE(env.desktop.calls.empty());
  EXPECT_EQ(env.StoredText("SoundMode"), "0");
  for (audio::FSOUND_SAMPLE* sample :
       {form.snd.Snd_Gameover, form.snd.Snd_Miss, form.snd.Snd_Point, form.snd.Snd_Start,
        form.snd.Snd_Move[1], form.snd.Snd_Move[2]}) {
    EXPECT_NE(sample, nullptr);
  }
  form.FormClose();
}

TEST_F(SoundTest, ClosingTheMainWindowReleasesSoundWhateverWasChosen) {
  env.host.data = sys::DataFolders::Single(dir_.path().toStdString());
  for (const char* entry : {"Microsoft DirectSound", "Windows MultiMedia", "(no sound)"}) {
    DiskOutput output;
    TForm1 form(env.host);
    form.Settings = std::make_unique<SettingsStore>();
    ASSERT_TRUE(form.snd.Snd_Init(entry, *form.Settings)) << "entry=" << entry;
    test::ClearSoundCalls();
    form.FormClose();
    // Six frees and one close, for "(no sound)" too.
    ASSERT_EQ(Calls().size(), 7u) << "entry=" << entry;
    // Tests only how the call begins, because its argument is a file name or null depending on the
    // entry.
    EXPECT_EQ(Calls().front().rfind("FSOUND_Sample_Free(", 0), 0u) << "entry=" << entry;
    EXPECT_EQ(Calls().back(), "FSOUND_Close()") << "entry=" << entry;
    EXPECT_EQ(form.Settings, nullptr) << "entry=" << entry;
    EXPECT_EQ(audio::FSOUND_Device().driver, "") << "entry=" << entry;
  }
}

}  // namespace
}  // namespace morvik
