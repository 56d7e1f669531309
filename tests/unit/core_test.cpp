// The unit's core by itself, with no form and no toolkit: the recorded whole games tick for
// tick, what it tells a front end, and the buttons that must do nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "timing/clock.h"
#include "timing/random.h"
#include "timing/timer_queue.h"
#include "unit/recorded_game.h"
#include "unit/segment_text.h"
#include "unit/unit.h"

namespace morvik {
namespace {

// 2026-03-14 15:09 at queue time 0, running with the queue within that day.
class DayClock : public timing::LocalClock {
 public:
  explicit DayClock(const timing::TimerQueue& queue) : queue_(queue) {}
  timing::LocalDateTime Now() const override {
    // 15:09 is 909 minutes, or 54540000 ms, into the day. The date is fixed, so the time holds for
    // 8 h 51 min of queue time; after that the hour would read 24.
    const int64_t ms = (15 * 60 + 9) * 60000 + queue_.NowMs();
    return {2026,
            3,
            14,
            static_cast<int>(ms / 3600000),
            static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60),
            static_cast<int>(ms % 1000)};
  }

 private:
  const timing::TimerQueue& queue_;
};

// The letters by which the recorded scripts name the buttons. Set has none, so a script cannot
// press it.
constexpr std::pair<char, Button> kButtons[] = {{'A', Button::kGameA},
                                                {'B', Button::kGameB},
                                                {'T', Button::kTime},
                                                {'L', Button::kLeft},
                                                {'R', Button::kRight}};

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    unit.on_sound = [this](Sample s) { sounds.push_back(s); };
    unit.on_high_score = [this](int game, int score) { high_scores.push_back({game, score}); };
  }

  // No queue time passes between press and release, so no timer ticks while the button is down.
  void Click(Button button) {
    unit.Press(button);
    unit.Release(button);
  }

  // The order matters: the clock refers to the queue, and the unit is built from queue, clock and
  // random source, so these must be constructed before it.
  timing::TimerQueue timers;
  DayClock clock{timers};
  timing::Random random{7};
  Unit unit{timers, clock, random};
  std::vector<Sample> sounds;
  std::vector<std::pair<int, int>> high_scores;
};

class CoreRecordedGamesTest : public CoreTest,
                              public ::testing::WithParamInterface<test::RecordedGame> {
 protected:
  CoreRecordedGamesTest() {
    // Replaces the fixture's seed of 7, so that the draws follow the recorded game.
    random.Seed(GetParam().seed);
    test::AfterEveryTick(unit, [this](const std::string& name) { Record(name); });
  }

  void Record(const std::string& cause) {
    // Indexed by the number of the Sample, so the names must stand in the order of the enum.
    static const char* const kNames[] = {"Start", "Moveup", "Movedown",
                                         "Point", "Miss",   "Gameover"};
    std::vector<std::string> played;
    for (const Sample s : sounds) played.push_back(kNames[static_cast<int>(s)]);
    // Emptied with each entry, so that a sound is recorded only under the cause that came right
    // after it.
    sounds.clear();
    recorder.Add(timers.NowMs(), cause, SegmentText(unit), played, unit.Gam_Mode);
  }

  test::GameRecorder recorder;
};

TEST_P(CoreRecordedGamesTest, AWholeGameShowsTheRecordedSegmentsTickForTick) {
  unit.SwitchOn();
  Click(Button::kTime);  // from all segments to time mode
  // Sounds from switching on and from the click are no part of the game and would otherwise land
  // in the first entry.
  sounds.clear();
  recorder.Start(timers.NowMs());
  int game_mode = 0;
  test::PlayScript(GetParam(), timers, [&](char letter, bool down) {
    for (const auto& [l, button] : kButtons) {
      if (l != letter) continue;
      down ? unit.Press(button) : unit.Release(button);
    }
    // Noted while the script runs, because the mode may be another by the time the game is over.
    // Mode 8 is game 1 and mode 9 is game 2; if neither was seen, the 0 gives -7 below and the
    // assertion fails.
    if (unit.Gam_Mode == 8 || unit.Gam_Mode == 9) game_mode = unit.Gam_Mode;
    Record(std::string(1, letter) + (down ? "+" : "-"));
  });
  test::CompareWithRecord(recorder, GetParam().file);
  // The game's score beat the high score of 0, and the front end was told once to keep it.
  const int game = game_mode - 7;
  ASSERT_TRUE(game == 1 || game == 2) << "no game ran";
  const int kept = game == 1 ? unit.Gam_HiScore1 : unit.Gam_HiScore2;
  EXPECT_GT(kept, 0);
  EXPECT_EQ(high_scores, (std::vector<std::pair<int, int>>{{game, kept}}));
}

