#pragma once
// The two recorded games: their seeds, their scripts of presses and their record files, and the
// recorder that writes one line per change of what the unit shows. Shared by the test of the main
// window and the test of the unit's core, which must both give the very same records.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "timing/timer_queue.h"
#include "unit/unit.h"

namespace morvik::test {

// Image26 to Image29, the four digit positions.
inline constexpr int kFirstDigitSegment = 26;

struct ScriptedPress {
  int at_ms;    // from the first press of the game's button
  char button;  // A, B, T (Time), L or R
  int held_ms;
};

struct RecordedGame {
  std::string name;
  uint32_t seed;
  std::vector<ScriptedPress> script;
  std::string file;  // under tests/unit/data/
};

// Named by its game in the tests' output.
inline void PrintTo(const RecordedGame& game, std::ostream* os) { *os << game.name; }

const std::vector<RecordedGame>& RecordedGames();

// Calls `after` with the timer's name (without "Timer_") after every tick of the unit's timers.
void AfterEveryTick(Unit& unit, const std::function<void(const std::string& timer)>& after);

// Presses and releases along the script in virtual time, then lets two minutes run.
void PlayScript(const RecordedGame& game, timing::TimerQueue& timers,
                const std::function<void(char button, bool down)>& press);

class GameRecorder {
 public:
  void Start(int64_t now_ms) { t0_ = now_ms; }
  // One line: the time from the start, the cause (a timer's name or a press), the segments and
  // the samples. A step that changed nothing and played nothing adds no line; the record ends
  // with the first clock tick back in time mode.
  void Add(int64_t now_ms, const std::string& cause, const std::string& segments,
           const std::vector<std::string>& sounds, int mode);
  bool Finished() const { return finished_; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::string last_segments_;
  int64_t t0_ = 0;
  bool finished_ = false;
};

// Compares the recorder's lines with the file, line by line, or rewrites the file when
// MORVIK_REBASELINE is set.
void CompareWithRecord(const GameRecorder& recorder, const std::string& file);
// The same for lines written elsewhere (a program's output), which must end the record too.
void CompareWithRecord(const std::vector<std::string>& lines, bool finished,
                       const std::string& file);

}  // namespace morvik::test
