/*
 * Supplies two seeded games with fixed press scripts, and the steps that turn a run of one into
 * text lines and check them against a stored file. PlayScript moves virtual time and calls back at
 * each press and release, while the handlers wrapped by AfterEveryTick call back after each tick.
 * A test turns both kinds of event into lines, here through GameRecorder::Add, and
 * CompareWithRecord judges them at the end.
 */
#include "unit/recorded_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace morvik::test {

namespace {

// Game A: the script of the whole game of the mode test's record, scoring four points and then
// taking five misses of different kinds.
// clang-format off
std::vector<ScriptedPress> GameAScript() {
  return {
      {0, 'A', 200},
      {7100, 'R', 20}, {7300, 'R', 20}, {7500, 'R', 20}, {7700, 'R', 20}, {7900, 'R', 20},
      {8100, 'R', 20}, {11300, 'R', 20}, {11500, 'R', 20}, {11700, 'R', 20}, {11900, 'R', 20},
      {12500, 'R', 20}, {13900, 'R', 20}, {14400, 'R', 20}, {14600, 'R', 20}, {14650, 'L', 20},
      {14700, 'R', 20}, {14800, 'R', 20}, {15000, 'R', 20}, {15200, 'R', 20}, {15400, 'R', 20},
      {18100, 'R', 20}, {18200, 'R', 20}, {18300, 'R', 20}, {18400, 'R', 20}, {18500, 'R', 20},
      {22200, 'R', 20}, {23300, 'R', 20}, {23400, 'R', 20}, {26000, 'R', 20}, {26100, 'R', 20},
      {37700, 'R', 20}, {48040, 'R', 20}, {48080, 'R', 20}, {48120, 'R', 20}, {48160, 'R', 20},
      {65200, 'R', 20}, {65240, 'R', 20}, {65280, 'R', 20}, {65320, 'R', 20}, {66300, 'R', 20},
  };
}
// clang-format on

// Game B, held past the start delay: a steady walk to the right with a step back now and then,
// and Time, Game A and Game B pressed during play, which a running game ignores; the last
// presses fall in the pause after the game, which only shows them.
std::vector<ScriptedPress> GameBScript() {
  std::vector<ScriptedPress> script = {{0, 'B', 4000}};
  for (int i = 0; i < 85; ++i) {
    // Presses start 310 ms apart and last 40 to 160 ms, so each is released before the next: i =
    // 84 goes down at 30340 ms and up at 30500 ms.
    const int at = 4300 + i * 310;
    // The first match wins: L at i = 3, 10, 17 and so on, T at 5, 28, 51 and 74, A at 11, 40 and
    // 69, R otherwise.
    const char button = i % 7 == 3 ? 'L' : i % 23 == 5 ? 'T' : i % 29 == 11 ? 'A' : 'R';
    script.push_back({at, button, 40 + (i % 5) * 30});
  }
  return script;
}

}  // namespace

const std::vector<RecordedGame>& RecordedGames() {
  // Game A has to stay first: WholeGameTest plays front() and sets this same seed in its own
  // constructor.
  static const std::vector<RecordedGame> games = {
      {"GameA", 20240611, GameAScript(), "game_a_segments.txt"},
      {"GameB", 19780301, GameBScript(), "game_b_segments.txt"},
  };
  return games;
}

void AfterEveryTick(Unit& unit, const std::function<void(const std::string&)>& after) {
  for (timing::Timer* t :
       {&unit.Timer_Clock, &unit.Timer_Alarm, &unit.Timer_Date, &unit.Timer_Game_Start,
        &unit.Timer_Game, &unit.Timer_Miss, &unit.Timer_Game_Over, &unit.Timer_Point}) {
    std::function<void()> handler = t->on_timer;
    const std::string name = t->Name().substr(6);
    // The old handler is copied first, or the wrapper would call itself. Assigning on_timer later
    // drops the wrapper, and a second AfterEveryTick would report each tick twice.
    t->on_timer = [handler, name, after] {
      handler();
      after(name);
    };
  }
}

void PlayScript(const RecordedGame& game, timing::TimerQueue& timers,
                const std::function<void(char, bool)>& press) {
  const int64_t t0 = timers.NowMs();
  for (const ScriptedPress& p : game.script) {
    // The script must be in time order without overlaps, since a press due before the previous
    // release would make this step negative.
    timers.Advance(t0 + p.at_ms - timers.NowMs());
    press(p.button, true);
    timers.Advance(p.held_ms);
    press(p.button, false);
  }
  timers.Advance(120000);
}

void GameRecorder::Add(int64_t now_ms, const std::string& cause, const std::string& segments,
                       const std::vector<std::string>& sounds, int mode) {
  if (finished_) return;
  std::string played;
  for (const std::string& s : sounds) played += " " + s;
  // This return comes before the check that ends the record, so a clock tick in mode 1 that
  // changes nothing does not finish it.
  if (segments == last_segments_ && played.empty()) return;
  last_segments_ = segments;
  char time[16];
  std::snprintf(time, sizeof time, "%6lld", static_cast<long long>(now_ms - t0_));
  std::string line = std::string(time) + " " + cause;
  // Pads short causes so that the segments line up: six characters of time, a space and up to 11
  // of cause. The max keeps a longer cause from being cut.
  line.resize(std::max<size_t>(line.size(), 18), ' ');
  lines_.push_back(line + " " + segments + " s:" + played);
  if (cause == "Clock" && mode == 1) finished_ = true;
}

void CompareWithRecord(const GameRecorder& recorder, const std::string& file) {
  CompareWithRecord(recorder.Lines(), recorder.Finished(), file);
}

void CompareWithRecord(const std::vector<std::string>& lines, bool finished,
                       const std::string& file) {
  const char* source_dir = std::getenv("MORVIK_SOURCE_DIR");
  const std::string path = std::string(source_dir ? source_dir : ".") + "/tests/unit/data/" + file;
  // Writing comes before the assertion, so an unfinished game still replaces the file and then
  // fails.
  if (std::getenv("MORVIK_REBASELINE")) {
    std::ofstream out(path);
    for (const std::string& line : lines) out << line << "\n";
  }
  ASSERT_TRUE(finished) << "the game did not come back to time mode";
  if (std::getenv("MORVIK_REBASELINE")) GTEST_SKIP() << "rewrote " << path;
  std::ifstream in(path);
  ASSERT_TRUE(in) << "no record at " << path << "; run with MORVIK_REBASELINE=1";
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  // Only the common length is compared here, which reports the first differing line; the size
  // check afterwards catches a record that merely stops early or runs on.
  for (size_t i = 0; i < std::min(expected.size(), lines.size()); ++i) {
    ASSERT_EQ(lines[i], expected[i]) << "first difference at line " << i + 1 << " of " << file;
  }
  EXPECT_EQ(lines.size(), expected.size()) << file;
}

}  // namespace morvik::test
