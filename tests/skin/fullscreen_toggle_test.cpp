/*
 * Switches a form between its windowed and full-screen layouts through the menu click and checks
 * what each switch leaves behind. The fixture's constructor writes the pictures and the config
 * before a test calls FormCreate, which does the first load. Each click then stores the new mode,
 * reads the config again and places the window. Tests that need another desktop, screen list or
 * folder order set it up before FormCreate, because the first load already depends on it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "skin_fixture.h"

namespace morvik {
namespace {

// No SkinDir, BackdropDir or offsets are given, so the pictures come from the default folders and
// the unit is centred.
constexpr const char* kSkin =
    "[Fullscreen]\nBackdropFile=back.png\nLogoFile=logo.png\n"
    "[Image1]\nFilename=body.png\nWidth=564\nHeight=372\n";

class FullscreenToggleTest : public test::SkinFixture {
 protected:
  FullscreenToggleTest() {
    SavePicture("Graphics/Skin/body.png", 564, 372, qRgb(200, 200, 200));
    SavePicture("Graphics/Backdrops/back.png", 64, 48, qRgb(0, 0, 90));
    SavePicture("Graphics/Backdrops/logo.png", 100, 40, qRgb(90, 0, 0));
    WriteConfig(kSkin);
  }
};

TEST_F(FullscreenToggleTest, TogglingSwitchesTheLayoutStoresItAndCentresTheWindow) {
  form.FormCreate();
  ASSERT_TRUE(form.Vid_Fullscreen);
  ASSERT_TRUE(form.im_backdrop.Visible());
  // Set by hand so that the toggle can be seen to clear it.
  form.Vid_Game_Menu_Open = true;

  form.pm_10_fullscreenClick();
  EXPECT_FALSE(form.Vid_Fullscreen);
  EXPECT_FALSE(form.pm_10_fullscreen.checked);
  EXPECT_FALSE(form.Vid_Game_Menu_Open);
  EXPECT_EQ(env.StoredText("FullscreenMode"), "0");
  EXPECT_EQ(form.ClientWidth(), 564);
  // The window is centred on the 1024 x 768 screen: (1024 - 564) / 2 = 230 and (768 - 372) / 2 =
  // 198.
  EXPECT_EQ(form.Left(), 230);
  EXPECT_EQ(form.Top(), 198);
  EXPECT_FALSE(form.FullScreenState());
  EXPECT_TRUE(form.TransparentColor());
  EXPECT_FALSE(form.im_backdrop.Visible());
  EXPECT_FALSE(form.im_backdrop_logo.Visible());
  EXPECT_FALSE(form.btn_game_menu_top.Visible());
  EXPECT_FALSE(form.btn_game_menu_background.Visible());
  // Controls are placed relative to the window. Windowed, the centring goes into the window's own
  // position and the body starts at 0.
  EXPECT_EQ(form.im_background.Left(), 0);

  // The file is read again at each toggle: an edit made meanwhile takes effect.
  WriteConfig(std::string(kSkin) + "[Image2]\nLeft=3\nWidth=2\n");
  form.pm_10_fullscreenClick();
  EXPECT_TRUE(form.Vid_Fullscreen);
  EXPECT_TRUE(form.pm_10_fullscreen.checked);
  EXPECT_EQ(env.StoredText("FullscreenMode"), "1");
  EXPECT_EQ(form.Left(), 0);
  EXPECT_EQ(form.Top(), 0);
  EXPECT_EQ(form.ClientWidth(), 1024);
  EXPECT_EQ(form.ClientHeight(), 768);
  EXPECT_TRUE(form.FullScreenState());
  EXPECT_FALSE(form.TransparentColor());
  EXPECT_TRUE(form.im_backdrop.Visible());
  EXPECT_TRUE(form.im_backdrop_logo.Visible());
  EXPECT_TRUE(form.btn_game_menu_top.Visible());
  EXPECT_EQ(form.im_background.Left(), 230);
  // Left=3 is shifted by the unit's 230 to 233. Top is absent and counts as 0, giving 198, and the
  // absent Height gives 0.
  EXPECT_EQ(form.im_background_screen_top.Bounds(), (forms::Rect{233, 198, 2, 0}));
  EXPECT_TRUE(env.desktop.calls.empty());
}

// Sees what the store holds at the moment a load reports an error.
class StoreProbeDesktop : public test::RecordingDesktop {
 public:
  explicit StoreProbeDesktop(const test::TestEnv& env) : env_(env) { screen = {1024, 768}; }
  void MessageBox(const std::string& text, sys::MessageIcon icon) override {
    // Read before the call is passed on, while the load that failed is still running.
    stored_at_box.push_back(env_.StoredText("FullscreenMode"));
    RecordingDesktop::MessageBox(text, icon);
  }
  std::vector<std::string> stored_at_box;

 private:
  const test::TestEnv& env_;
};

TEST_F(FullscreenToggleTest, TheNewLayoutIsStoredBeforeTheReloadAndTheWindowEndsCentred) {
  StoreProbeDesktop desktop(env);
  // The fixture's form reports to env.desktop, so a second form is built on a host that differs
  // only in its desktop.
  Host host{env.timers, env.clock, env.random, desktop, env.host.data, env.workers};
  TForm1 probed(host);
  probed.FormCreate();
  // The width is good and the colour is not: the load applies 600 first and then stops at "pink".
  WriteConfig(std::string(kSkin) + "[Common]\nGameWidth=600\n[VideoMode]\nTranspColor=pink\n");

  probed.pm_10_fullscreenClick();
  // One box, and the store already held the new mode when it opened. Storing after the reload
  // would show the old value here.
  EXPECT_EQ(desktop.stored_at_box, std::vector<std::string>{"0"});
  EXPECT_EQ(desktop.calls, std::vector<std::string>{"Error:'pink' is not a valid integer value"});
  EXPECT_FALSE(desktop.ended);
  EXPECT_EQ(probed.ClientWidth(), 600);
  // The window is centred even though the load broke off, and with the new width: (1024 - 600) / 2
  // = 212.
  EXPECT_EQ(probed.Left(), 212);
  EXPECT_EQ(probed.Top(), 198);
  EXPECT_FALSE(probed.btn_game_menu_top.Visible());
}

// Two screens side by side, of different sizes, the second with a panel along its top.
TEST_F(FullscreenToggleTest, TheLayoutFollowsTheScreenTheUnitIsOn) {
  const sys::ScreenArea first{{0, 0, 1024, 768}, {0, 0, 1024, 768}};
  const sys::ScreenArea second{{1024, 0, 800, 600}, {1024, 30, 800, 570}};
  env.desktop.screens = {first, second};
  env.Store("FullscreenMode", "0");
  form.FormCreate();
  ASSERT_FALSE(form.FullScreenState());

  // Dragged onto the second screen, the unit goes full screen over exactly that screen...
  form.SetLeft(1100);
  form.SetTop(100);
  form.pm_10_fullscreenClick();
  EXPECT_TRUE(form.FullScreenState());
  EXPECT_EQ((forms::Rect{form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight()}),
            second.geometry);
  // Relative to the window, so the second screen's origin of 1024 does not appear: 118 and 114.
  EXPECT_EQ(form.im_background.Left(), (800 - 564) / 2);
  EXPECT_EQ(form.im_background.Top(), (600 - 372) / 2);

  // ...and comes back as a window centred on that screen's free part.
  form.pm_10_fullscreenClick();
  EXPECT_FALSE(form.FullScreenState());
  // 1024 + 118 = 1142. Down the screen, the panel's 30 pixels are left out of the height and added
  // to the top: 30 + 99 = 129.
  EXPECT_EQ(form.Left(), 1024 + (800 - 564) / 2);
  EXPECT_EQ(form.Top(), 30 + (570 - 372) / 2);
  EXPECT_TRUE(env.desktop.calls.empty());
}

// An installed skin is copied to the user's folder for editing; the copy is what the next load
// reads, while the pictures still come from the installed folder.
TEST_F(FullscreenToggleTest, EditingAnInstalledSkinCopiesItAndTheNextToggleReadsTheCopy) {
  QTemporaryDir home;
  const std::string user = home.path().toStdString() + "/morvik/";
  const std::string installed = env.ProgramDir();
  // The user's folder is listed first, so a Config.ini there is found before the installed one.
  env.host.data = sys::DataFolders({{user, false}, {installed, true}}, user);
  form.FormCreate();
  ASSERT_EQ(form.ClientWidth(), 1024);

  form.pm_6_config.Click();
  EXPECT_EQ(env.desktop.calls, std::vector<std::string>{"OpenDocument:" + user + "Config.ini"});
  QFile copy(QString::fromStdString(user + "Config.ini"));
  ASSERT_TRUE(copy.open(QIODevice::Append));
  // Appended to the copy, so the installed sections stay in force and only Image2 is new.
  copy.write("[Image2]\nLeft=7\n");
  copy.close();

  form.pm_10_fullscreenClick();
  EXPECT_EQ(form.ClientWidth(), 564);
  EXPECT_EQ(form.im_background_screen_top.Left(), 7);
  EXPECT_EQ(form.im_background.GetPicture().Width(), 564);
  // Still just the OpenDocument call: the second load reported nothing.
  EXPECT_EQ(env.desktop.calls.size(), 1u);
}

}  // namespace
}  // namespace morvik
