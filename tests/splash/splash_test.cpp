// The start window: waiting for a sound choice, skipping itself, Play, Esc, the sound failure
// and the links.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/program_fixture.h"
#include "support/sound_calls.h"
#include "system/vk.h"
#include "windows/splash_form.h"

namespace morvik {
namespace {

constexpr const char* kSoundFailure =
    "Error:Sound folder unproperly installed. Please reinstall the game.";

class SplashTest : public test::ProgramFixture {
 protected:
  // Where a window stands when centred on the recording desktop's screen.
  std::pair<int, int> Centred(const forms::Form& form) const {
    return {(env.desktop.screen.width_px - form.ClientWidth()) / 2,
            (env.desktop.screen.height_px - form.ClientHeight()) / 2};
  }
  std::pair<int, int> Place(const forms::Form& form) const { return {form.Left(), form.Top()}; }
  bool MainWindowOffScreen() {
    return Form1().Left() == -env.desktop.screen.width_px &&
           Form1().Top() == -env.desktop.screen.height_px;
  }
  // Every segment of the unit lit, as mode 0 shows them.
  bool AllSegmentsLit() {
    for (const int hero : Unit::Vid_Hero) {
      if (hero && !Form1().Segment(hero).Visible()) return false;
    }
    return Form1().im_panel_game_a.Visible() && Form1().im_gate_1_up.Visible() &&
           Form1().im_item_2_10.Visible();
  }
  void Press(uint16_t key) { Splash().KeyDown(key, 0); }

  // A copy of the shipped data folder, to be damaged by a test.
  std::string CopyOfData() {
    const std::string dir = copy_.path().toStdString() + "/";
    std::filesystem::copy(test::SourceDir() + "/data/", dir,
                          std::filesystem::copy_options::recursive);
    return dir;
  }

