#pragma once
// The unit's mode transitions as one decision table: which mode a button event or the end of the
// start delay leads to from each mode. Pure and side-effect free, so the whole matrix is tested
// on its own; TForm1 applies the answer by storing the mode and calling Gam_Set_Mode.

#include <array>

namespace morvik {

enum class UnitEvent { kTimeDown, kTimeUp, kGameADown, kGameAUp, kGameBDown, kGameBUp, kStartTick };
inline constexpr int kUnitEventCount = 7;
inline constexpr int kModeCount = 11;  // modes 0-10
inline constexpr int kNoChange = -1;

// What an event needs besides the mode before it may move the unit.
enum class Guard {
  kNone,
  kStartDelayOver,  // Timer_Game_Start no longer runs
  kGameButtonFree,  // the ready game's own button (A in mode 6, B in mode 7) is not held
};

struct ModeConditions {
  bool start_delay_running = false;
  bool held_a = false;
  bool held_b = false;
};

namespace mode_table {

constexpr int X = kNoChange;

// Row per event, column per mode 0-10.
inline constexpr std::array<std::array<int, kModeCount>, kUnitEventCount> kNext = {{
    //  0  1  2  3  4  5  6  7  8  9 10
    {1, 2, 3, 4, 5, 1, X, X, X, X, 1},  // Time down
    {X, X, X, X, X, X, X, X, X, X, X},  // Time up
    {1, 6, 6, 6, 6, 6, X, X, X, X, 6},  // Game A down
    {X, X, X, X, X, X, 8, X, X, X, X},  // Game A up
    {1, 7, 7, 7, 7, 7, X, X, X, X, 7},  // Game B down
    {X, X, X, X, X, X, X, 9, X, X, X},  // Game B up
    {X, X, X, X, X, X, 8, 9, X, X, X},  // Timer_Game_Start tick
}};

// The condition each row's moves need, rows in the same order.
inline constexpr std::array<Guard, kUnitEventCount> kGuard = {
    Guard::kNone,            // Time down
    Guard::kNone,            // Time up
    Guard::kNone,            // Game A down
    Guard::kStartDelayOver,  // Game A up
    Guard::kNone,            // Game B down
    Guard::kStartDelayOver,  // Game B up
    Guard::kGameButtonFree,  // Timer_Game_Start tick
};

}  // namespace mode_table

// The mode that `event` leads to from `mode`, or kNoChange.
constexpr int NextMode(UnitEvent event, int mode, ModeConditions when) {
  if (mode < 0 || mode >= kModeCount) return kNoChange;
  const int e = static_cast<int>(event);
  const int next = mode_table::kNext[e][mode];
  if (next == kNoChange) return kNoChange;
  switch (mode_table::kGuard[e]) {
    case Guard::kNone:
      return next;
    case Guard::kStartDelayOver:
      return when.start_delay_running ? kNoChange : next;
    case Guard::kGameButtonFree:
      return (mode == 6 ? when.held_a : when.held_b) ? kNoChange : next;
  }
  return kNoChange;
}

}  // namespace morvik
