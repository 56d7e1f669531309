// The unit's ways in and out: its timers, the one entry of every button, the segments' state
// and what is told of its changes.

#include "unit/unit.h"

namespace morvik {

namespace {

// The segments lit before the unit is switched on: the body, the screen top and the buttons'
// released pictures.
constexpr int kLitAtStart[] = {segment::kBackground, segment::kScreenTop, segment::kGameATop,
                               segment::kGameBTop,   segment::kTimeTop,   segment::kSetTop,
                               segment::kLeftTop,    segment::kRightTop};

using Operation = void (Unit::*)();
struct ButtonOperations {
  Operation down;
  Operation up;
};

// By Button, Game A to Right; Set has none.
constexpr ButtonOperations kOperations[] = {
    {&Unit::inp_game_a_down, &Unit::inp_game_a_up}, {&Unit::inp_game_b_down, &Unit::inp_game_b_up},
    {&Unit::inp_time_down, &Unit::inp_time_up},     {&Unit::inp_left_down, &Unit::inp_left_up},
    {&Unit::inp_right_down, &Unit::inp_right_up},
};

// The enum value is the table index, so the rows must keep Button's order. kSet is 5 and the table
// ends at index 4, so it gets nullptr, and Press and Release then do nothing.
const ButtonOperations* OperationsOf(Button button) {
  const auto n = static_cast<size_t>(button);
  return n < std::size(kOperations) ? &kOperations[n] : nullptr;
}

}  // namespace

Unit::Unit(timing::TimerQueue& timers, const timing::LocalClock& clock, timing::Random& random)
    : Timer_Clock(timers, "Timer_Clock"),
      Timer_Alarm(timers, "Timer_Alarm"),
      Timer_Date(timers, "Timer_Date"),
      Timer_Game_Start(timers, "Timer_Game_Start"),
      Timer_Game(timers, "Timer_Game"),
      Timer_Miss(timers, "Timer_Miss"),
      Timer_Game_Over(timers, "Timer_Game_Over"),
      Timer_Point(timers, "Timer_Point"),
      clock_(clock),
      random_(random) {
  // Written straight into lit_, not through Show, so TakeChanged does not report these segments;
  // their first state has to be read with Lit.
  for (const int n : kLitAtStart) lit_[static_cast<size_t>(n)] = true;
  // The handlers hold this unit's address, so it must stay where it was built; the deleted copy
  // operations ensure that.
  Timer_Clock.on_timer = [this] { Timer_ClockTimer(); };
  Timer_Alarm.on_timer = [this] { Timer_AlarmTimer(); };
  Timer_Date.on_timer = [this] { Timer_DateTimer(); };
  Timer_Game_Start.on_timer = [this] { Timer_Game_StartTimer(); };
  Timer_Game.on_timer = [this] { Timer_GameTimer(); };
  Timer_Miss.on_timer = [this] { Timer_MissTimer(); };
  Timer_Game_Over.on_timer = [this] { Timer_Game_OverTimer(); };
  Timer_Point.on_timer = [this] { Timer_PointTimer(); };
}

void Unit::Press(Button button) {
  if (const ButtonOperations* op = OperationsOf(button)) (this->*op->down)();
}

void Unit::Release(Button button) {
  if (const ButtonOperations* op = OperationsOf(button)) (this->*op->up)();
}

void Unit::SwitchOn() {
  Gam_Mode = 0;
  Gam_Set_Mode();
}

// Reading also clears the set. A segment lit and cleared again between two calls is still
// reported, though its state is the same as before.
std::bitset<segment::kCount + 1> Unit::TakeChanged() {
  const auto changed = changed_;
  changed_.reset();
  return changed;
}

// Setting the state a segment already has reports nothing. Both records are updated before the
// callback, so a handler that asks Lit(n) gets the new state.
void Unit::Show(int n, bool on) {
  bool& lit = lit_[static_cast<size_t>(n)];
  if (lit == on) return;
  lit = on;
  changed_.set(static_cast<size_t>(n));
  if (on_segment_changed) on_segment_changed(n);
}

void Unit::Snd_Play(Sample sample) {
  if (on_sound) on_sound(sample);
}

// The picture lights even when the press does not count. A repeated down finds the flag set and
// returns false, so holding Time in mode 1 moves to mode 2 and no further.
bool Unit::HoldDown(bool& held, int pressed_segment) {
  Show(pressed_segment, true);
  if (held) return false;
  held = true;
  return true;
}

// Clears the flag without asking which button set it, so among buttons sharing one, any release
// lets the next down count.
void Unit::HoldUp(bool& held, int pressed_segment) {
  Show(pressed_segment, false);
  held = false;
}

}  // namespace morvik
