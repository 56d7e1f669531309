// The window options of the pop-up menu's Window submenu: each off by default, kept in a stored
// value of its own over a restart, and, switched off again, giving back the behaviour without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/keys_form.h"
#include "program/program_fixture.h"
#include "support/sound_calls.h"
#include "system/vk.h"

namespace morvik {
namespace {

class WindowOptionsTest : public test::ProgramFixture {
 protected:
  // A run of the windowed unit, past Play (the start window skipped).
  void Run(Stored stored = {}) {
    Stop();
    for (const auto& [name, text] :
         Stored{{"SoundMode", "2"}, {"SplashScreen", "0"}, {"FullscreenMode", "0"}}) {
      env.Store(name, text);
    }
    for (const auto& [name, text] : stored) env.Store(name, text);
    Start();
  }
  // Opens the pop-up menu, as a right-click does, and clicks an entry of its Window submenu.
  void Choose(forms::MenuItem& entry) {
    ASSERT_EQ(Form1().ContextMenu(), &Form1().pm_0_menu);
    entry.Click();
  }
  // Drags the windowed unit by its body by (dx, dy).
  void Drag(int dx, int dy) {
    Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, 300, 20);
    Form1().MouseMove(forms::kLeftButton, 300 + dx, 20 + dy);
    Form1().MouseUp(forms::MouseButton::kLeft, 0, 300 + dx, 20 + dy);
  }
  std::pair<int, int> Place() { return {Form1().Left(), Form1().Top()}; }
  std::pair<int, int> Centred() {
    return {(env.desktop.screen.width_px - 564) / 2, (env.desktop.screen.height_px - 372) / 2};
  }
};

TEST_F(WindowOptionsTest, TheSubmenuFollowsTheZoomWithEveryOptionOffAndNothingStored) {
  Run();
  const auto& items = Form1().pm_0_menu.Items();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back(), &Form1().pm_window);
  EXPECT_EQ(Form1().pm_window.submenu, &Form1().pm_window_menu);
  Form1().ContextMenu();
  const char* const captions[] = {"Always on top", "Remember where the unit stands",
                                  "Pause when the unit loses the keyboard"};
  const auto& options = Form1().pm_window_menu.Items();
  ASSERT_EQ(options.size(), std::size(captions));
  for (size_t i = 0; i < options.size(); ++i) {
    EXPECT_EQ(options[i]->caption, captions[i]);
    EXPECT_TRUE(options[i]->enabled) << captions[i];
    EXPECT_FALSE(options[i]->checked) << captions[i];
  }
  EXPECT_EQ(Form1().Vid_Game_Menu_Items.back(), &Form1().pm_14_exit) << "the game menu keeps 13";
  EXPECT_FALSE(Form1().stay_on_top);
  EXPECT_EQ(Place(), Centred());
  for (const char* name :
       {"AlwaysOnTop", "RememberPlace", "PauseWhenInactive", "PlaceLeft", "PlaceTop"}) {
    EXPECT_EQ(env.StoredText(name), "<missing>") << name;
  }
  Stop();
  for (const char* name : {"PlaceLeft", "PlaceTop"}) {
    EXPECT_EQ(env.StoredText(name), "<missing>") << name << " is not kept at close while off";
  }
}

TEST_F(WindowOptionsTest, AlwaysOnTopKeepsTheWindowedUnitAndTheKeySettingsAbove) {
  Run();
  Choose(Form1().pm_window_on_top);
  EXPECT_EQ(env.StoredText("AlwaysOnTop"), "1");
  EXPECT_TRUE(Form1().stay_on_top);
  EXPECT_TRUE(Form1().KeysForm->stay_on_top);

  Run();
  EXPECT_TRUE(Form1().stay_on_top) << "kept over a restart";
  EXPECT_TRUE(Form1().KeysForm->stay_on_top);
  Form1().ContextMenu();
  EXPECT_TRUE(Form1().pm_window_on_top.checked);
  // Full screen covers the screen by itself; back in a window the option holds again.
  Form1().KeyDown(sys::vk::kF12, 0);
  EXPECT_FALSE(Form1().stay_on_top);
  Form1().KeyDown(sys::vk::kF12, 0);
  EXPECT_TRUE(Form1().stay_on_top);

  Choose(Form1().pm_window_on_top);
  EXPECT_EQ(env.StoredText("AlwaysOnTop"), "0");
  EXPECT_FALSE(Form1().stay_on_top);
  EXPECT_FALSE(Form1().KeysForm->stay_on_top);
  Run();
  EXPECT_FALSE(Form1().stay_on_top);
  EXPECT_FALSE(Form1().KeysForm->stay_on_top);
}