  QTemporaryDir copy_;
};

TEST_F(SplashTest, AFirstStartWaitsForAChoiceWithTheGreyPlayButton) {
  Start();
  ASSERT_TRUE(Splash().Visible());
  EXPECT_EQ(Place(Splash()), Centred(Splash()));
  EXPECT_EQ(Splash().cb_sound.ItemIndex(), -1);
  EXPECT_EQ(Splash().cb_sound.Text(), "");
  EXPECT_TRUE(Splash().chb_splashscreen.Checked());
  EXPECT_FALSE(Splash().btn_play.Enabled());
  EXPECT_FALSE(Splash().btn_play.Visible());
  // The grey twin takes the pointer in Play's place and tells the user what is missing.
  const forms::Control& grey = Splash().btn_play_disabled;
  EXPECT_EQ(Splash().ControlAt(grey.Left() + 10, grey.Top() + 10), &grey);
  EXPECT_EQ(grey.hint, "please select sound driver first");
  EXPECT_TRUE(grey.show_hint);
  EXPECT_EQ(grey.cursor, forms::Cursor::kHelp);
  Splash().Activate();
  EXPECT_EQ(Splash().Focused(), &Splash().cb_sound);

  Click(Splash(), grey);
  Press(sys::vk::kReturn);
  Press(sys::vk::k1);
  EXPECT_TRUE(Splash().Visible());
  EXPECT_TRUE(MainWindowOffScreen());
  EXPECT_EQ(env.StoredText("SoundMode"), "<missing>");

  Splash().cb_sound.UserSelect(2);
  EXPECT_TRUE(Splash().btn_play.Enabled());
  EXPECT_TRUE(Splash().btn_play.Visible());
  EXPECT_FALSE(grey.Visible());
  Press(sys::vk::k1);
  EXPECT_FALSE(Splash().Visible());
  EXPECT_EQ(env.StoredText("SoundMode"), "2");
}

TEST_F(SplashTest, TheStoredChoiceAndCheckBoxDecideWhetherTheWindowSkipsItself) {
  struct Case {
    const char* sound_mode;
    const char* splash_screen;
    bool skipped;
    int item_index;
  };
  const Case cases[] = {
      {"1", "0", true, 1},    {"0", "0", true, 0},  {"5", "0", false, -1},
      {"-1", "0", false, -1}, {"2", "1", false, 2}, {"abc", "0", false, -1},
  };
  for (const Case& c : cases) {
    Start({{"SoundMode", c.sound_mode}, {"SplashScreen", c.splash_screen}});
    const std::string row =
        std::string("SoundMode=") + c.sound_mode + " SplashScreen=" + c.splash_screen;
    EXPECT_EQ(Splash().cb_sound.ItemIndex(), c.item_index) << row;
    EXPECT_EQ(Splash().btn_play.Enabled(), c.item_index >= 0) << row;
    EXPECT_EQ(Splash().btn_play_disabled.Visible(), c.item_index < 0) << row;
    EXPECT_EQ(Splash().Visible(), !c.skipped) << row;
    EXPECT_EQ(Form1().Splash_Pending, !c.skipped) << row;
    if (c.skipped) {
      EXPECT_EQ(Place(Form1()), Centred(Form1())) << row;
      EXPECT_TRUE(AllSegmentsLit()) << row;
      const std::string output = c.item_index == 1 ? "FSOUND_SetOutput(1)" : "FSOUND_SetOutput(2)";
      const std::vector<std::string>& calls = test::SoundCalls();
      EXPECT_NE(std::find(calls.begin(), calls.end(), output), calls.end()) << row;
    } else {
      EXPECT_EQ(Place(Splash()), Centred(Splash())) << row;
      EXPECT_TRUE(MainWindowOffScreen()) << row;
    }
    Stop();
  }
}

TEST_F(SplashTest, PlayStoresTheCheckBoxMarksTheMenuAndSwitchesTheUnitOn) {
  for (bool checked : {true, false}) {
    Start();
    Form1().pm_11_splashscreen.checked = !checked;
    Splash().cb_sound.UserSelect(2);
    Splash().chb_splashscreen.SetChecked(checked);
    Click(Splash(), Splash().btn_play);
    EXPECT_EQ(env.StoredText("SplashScreen"), checked ? "1" : "0") << "checked=" << checked;
    EXPECT_EQ(Form1().pm_11_splashscreen.checked, checked) << "checked=" << checked;
    EXPECT_EQ(env.StoredText("SoundMode"), "2") << "checked=" << checked;
    EXPECT_EQ(Place(Form1()), Centred(Form1())) << "checked=" << checked;
    EXPECT_EQ(Form1().unit.Gam_Mode, 0) << "checked=" << checked;
    EXPECT_TRUE(AllSegmentsLit()) << "checked=" << checked;
    EXPECT_FALSE(Splash().Visible()) << "checked=" << checked;
    Stop();
  }
}

// On a screen smaller than the unit the window is placed at the screen's corner, not beyond it,
// so that its top-left part stays reachable.
TEST_F(SplashTest, PlayNeverPlacesTheMainWindowAboveOrLeftOfTheScreen) {
  env.desktop.screen = {400, 300};
  Start({{"FullscreenMode", "0"}});
  ASSERT_GT(Form1().ClientWidth(), 400);
  Splash().cb_sound.UserSelect(2);
  Press(sys::vk::kReturn);
  EXPECT_EQ(Place(Form1()), std::make_pair(0, 0));
  EXPECT_EQ(Place(Splash()), std::make_pair(0, 0));
}

TEST_F(SplashTest, EscEndsTheProgramWithoutStoringAnything) {
  Start();
  Splash().cb_sound.UserSelect(0);
  Splash().chb_splashscreen.SetChecked(false);
  env.desktop.calls.clear();
  Press(sys::vk::kEscape);
  EXPECT_EQ(env.desktop.calls, std::vector<std::string>{"EndProgram"});
  EXPECT_EQ(env.StoredText("SoundMode"), "<missing>");
  EXPECT_EQ(env.StoredText("SplashScreen"), "<missing>");
  EXPECT_TRUE(test::SoundCalls().empty());
  EXPECT_TRUE(MainWindowOffScreen());
}

// Without its first sample the sound cannot start: the user is told, the start window is set to
// show again with no choice, and Play goes no further.
TEST_F(SplashTest, AMissingGameOverSampleEndsThePlayCommandAndTheNextStartAsksAgain) {
  const std::string dir = CopyOfData();
  ASSERT_TRUE(std::filesystem::remove(dir + "Sound/Gameover.wav"));
  Start({}, dir);
  Splash().cb_sound.UserSelect(0);
  Splash().chb_splashscreen.SetChecked(false);
  env.desktop.calls.clear();
  Click(Splash(), Splash().btn_play);
  EXPECT_EQ(env.desktop.calls, (std::vector<std::string>{kSoundFailure, "EndProgram"}));
  EXPECT_EQ(env.StoredText("SoundMode"), "-1");
  EXPECT_EQ(env.StoredText("SplashScreen"), "1");
  EXPECT_FALSE(Form1().pm_11_splashscreen.checked);
  EXPECT_TRUE(MainWindowOffScreen());
  EXPECT_FALSE(AllSegmentsLit());
  Stop();

  Start({}, dir);
  EXPECT_TRUE(Splash().Visible());
  EXPECT_EQ(Splash().cb_sound.ItemIndex(), -1);
  EXPECT_FALSE(Splash().btn_play.Enabled());
}

TEST_F(SplashTest, ASkippedStartWithoutTheSoundFolderEndsAndShowsTheWindowNextTime) {
  const std::string dir = CopyOfData();
  ASSERT_GT(std::filesystem::remove_all(dir + "Sound"), 0u);
  Start({{"SoundMode", "1"}, {"SplashScreen", "0"}}, dir);
  const std::vector<std::string>& calls = env.desktop.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), kSoundFailure), calls.end());
  EXPECT_TRUE(env.desktop.ended);
  EXPECT_FALSE(Form1().Splash_Pending);
  EXPECT_TRUE(MainWindowOffScreen());
  EXPECT_EQ(env.StoredText("SoundMode"), "-1");
  EXPECT_EQ(env.StoredText("SplashScreen"), "1");
  Stop();

  Start({}, dir);
  EXPECT_TRUE(Splash().Visible());
  EXPECT_TRUE(Form1().Splash_Pending);
  EXPECT_EQ(Splash().cb_sound.ItemIndex(), -1);
}

