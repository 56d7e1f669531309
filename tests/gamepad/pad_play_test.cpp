// The whole program with a pad and no keyboard: its windows on show, the event loop waking for
// the pad's pipe, virtual time. Start plays the start window, a game is played to its end, Game A
// held on the pad shows the high score until it is let go, a pad pulled out or the unit losing
// the keyboard lets go what the pad pressed, and a stick swung across keeps the button it came to.

#include <gtest/gtest.h>

#include <linux/input.h>
#include <QCoreApplication>
#include <memory>

#include "program/program_fixture.h"
#include "qt/pad_input.h"
#include "qt/view_group.h"
#include "tests/gamepad/fake_pads.h"

namespace morvik {
namespace {

class PadPlayTest : public test::ProgramFixture {
 protected:
  void StartWithPad(Stored stored) {
    Start(stored);
    views = std::make_unique<qt::ViewGroup>();
    main_view = &views->Add(Form1());
    main_view->main_window = true;
    about_view = &views->Add(program->AboutForm());
    views->Add(program->KeysForm());
    views->Add(program->ManualForm());
    start_view = &views->Add(Splash());
    input = std::make_unique<qt::PadInput>(
        source, *main_view, *start_view,
        [this](int n, bool down) { down ? Form1().PadButtonDown(n) : Form1().PadButtonUp(n); });
    views->SyncAll();
    Pump();
    input->Start({});
  }

  void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // Sends an event and its report, and lets the event loop read it.
  void Pad(uint16_t type, uint16_t code, int32_t value) {
    pad.Send(type, code, value);
    Pump();
  }
  void Tap(uint16_t code) {
    Pad(EV_KEY, code, 1);
    Pad(EV_KEY, code, 0);
  }
  void Wait(int ms) {
    env.timers.Advance(ms);
    views->SyncAll();
    Pump();
  }

  gamepad::test::FakeSource source;
  gamepad::test::FakePad& pad = source.Add("/dev/input/event3");
  std::unique_ptr<qt::ViewGroup> views;
  qt::FormView* main_view = nullptr;
  qt::FormView* about_view = nullptr;
  qt::FormView* start_view = nullptr;
  std::unique_ptr<qt::PadInput> input;
};

TEST_F(PadPlayTest, StartPlaysAndAGameIsPlayedToItsEndByThePadAlone) {
  StartWithPad({{"SoundMode", "2"}});
  ASSERT_TRUE(Splash().Visible());
  ASSERT_TRUE(start_view->isActiveWindow());
  Pad(EV_KEY, BTN_START, 1);
  EXPECT_FALSE(Splash().Visible()) << "Start is Play";
  EXPECT_EQ(Form1().unit.Gam_Mode, 0);
  Pad(EV_KEY, BTN_START, 0);
  ASSERT_TRUE(main_view->isActiveWindow());

  Tap(BTN_SOUTH);
  EXPECT_EQ(Form1().unit.Gam_Mode, 1) << "the first press shows the time";
  Tap(BTN_SOUTH);
  EXPECT_EQ(Form1().unit.Gam_Mode, 6);
  Wait(3450);
  EXPECT_EQ(Form1().unit.Gam_Mode, 8);
  // The hero walks to the gate on the D-pad, again and again, until his fifth miss.
  for (int step = 0; step < 20000 && Form1().unit.Gam_Mode == 8; ++step) {
    Tap(BTN_DPAD_RIGHT);
    Wait(130);
  }
  ASSERT_EQ(Form1().unit.Gam_Mode, 10) << "game over";
  EXPECT_EQ(Form1().unit.Gam_Misses, 5);
  const int score = Form1().unit.Gam_Score;
  EXPECT_GT(score, 0);
  EXPECT_EQ(env.StoredText("HiScore1"), std::to_string(score));
  Wait(30000);
  EXPECT_EQ(Form1().unit.Gam_Mode, 1) << "back to the time";
}

TEST_F(PadPlayTest, GameAHeldOnThePadShowsTheHighScoreUntilItIsLetGo) {
  StartWithPad({{"SoundMode", "2"}, {"SplashScreen", "0"}, {"HiScore1", "57"}});
  ASSERT_TRUE(main_view->isActiveWindow());
  Tap(BTN_NORTH);
  ASSERT_EQ(Form1().unit.Gam_Mode, 1);
  Pad(EV_KEY, BTN_SOUTH, 1);
  Wait(5000);
  EXPECT_EQ(Form1().unit.Gam_Mode, 6) << "held past the start delay";
  EXPECT_TRUE(Form1().btn_game_a_down.Visible());
  Pad(EV_KEY, BTN_SOUTH, 0);
  EXPECT_EQ(Form1().unit.Gam_Mode, 8) << "the game starts at the release";
  EXPECT_FALSE(Form1().btn_game_a_down.Visible());
}

// The pad's stream ends inside the notifier's own signal; what it held comes up in the unit.
TEST_F(PadPlayTest, APadPulledOutWhileGameAIsHeldLetsItGo) {
  StartWithPad({{"SoundMode", "2"}, {"SplashScreen", "0"}});
  Tap(BTN_NORTH);
  Pad(EV_KEY, BTN_SOUTH, 1);
  Wait(5000);
  ASSERT_EQ(Form1().unit.Gam_Mode, 6);
  pad.CloseStream();
  Pump();
  EXPECT_FALSE(Form1().btn_game_a_down.Visible());
  EXPECT_EQ(Form1().unit.Gam_Mode, 8) << "let go after the start delay: the game starts";
}

// As a held key is: the button comes up when the unit's window loses the keyboard, and the pad's
// later release does nothing more.
TEST_F(PadPlayTest, WhatThePadPressedIsLetGoWhenTheUnitLosesTheKeyboard) {
  StartWithPad({{"SoundMode", "2"}, {"SplashScreen", "0"}});
  Tap(BTN_NORTH);
  Pad(EV_KEY, BTN_SOUTH, 1);
  ASSERT_EQ(Form1().unit.Gam_Mode, 6);
  program->AboutForm().Show();
  views->SyncAll();
  about_view->activateWindow();
  Pump();
  ASSERT_FALSE(main_view->isActiveWindow());
  EXPECT_FALSE(Form1().unit.inp_Held_A);
  EXPECT_FALSE(Form1().btn_game_a_down.Visible());
  Wait(3450);
  EXPECT_EQ(Form1().unit.Gam_Mode, 8) << "not held: the game starts at the end of the delay";
  Pad(EV_KEY, BTN_SOUTH, 0);
  Pad(EV_KEY, BTN_EAST, 1);
  EXPECT_FALSE(Form1().btn_game_b_down.Visible()) << "the unit has not the keyboard";
}

// Left, shared with Time and Right, is let go before Right goes down, so Right holds the flag.
TEST_F(PadPlayTest, AStickSwungFromLeftToRightHoldsRight) {
  StartWithPad({{"SoundMode", "2"}, {"SplashScreen", "0"}});
  Tap(BTN_NORTH);
  pad.Send(EV_ABS, ABS_X, -30000);
  pad.Send(EV_ABS, ABS_X, 30000);
  Pump();
  EXPECT_TRUE(Form1().btn_right_down.Visible());
  EXPECT_FALSE(Form1().btn_left_down.Visible());
  Tap(BTN_NORTH);
  EXPECT_EQ(Form1().unit.Gam_Mode, 1) << "Time is ignored while Right holds the shared flag";
  Pad(EV_ABS, ABS_X, 0);
  Tap(BTN_NORTH);
  EXPECT_EQ(Form1().unit.Gam_Mode, 2);
}

}  // namespace
}  // namespace morvik