TEST_F(WindowOptionsTest, RememberedThePlayPutsTheUnitWhereItWasLeft) {
  Run();
  Drag(-100, 50);
  EXPECT_EQ(env.StoredText("PlaceLeft"), "<missing>") << "nothing kept while off";
  Choose(Form1().pm_window_remember);
  EXPECT_EQ(env.StoredText("RememberPlace"), "1");
  const auto [cx, cy] = Centred();
  // Switched on, it keeps where the unit stands at once, and again at the end of each drag.
  EXPECT_EQ(env.StoredText("PlaceLeft"), std::to_string(cx - 100));
  Drag(-30, -70);
  EXPECT_EQ(env.StoredText("PlaceLeft"), std::to_string(cx - 130));
  EXPECT_EQ(env.StoredText("PlaceTop"), std::to_string(cy - 20));

  Run();
  EXPECT_EQ(Place(), std::make_pair(cx - 130, cy - 20)) << "kept over a restart";
  Form1().ContextMenu();
  EXPECT_TRUE(Form1().pm_window_remember.checked);

  Choose(Form1().pm_window_remember);
  EXPECT_EQ(env.StoredText("RememberPlace"), "0");
  Drag(10, 10);
  EXPECT_EQ(env.StoredText("PlaceLeft"), std::to_string(cx - 130)) << "not kept once off";
  Run();
  EXPECT_EQ(Place(), Centred());
}

// A place whose middle lies on a screen is taken as it is, even partly off the screens; one
// whose screen has gone comes onto the screen the desktop gives, just inside it.
TEST_F(WindowOptionsTest, ARememberedPlaceOffEveryScreenComesOntoOne) {
  env.desktop.screens = {{{0, 0, 1024, 768}, {0, 0, 1024, 740}}};
  const struct {
    const char* left;
    const char* top;
    std::pair<int, int> place;
  } cases[] = {
      {"100", "200", {100, 200}},
      {"-200", "300", {-200, 300}},  // partly off, its middle at (82, 486)
      {"-200", "600", {0, 368}},     // its middle at (82, 786), below the screen
      {"1500", "300", {460, 300}},   // on a second screen that has gone
      {"-3000", "-3000", {0, 0}},
      {"700", "500", {700, 500}},
  };
  for (const auto& c : cases) {
    Run({{"RememberPlace", "1"}, {"PlaceLeft", c.left}, {"PlaceTop", c.top}});
    EXPECT_EQ(Place(), c.place) << c.left << "," << c.top;
  }
}

// Natively on Wayland the compositor places and stacks every window: both options are offered
// disabled and have no effect, whatever is stored.
TEST_F(WindowOptionsTest, WhereTheProgramCannotPlaceItsWindowsTheyAreDisabled) {
  env.desktop.places_windows = false;
  Run({{"AlwaysOnTop", "1"}, {"RememberPlace", "1"}, {"PlaceLeft", "10"}, {"PlaceTop", "10"}});
  Form1().ContextMenu();
  EXPECT_FALSE(Form1().pm_window_on_top.enabled);
  EXPECT_FALSE(Form1().pm_window_remember.enabled);
  EXPECT_FALSE(Form1().pm_window_on_top.checked);
  EXPECT_FALSE(Form1().pm_window_remember.checked);
  EXPECT_TRUE(Form1().pm_window_pause.enabled);
  EXPECT_FALSE(Form1().stay_on_top);
  EXPECT_EQ(Place(), Centred());
}

class PauseTest : public WindowOptionsTest {
 protected:
  std::vector<std::string> TimersLeft() {
    std::vector<std::string> running;
    for (const timing::Timer* t :
         {&Form1().unit.Timer_Clock, &Form1().unit.Timer_Alarm, &Form1().unit.Timer_Date,
          &Form1().unit.Timer_Game_Start, &Form1().unit.Timer_Game, &Form1().unit.Timer_Miss,
          &Form1().unit.Timer_Game_Over, &Form1().unit.Timer_Point}) {
      if (t->Enabled()) running.push_back(t->Name() + (t->Paused() ? " paused" : ""));
    }
    return running;
  }
};