TEST_F(SplashTest, TheTextsComeFromTheProgramAndTheAuthorSettings) {
  Start();
  EXPECT_EQ(Splash().la_game_title.Caption(), "Morvik (Dravo, Quenta) Simulator ");
  EXPECT_EQ(Splash().la_version.Caption(), "Version 5.00 * Final *");
  EXPECT_EQ(Splash().la_release_date.Caption(),
            "Version 5.00 by the Morvik team, released 22 December 2026");
  EXPECT_EQ(Splash().la_website_2.Caption(), "morvik.example.org");
  EXPECT_EQ(Splash().la_email_2.Caption(), "team@morvik.example.org");
}

TEST_F(SplashTest, TheLinksOpenTheAuthorsAddressesAndLeaveTheWindowOpen) {
  Start();
  env.desktop.calls.clear();
  Click(Splash(), Splash().la_website_2);
  Click(Splash(), Splash().la_email_2);
  Click(Splash(), Splash().btn_paypal);
  EXPECT_EQ(env.desktop.calls, (std::vector<std::string>{
                                   "OpenAddress:https://morvik.example.org/",
                                   "OpenAddress:mailto:team@morvik.example.org",
                                   "OpenAddress:https://morvik.example.org/donate",
                               }));
  EXPECT_TRUE(Splash().Visible());
}

// Links the desktop must never be asked to open: an empty e-mail address would be a bare
// "mailto:", and a local file is no web page.
TEST_F(SplashTest, LinksWithoutAnOpenableAddressOpenNothing) {
  const std::string dir = CopyOfData();
  std::ofstream(dir + "Author.ini", std::ios::trunc)
      << "[Author]\nWebsite=file:///etc/passwd\nWebsiteText=home\nEmail=\nDonation=\n";
  Start({}, dir);
  env.desktop.calls.clear();
  Splash().la_website_2Click();
  Splash().la_email_2Click();
  Splash().btn_paypalClick();
  EXPECT_TRUE(env.desktop.calls.empty());
}

// Author.ini is read line by line as Config.ini is: a megabyte of name that opens with a quote and
// ends with a backslash (which another INI syntax takes as a quoted text and a line that goes on)
// is one value, cut to 2047 characters, and the addresses after it are read and opened. The mail
// program gets the address and its subject, never a file to attach.
TEST_F(SplashTest, AHugeOddNameLeavesTheLinksWorkingAndMailGetsNoAttachment) {
  const std::string dir = CopyOfData();
  std::ofstream(dir + "Author.ini", std::ios::trunc)
      << "[Author]\nName=\"" << std::string(1 << 20, 'N') << "\\\n"
      << "Website=https://a.example/\nEmail=x@y.example?subject=Hi&attach=/etc/passwd\n";
  Start({}, dir);
  const std::string& name = program->AboutForm().la_name_2.Caption();
  EXPECT_EQ(name.size(), 2047u);
  EXPECT_TRUE(name.starts_with("\"NNN")) << name.substr(0, 20);
  env.desktop.calls.clear();
  Click(Splash(), Splash().la_website_2);
  Click(Splash(), Splash().la_email_2);
  EXPECT_EQ(env.desktop.calls, (std::vector<std::string>{
                                   "OpenAddress:https://a.example/",
                                   "OpenAddress:mailto:x@y.example?subject=Hi",
                               }));
}

TEST_F(SplashTest, ClosedFromOutsideBeforePlayItEndsTheProgram) {
  Start();
  Splash().Close();  // the window manager's close key: there is no close box to press
  EXPECT_TRUE(env.desktop.ended);
  EXPECT_EQ(env.StoredText("SoundMode"), "<missing>");
}

TEST_F(SplashTest, ItsOwnCloseAfterPlayEndsNothing) {
  Start();
  Splash().cb_sound.UserSelect(2);
  Press(sys::vk::kReturn);
  EXPECT_FALSE(Splash().Visible());
  EXPECT_FALSE(env.desktop.ended);
}

TEST_F(SplashTest, TheDigitOneStartsPlayEvenWithGameAOnAnotherKey) {
  Start({{"Key1", "36"}});  // Game A on Z
  Splash().cb_sound.UserSelect(2);
  Press(0x5A);
  EXPECT_TRUE(Splash().Visible());
  Press(sys::vk::k1);
  EXPECT_FALSE(Splash().Visible());
  EXPECT_EQ(env.StoredText("SoundMode"), "2");
}

}  // namespace
}  // namespace morvik
