// Program start, the main window's creation and first activation, and its closing.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/picture_reader.h"
#include "program/program_fixture.h"
#include "support/sound_calls.h"
#include "windows/splash_form.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

using ProgramTest = test::ProgramFixture;

TEST_F(ProgramTest, AFirstRunStoresTheFiveKeysAndNothingElseUntilPlay) {
  Start();
  EXPECT_EQ(env.desktop.title, "Morvik (Dravo, Quenta) Simulator ");
  const std::pair<const char*, const char*> expected[] = {
      {"Key1", "2"},
      {"Key2", "3"},
      {"Key3", "4"},
      {"Key4", "39"},
      {"Key5", "40"},
      {"FullscreenMode", "<missing>"},
      {"HiScore1", "<missing>"},
      {"HiScore2", "<missing>"},
      {"SoundMode", "<missing>"},
      {"SplashScreen", "<missing>"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(env.StoredText(name), text) << name;
  EXPECT_TRUE(Form1().Vid_Fullscreen);
  EXPECT_TRUE(Form1().pm_10_fullscreen.checked);
  EXPECT_EQ(Form1().unit.Gam_HiScore1, 0);
  EXPECT_EQ(Form1().unit.Gam_HiScore2, 0);
  EXPECT_TRUE(Form1().double_buffered);
}

TEST_F(ProgramTest, UntilPlayTheMainWindowLiesOffScreenWithNoTimerRunning) {
  env.desktop.screen = {800, 600};
  Start();
  EXPECT_EQ(Form1().Left(), -800);
  EXPECT_EQ(Form1().Top(), -600);
  EXPECT_LE(Form1().Left() + Form1().ClientWidth(), 0);
  for (const timing::Timer* timer :
       {&Form1().unit.Timer_Clock, &Form1().unit.Timer_Alarm, &Form1().unit.Timer_Date,
        &Form1().unit.Timer_Game_Start, &Form1().unit.Timer_Game, &Form1().unit.Timer_Miss,
        &Form1().unit.Timer_Game_Over, &Form1().unit.Timer_Point}) {
    EXPECT_FALSE(timer->Enabled()) << timer->Name();
  }
  EXPECT_TRUE(Splash().Visible());
}

// The other windows are made after the main window's creation has run: the key settings lists
// already show the keys it loaded, and each window knows the main window's pointer to it.
TEST_F(ProgramTest, TheMainWindowIsCreatedBeforeTheOthers) {
  Start({{"Key2", "44"}});
  EXPECT_EQ(program->KeysForm().cb_2.Text(), "<SPACEBAR>");
  EXPECT_EQ(Form1().AboutForm, &program->AboutForm());
  EXPECT_EQ(Form1().KeysForm, &program->KeysForm());
  EXPECT_EQ(Form1().ManualForm, &program->ManualForm());
  EXPECT_EQ(Form1().SplashForm, &Splash());
}

TEST_F(ProgramTest, OnlyTheFirstActivationShowsTheStartWindow) {
  Start();
  Splash().Hide();
  Form1().Activate();
  EXPECT_TRUE(Splash().Visible());
  EXPECT_FALSE(Form1().Splash_Pending);
  Splash().Hide();
  Form1().Activate();
  EXPECT_FALSE(Splash().Visible());
}

TEST_F(ProgramTest, ASkippedStartWindowIsNotShownByTheFirstActivation) {
  Start({{"SoundMode", "2"}, {"SplashScreen", "0"}});
  EXPECT_FALSE(Form1().Splash_Pending);
  Form1().Activate();
  EXPECT_FALSE(Splash().Visible());
}

// Whatever output was chosen, closing frees the six sample slots in their order and then closes
// the library; the store is released after the sound.
TEST_F(ProgramTest, ClosingReleasesTheSixSamplesAndTheLibraryForEveryOutput) {
  for (const char* mode : {"0", "1", "2"}) {
    Start({{"SoundMode", mode}, {"SplashScreen", "0"}});
    ASSERT_FALSE(Splash().Visible()) << "mode=" << mode;
    // What each load returned (what follows " -> ": the sample's name, or "null"), in load order.
    std::vector<std::string> loaded;
    for (const std::string& call : test::SoundCalls()) {
      if (call.starts_with("FSOUND_Sample_Load("))
        loaded.push_back(call.substr(call.rfind(" -> ") + 4));
    }
    if (std::string(mode) == "2") {
      EXPECT_TRUE(test::SoundCalls().empty()) << "no sound, yet the library was called";
      loaded.assign(6, "null");
    }
    ASSERT_EQ(loaded.size(), 6u) << "mode=" << mode;
    test::ClearSoundCalls();
    Form1().Close();
    const std::vector<std::string>& calls = test::SoundCalls();
    ASSERT_EQ(calls.size(), 7u) << "mode=" << mode;
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(calls[i], "FSOUND_Sample_Free(" + loaded[i] + ")") << "mode=" << mode;
    }
    EXPECT_EQ(calls[6], "FSOUND_Close()") << "mode=" << mode;
    EXPECT_EQ(Form1().Settings, nullptr) << "mode=" << mode;
    EXPECT_FALSE(Form1().Visible()) << "mode=" << mode;
    Stop();
  }
}

// A portable folder that lost its Config.ini: the user is told once, and the sounds beside the
// executable still load when the skipped start window starts them, so what was stored stays.
TEST_F(ProgramTest, APortableFolderWithoutConfigTellsOnceAndKeepsTheStore) {
  QTemporaryDir root;
  const std::string dir = root.path().toStdString() + "/Morvik/";
  fs::create_directories(dir);
  fs::copy(test::SourceDir() + "/data/Sound", dir + "Sound", fs::copy_options::recursive);
  // No other data folder holds anything.
  qunsetenv("MORVIK_DATA_DIR");
  qputenv("XDG_DATA_HOME", (root.path() + "/home").toUtf8());
  qputenv("XDG_DATA_DIRS", (root.path() + "/share").toUtf8());
  env.Store("SoundMode", "0");
  env.Store("SplashScreen", "0");
  env.host.data = sys::DataFolders::FromEnvironment(dir);
  program = std::make_unique<Program>(env.host);
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("XDG_DATA_DIRS");

  EXPECT_EQ(env.desktop.calls,
            (std::vector<std::string>{
                "Error:Configuration file (Config.ini) not found. Please reinstall the game.",
                "EndProgram"}));
  EXPECT_EQ(env.StoredText("SoundMode"), "0");
  EXPECT_EQ(env.StoredText("SplashScreen"), "0");
}

}  // namespace
}  // namespace morvik
