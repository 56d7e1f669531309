/*
 * Checks the mode rules at two levels: NextMode is compared with ExpectedNext, a second statement
 * of the same rules, and then a whole unit is driven through its button handlers on a simulated
 * clock. ExpectedNext serves both levels, so a changed transition has to be changed there too. The
 * ModesTest cases reach a mode, press and release, advance the timers, and then read the mode, the
 * visible segments, the sounds and the running timers. Order matters there, because held flags and
 * pending timers decide what the next call does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/mode_table.h"
#include "unit/unit_fixture.h"

namespace morvik {
namespace {

using test::UnitTest;

const char* EventName(UnitEvent e) {
  // Indexed by the enumerator's value, so the names must keep the order of UnitEvent, and a new
  // event needs a name here or the lookup runs past the end.
  static const char* kNames[] = {"TimeDown",  "TimeUp",  "GameADown", "GameAUp",
                                 "GameBDown", "GameBUp", "StartTick"};
  return kNames[static_cast<int>(e)];
}

// The transitions as a list of rules, each with the modes it applies to and its condition;
// every pair of event and mode that no rule names changes nothing.
int ExpectedNext(UnitEvent e, int mode, ModeConditions c) {
  // Modes 6 to 9 are left out, which is why neither game button has an effect once a game is ready
  // or running.
  const bool watch_or_over = (mode >= 1 && mode <= 5) || mode == 10;
  switch (e) {
    case UnitEvent::kTimeDown:
      if (mode >= 0 && mode <= 4) return mode + 1;
      // Mode 5 wraps to 1 and not to 0, so no event leads back to mode 0.
      if (mode == 5 || mode == 10) return 1;
      return kNoChange;
    case UnitEvent::kGameADown:
      // From mode 0 a game button only leads to mode 1; a second press is needed to get a game
      // ready.
      if (mode == 0) return 1;
      return watch_or_over ? 6 : kNoChange;
    case UnitEvent::kGameBDown:
      if (mode == 0) return 1;
      return watch_or_over ? 7 : kNoChange;
    case UnitEvent::kGameAUp:
      // The release and the start tick share the job: while the delay runs, a release does nothing
      // and the tick starts the game; if the button is still down at the tick, the later release
      // starts it.
      return mode == 6 && !c.start_delay_running ? 8 : kNoChange;
    case UnitEvent::kGameBUp:
      return mode == 7 && !c.start_delay_running ? 9 : kNoChange;
    case UnitEvent::kStartTick:
      // Only the game's own button holds back the start. In mode 6 a held Game B is ignored, so
      // the result is still 8.
      if (mode == 6 && !c.held_a) return 8;
      if (mode == 7 && !c.held_b) return 9;
      return kNoChange;
    case UnitEvent::kTimeUp:
      return kNoChange;
  }
  return kNoChange;
}

TEST(ModeTable, FullTransitionMatrix) {
  for (int e = 0; e < kUnitEventCount; ++e) {
    const auto event = static_cast<UnitEvent>(e);
    for (int mode = 0; mode < kModeCount; ++mode) {
      // Each of the three low bits drives one condition, so 0 to 7 covers every combination; 5,
      // for example, sets the first and the third.
      for (int bits = 0; bits < 8; ++bits) {
        const ModeConditions c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        EXPECT_EQ(NextMode(event, mode, c), ExpectedNext(event, mode, c))
            << "event=" << EventName(event) << " mode=" << mode
            << " delay=" << c.start_delay_running << " held_a=" << c.held_a
            << " held_b=" << c.held_b;
      }
    }
  }
}

TEST(ModeTable, ModesOutsideTheRangeChangeNothing) {
  // The value -1 matters most: a rule that merely added one would turn it into the valid mode 0.
  for (int mode : {-1, 11, 99}) {
    EXPECT_EQ(NextMode(UnitEvent::kTimeDown, mode, {}), kNoChange) << "mode=" << mode;
  }
}

class ModesTest : public UnitTest {
 protected:
  // Puts the unit in `mode` the way the program enters it, with every button released.
  void Enter(int mode) {
    SwitchOn();
    // A button still marked as held can make the next press be ignored, so flags left by an
    // earlier case would spoil this one.
    form.unit.inp_Held_A = form.unit.inp_Held_B = form.unit.inp_Held_Move = false;
    form.unit.Gam_Mode = mode;
    form.unit.Gam_Set_Mode();
    // Drops the sounds of getting here, so that a test's next TakeSounds returns only what its own
    // actions played.
    TakeSounds();
  }
};

// Each button pressed in each mode, through the form's own operations: the mode it leads to, and
// the pressed picture shown while it is down and gone after the release.
TEST_F(ModesTest, EveryButtonFromEveryMode) {
  struct ButtonCase {
    const char* name;
    void (Unit::*down)();
    void (Unit::*up)();
    forms::Image TForm1::*pressed;
    UnitEvent down_event;
  };
  const ButtonCase buttons[] = {
      {"Time", &Unit::inp_time_down, &Unit::inp_time_up, &TForm1::btn_time_down,
       UnitEvent::kTimeDown},
      {"GameA", &Unit::inp_game_a_down, &Unit::inp_game_a_up, &TForm1::btn_game_a_down,
       UnitEvent::kGameADown},
      {"GameB", &Unit::inp_game_b_down, &Unit::inp_game_b_up, &TForm1::btn_game_b_down,
       UnitEvent::kGameBDown},
  };
  for (const ButtonCase& b : buttons) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      Enter(mode);
      (form.unit.*b.down)();
      // Default conditions are enough, since the rules for the three press events depend on the
      // mode alone.
      const int expected = ExpectedNext(b.down_event, mode, {});
      EXPECT_EQ(form.unit.Gam_Mode, expected == kNoChange ? mode : expected)
          << "button=" << b.name << " mode=" << mode;
      // Checked even where the press changes no mode: the pressed picture follows the button, not
      // the transition.
      EXPECT_TRUE((form.*b.pressed).Visible()) << "button=" << b.name << " mode=" << mode;
      const int after_down = form.unit.Gam_Mode;
      (form.unit.*b.up)();
      // A ready game's start delay has just begun, so no release starts it here.
      EXPECT_EQ(form.unit.Gam_Mode, after_down) << "button=" << b.name << " mode=" << mode;
      EXPECT_FALSE((form.*b.pressed).Visible()) << "button=" << b.name << " mode=" << mode;
    }
  }
}

TEST_F(ModesTest, TimeStepsThroughTheWatchModesAndBackToTimeOne) {
  SwitchOn();
  std::vector<int> visited;
  for (int i = 0; i < 6; ++i) {
    Click(&Unit::inp_time_down, &Unit::inp_time_up);
    visited.push_back(form.unit.Gam_Mode);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 1}));
}

TEST_F(ModesTest, ModeZeroLightsEverySegmentAndTouchesNoTimer) {
  Enter(1);
  // Mode 1 has left its clock timer running, so finding it unchanged below shows that mode 0
  // neither stops nor restarts it.
  SwitchOn();
  EXPECT_EQ(DigitsShown(), "8888");
  EXPECT_TRUE(form.im_panel_bell.Visible());
  EXPECT_TRUE(form.im_panel_miss_10.Visible());
  EXPECT_TRUE(form.im_hero_11.Visible());
  EXPECT_TRUE(form.im_item_2_10.Visible());
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Clock@1"}));
}

TEST_F(ModesTest, GameReadyShowsItsIconHighScoreAndClosedGateAndPlaysStart) {
  // The two scores differ so that showing the wrong variant's score would be noticed.
  form.unit.Gam_HiScore1 = 42;
  form.unit.Gam_HiScore2 = 1234;
  Enter(1);
  Click(&Unit::inp_game_a_down, &Unit::inp_game_a_up);
  EXPECT_EQ(Shown(), (std::set<std::string>{"im_panel_game_a", "im_gate_2_down",
                                            "im_panel_digit_pos_1", "im_panel_digit_pos_2",
                                            "im_panel_digit_pos_3", "im_panel_digit_pos_4"}));
  EXPECT_EQ(DigitsShown(), "  42");
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Start"}));
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Game_Start@3450"}));

  Enter(5);
  Click(&Unit::inp_game_b_down, &Unit::inp_game_b_up);
  EXPECT_EQ(form.unit.Gam_Mode, 7);
  EXPECT_TRUE(form.im_panel_game_b.Visible());
  EXPECT_FALSE(form.im_panel_game_a.Visible());
  EXPECT_EQ(DigitsShown(), "1234");
}

TEST_F(ModesTest, ANegativeStoredHighScoreShowsAsZero) {
  form.unit.Gam_HiScore1 = -7;
  Enter(1);
  Click(&Unit::inp_game_a_down, &Unit::inp_game_a_up);
  EXPECT_EQ(DigitsShown(), "   0");
}

TEST_F(ModesTest, AShortPressStartsTheGameWhenTheDelayEnds) {
  Enter(1);
  form.unit.inp_game_a_down();
  env.timers.Advance(1000);
  form.unit.inp_game_a_up();
  EXPECT_EQ(form.unit.Gam_Mode, 6);
  // 1000 + 2449 is 3449 ms, one short of the 3450 ms delay, so the next millisecond must start the
  // game.
  env.timers.Advance(2449);
  EXPECT_EQ(form.unit.Gam_Mode, 6);
  env.timers.Advance(1);
  EXPECT_EQ(form.unit.Gam_Mode, 8);
  EXPECT_EQ(DigitsShown(), "   0");
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Game@520"}));
}

TEST_F(ModesTest, ALongPressKeepsTheHighScoreAndStartsTheGameAtTheRelease) {
  form.unit.Gam_HiScore2 = 77;
  Enter(3);
  form.unit.inp_game_b_down();
  env.timers.Advance(5000);
  EXPECT_EQ(form.unit.Gam_Mode, 7);
  EXPECT_EQ(DigitsShown(), "  77");
  // The delay ran out at 3450 ms with the button down and does not repeat, so only the release can
  // start the game now.
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{}));
  form.unit.inp_game_b_up();
  EXPECT_EQ(form.unit.Gam_Mode, 9);
  EXPECT_EQ(DigitsShown(), "   0");
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Game@440"}));
}

TEST_F(ModesTest, GameBWhileGameAIsReadyNeitherSwitchesNorDelays) {
  Enter(1);
  Click(&Unit::inp_game_a_down, &Unit::inp_game_a_up, 100);
  env.timers.Advance(900);
  form.unit.inp_game_b_down();
  EXPECT_EQ(form.unit.Gam_Mode, 6);
  EXPECT_FALSE(form.im_panel_game_b.Visible());
  env.timers.Advance(2450);  // 3450 ms after the Game A press, Game B still held
  EXPECT_EQ(form.unit.Gam_Mode, 8);
  form.unit.inp_game_b_up();
  EXPECT_EQ(form.unit.Gam_Mode, 8);
}

TEST_F(ModesTest, AHeldLeftBlocksTimeUntilItIsReleased) {
  Enter(1);
  form.unit.inp_left_down();
  form.unit.inp_time_down();
  EXPECT_EQ(form.unit.Gam_Mode, 1);
  EXPECT_TRUE(form.btn_time_down.Visible());
  form.unit.inp_left_up();
  // Time was not released in between, so this also shows that the blocked press was not recorded
  // as held; otherwise this call would pass for an auto-repeat.
  form.unit.inp_time_down();
  EXPECT_EQ(form.unit.Gam_Mode, 2);
}

TEST_F(ModesTest, AnAutoRepeatedPressChangesTheModeOnce) {
  Enter(1);
  // If every repeat counted, five presses from mode 1 would pass through 2, 3, 4 and 5 and end on
  // 1 again.
  for (int i = 0; i < 5; ++i) {
    form.unit.inp_time_down();
    env.timers.Advance(40);
  }
  form.unit.inp_time_up();
  EXPECT_EQ(form.unit.Gam_Mode, 2);

  // A repeated Game A press neither plays Start again nor restarts the start delay.
  form.unit.inp_game_a_down();
  EXPECT_EQ(form.unit.Gam_Mode, 6);
  TakeSounds();
  for (int i = 0; i < 10; ++i) {
    env.timers.Advance(100);
    form.unit.inp_game_a_down();
  }
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
  form.unit.inp_game_a_up();
  // The repeats took 10 * 100 ms, leaving 2450. Had the last one restarted the delay, the start
  // would come at 4450 ms and the mode would still be 6.
  env.timers.Advance(2450);  // 3450 ms after the first press
  EXPECT_EQ(form.unit.Gam_Mode, 8);
}

TEST_F(ModesTest, GameOverEndsAtOnceOnAnyModeButton) {
  struct Case {
    const char* name;
    void (Unit::*down)();
    void (Unit::*up)();
    int mode;
    const char* timer;
  } cases[] = {
      {"Time", &Unit::inp_time_down, &Unit::inp_time_up, 1, "Timer_Clock@500"},
      {"GameA", &Unit::inp_game_a_down, &Unit::inp_game_a_up, 6, "Timer_Game_Start@3450"},
      {"GameB", &Unit::inp_game_b_down, &Unit::inp_game_b_up, 7, "Timer_Game_Start@3450"},
  };
  for (const Case& c : cases) {
    Enter(1);
    // What game over leaves running: the miss timer idling and the 30 s return to time mode.
    form.unit.Timer_Miss.SetInterval(100);
    form.unit.Timer_Miss.SetEnabled(true);
    form.unit.Timer_Game_Over.SetInterval(30000);
    form.unit.Timer_Game_Over.SetEnabled(true);
    form.unit.Gam_Mode = 10;
    form.unit.Gam_Set_Mode();
    Click(c.down, c.up);
    EXPECT_EQ(form.unit.Gam_Mode, c.mode) << "button=" << c.name;
    // The exact set proves that both leftover timers were stopped. The clock is at 500 and no
    // longer at its first 1 ms interval because time passes during the click.
    EXPECT_EQ(RunningTimers(), (std::set<std::string>{c.timer})) << "button=" << c.name;
  }
}

}  // namespace
}  // namespace morvik