// The headless runner, a front end of the core alone, prints the very record of a whole game.
TEST_P(CoreRecordedGamesTest, TheRunnerPrintsTheRecordedGame) {
  // The game's name keeps the scripts of the test's instances apart.
  const std::string script = ::testing::TempDir() + "/unit_runner_" + GetParam().name + ".txt";
  {
    // The inner scope closes the stream, so the whole script is on disk before the runner is
    // started.
    std::ofstream out(script);
    for (const test::ScriptedPress& p : GetParam().script) {
      out << p.at_ms << " " << p.button << " " << p.held_ms << "\n";
    }
  }
  const std::string command =
      std::string(MORVIK_UNIT_RUNNER) + " --seed " + std::to_string(GetParam().seed) + " " + script;
  FILE* runner = popen(command.c_str(), "r");
  ASSERT_NE(runner, nullptr);
  std::vector<std::string> lines;
  std::string line;
  // An int, since a char could not tell EOF from a byte of the output. Only text ended by a
  // newline becomes a line.
  for (int c; (c = std::fgetc(runner)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  // pclose waits for the runner to end; 0 means that it exited normally with success.
  ASSERT_EQ(pclose(runner), 0);
  // The record counts as finished only if its last line is a Clock entry.
  const bool finished = !lines.empty() && lines.back().find(" Clock ") != std::string::npos;
  test::CompareWithRecord(lines, finished, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Games, CoreRecordedGamesTest, ::testing::ValuesIn(test::RecordedGames()),
                         [](const auto& info) { return info.param.name; });

// With the game paused (a miss, a point, the end of a game) or no game at all, Left and Right
// show their pressed picture and move no one.
TEST_F(CoreTest, LeftAndRightMoveNoOneWithNoGameInPlay) {
  unit.SwitchOn();
  Click(Button::kTime);
  Click(Button::kGameA);
  // Lets the queue run until the game is in mode 8; the assertion stops the test if that start
  // takes longer.
  timers.Advance(3450);
  ASSERT_EQ(unit.Gam_Mode, 8);
  for (const Button button : {Button::kLeft, Button::kRight}) {
    for (int place = 2; place <= 9; ++place) {
      // Sets the scene by hand for each place: all hero pictures off, then position and picture
      // made to agree, then play halted. Without this a picture left from the previous round could
      // pass for the right one.
      unit.Vid_Show_All_Hero(false);
      unit.Gam_Hero_Pos = place;
      unit.Vid_Show_Hero(place, true);
      unit.Gam_Play = false;
      unit.Press(button);
      EXPECT_EQ(unit.Gam_Hero_Pos, place) << "place=" << place;
      EXPECT_TRUE(unit.Lit(Unit::Vid_Hero[place])) << "place=" << place;
      EXPECT_TRUE(unit.Lit(button == Button::kLeft ? segment::kLeftDown : segment::kRightDown));
      unit.Release(button);
    }
  }
}

TEST_F(CoreTest, WhatChangedIsToldOnceAndSetChangesNothing) {
  const std::string before = SegmentText(unit);
  // Drops what was marked while the unit was constructed, leaving only the changes made by
  // switching on.
  unit.TakeChanged();
  unit.SwitchOn();
  const auto changed = unit.TakeChanged();
  const std::string after = SegmentText(unit);
  for (int n = 1; n <= segment::kCount; ++n) {
    // Segments count from 1 and the text from 0, hence n - 1. A segment belonging to a digit is
    // expected to be reported even if it looks the same as before, since writing a digit marks it.
    const bool written_digit = segment::DigitPosition(n) != 0;
    EXPECT_EQ(changed.test(static_cast<size_t>(n)), before[n - 1] != after[n - 1] || written_digit)
        << "segment " << n;
  }
  // Taking the changes also empties them, so a second call has nothing to tell.
  EXPECT_TRUE(unit.TakeChanged().none());

  unit.Press(Button::kSet);
  unit.Release(Button::kSet);
  EXPECT_TRUE(unit.TakeChanged().none());
  EXPECT_EQ(unit.Gam_Mode, 0);
  EXPECT_TRUE(sounds.empty());

  // Left unreleased on purpose: the pressed picture and the move from mode 0 to 1 both come with
  // the press.
  unit.Press(Button::kTime);
  const auto pressed = unit.TakeChanged();
  EXPECT_TRUE(pressed.test(segment::kTimeDown));
  EXPECT_TRUE(unit.Lit(segment::kTimeDown));
  EXPECT_EQ(unit.Gam_Mode, 1);
}

}  // namespace
}  // namespace morvik