// Game A held through the start delay: losing the keyboard lets it go and stops the delay where
// it is; the game starts when the rest of the delay has passed after the keyboard came back.
TEST_F(PauseTest, TheStartDelayStopsWhereItIsAndAHeldButtonIsLetGo) {
  Run({{"PauseWhenInactive", "1"}, {"SoundMode", "0"}});
  Form1().KeyDown('3', 0);  // time mode
  Form1().KeyUp('3', 0);
  Form1().KeyDown('1', 0);
  ASSERT_EQ(Form1().unit.Gam_Mode, 6);
  env.timers.Advance(1450);
  test::ClearSoundCalls();
  Form1().Deactivate();
  EXPECT_FALSE(Form1().unit.inp_Held_A);
  EXPECT_FALSE(Form1().btn_game_a_down.Visible());
  EXPECT_EQ(test::SoundCalls(), std::vector<std::string>{"FSOUND_SetPaused(-3,1)"});
  EXPECT_EQ(TimersLeft(), std::vector<std::string>{"Timer_Game_Start paused"});
  env.timers.Advance(60000);
  EXPECT_EQ(Form1().unit.Gam_Mode, 6);
  Form1().KeyUp('1', 0);  // the key's release went elsewhere; a late one changes nothing
  test::ClearSoundCalls();
  Form1().Activate();
  EXPECT_EQ(test::SoundCalls(), std::vector<std::string>{"FSOUND_SetPaused(-3,0)"});
  env.timers.Advance(1999);
  EXPECT_EQ(Form1().unit.Gam_Mode, 6);
  env.timers.Advance(1);
  EXPECT_EQ(Form1().unit.Gam_Mode, 8) << "3450 ms of delay in all";
}

// In play, the ticks stop and nothing moves however long the keyboard is away; they go on at
// the same rhythm when it comes back. The watch's clock runs on meanwhile.
TEST_F(PauseTest, TheTicksStopAndGoOnAtTheirRhythm) {
  Run({{"PauseWhenInactive", "1"}});
  Form1().KeyDown('3', 0);
  Form1().KeyUp('3', 0);
  Form1().Deactivate();
  EXPECT_EQ(TimersLeft(), std::vector<std::string>{"Timer_Clock"}) << "the watch runs on";
  Form1().Activate();
  Form1().KeyDown('1', 0);
  Form1().KeyUp('1', 0);
  env.timers.Advance(3450);
  ASSERT_EQ(Form1().unit.Gam_Mode, 8);
  env.timers.Advance(1300);  // ticks at 520 and 1040; the next is due 260 ms on
  const auto items = Form1().unit.Gam_Item;
  const int hero = Form1().unit.Gam_Hero_Pos;
  Form1().Deactivate();
  env.timers.Advance(100000);
  EXPECT_EQ(Form1().unit.Gam_Item, items);
  EXPECT_EQ(Form1().unit.Gam_Hero_Pos, hero);
  EXPECT_EQ(Form1().unit.Gam_Mode, 8);
  Form1().Activate();
  env.timers.Advance(259);
  EXPECT_EQ(Form1().unit.Gam_Item, items);
  env.timers.Advance(1);
  EXPECT_NE(Form1().unit.Gam_Item, items) << "the tick due comes 260 ms after the return";
}

// Off, losing the keyboard changes nothing: the game runs on as without the option.
TEST_F(PauseTest, OffTheGameRunsOnWithoutTheKeyboard) {
  Run({{"PauseWhenInactive", "1"}});
  Form1().ContextMenu();
  EXPECT_TRUE(Form1().pm_window_pause.checked) << "kept over a restart";
  Form1().KeyDown('3', 0);
  Form1().KeyUp('3', 0);
  Form1().KeyDown('1', 0);
  Form1().Deactivate();
  Choose(Form1().pm_window_pause);  // switched off while paused: the game goes on at once
  EXPECT_EQ(env.StoredText("PauseWhenInactive"), "0");
  EXPECT_EQ(TimersLeft(), std::vector<std::string>{"Timer_Game_Start"});
  Run();
  Form1().KeyDown('3', 0);
  Form1().KeyUp('3', 0);
  Form1().KeyDown('1', 0);
  Form1().Deactivate();
  EXPECT_TRUE(Form1().unit.inp_Held_A);
  env.timers.Advance(3450);
  Form1().KeyUp('1', 0);
  EXPECT_EQ(Form1().unit.Gam_Mode, 8);
}

}  // namespace
}  // namespace morvik
