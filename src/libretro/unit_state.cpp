/*
 * Moves the unit's state between the live unit, a plain record and the bytes of a save state.
 * Saving runs Capture and then Write, loading runs Read and then Apply. The bytes carry no field
 * names, so Write and Read must keep the same fields in the same order and width.
 */
#include "libretro/unit_state.h"

#include <limits>

namespace libretro {

namespace {

// The unit's timers in the order they were made, which is the order they are saved in.
std::array<timing::Timer*, 8> TimersOf(morvik::Unit& unit) {
  // A saved timer is known only by its place here: another order would hand old states' deadlines
  // to the wrong timers without any read failing.
  return {&unit.Timer_Clock, &unit.Timer_Alarm, &unit.Timer_Date,      &unit.Timer_Game_Start,
          &unit.Timer_Game,  &unit.Timer_Miss,  &unit.Timer_Game_Over, &unit.Timer_Point};
}

constexpr int32_t kAnyInt = std::numeric_limits<int32_t>::max();

}  // namespace

// The unit is not const because TimersOf gives out pointers that Apply writes through; nothing is
// assigned here.
UnitState Capture(morvik::Unit& unit) {
  UnitState s;
  s.mode = unit.Gam_Mode;
  s.held_a = unit.inp_Held_A;
  s.held_b = unit.inp_Held_B;
  s.held_move = unit.inp_Held_Move;
  for (size_t row = 0; row < 3; ++row) {
    for (size_t cell = 0; cell < 11; ++cell) s.items[row][cell] = unit.Gam_Item[row][cell];
  }
  s.hero_pos = unit.Gam_Hero_Pos;
  s.gate = unit.Gam_Gate;
  s.phase = unit.Gam_Phase;
  s.gate_count = unit.Gam_Gate_Count;
  s.wait_count = unit.Gam_Wait_Count;
  s.item_limit = unit.Gam_Item_Limit;
  s.score = unit.Gam_Score;
  s.miss_type = unit.Gam_Miss_Type;
  s.play = unit.Gam_Play;
  s.misses = unit.Gam_Misses;
  s.miss_step = unit.Gam_Miss_Step;
  s.hi_score_1 = unit.Gam_HiScore1;
  s.hi_score_2 = unit.Gam_HiScore2;
  // Segments and digits count from 1, so slot 0 of both arrays keeps its default and is still
  // written.
  for (int n = 1; n <= morvik::segment::kCount; ++n) s.lit[static_cast<size_t>(n)] = unit.Lit(n);
  for (int p = 1; p <= 4; ++p) s.glyph[static_cast<size_t>(p)] = unit.Glyph(p);
  const auto timers = TimersOf(unit);
  for (size_t i = 0; i < timers.size(); ++i) {
    s.timers[i] = {timers[i]->Interval(), timers[i]->Enabled(), timers[i]->Deadline()};
  }
  return s;
}

// Each field has a fixed width, so the length never depends on the values: a timer takes 4 + 1 + 8
// = 13 bytes, the eight of them 104.
void Write(const UnitState& s, StateWriter& out) {
  out.I32(s.mode);
  out.Bool(s.held_a);
  out.Bool(s.held_b);
  out.Bool(s.held_move);
  for (const auto& row : s.items) {
    for (int32_t cell : row) out.I32(cell);
  }
  for (int32_t v : {s.hero_pos, s.gate, s.phase, s.gate_count, s.wait_count, s.item_limit, s.score,
                    s.miss_type}) {
    out.I32(v);
  }
  out.Bool(s.play);
  for (int32_t v : {s.misses, s.miss_step, s.hi_score_1, s.hi_score_2}) out.I32(v);
  for (bool lit : s.lit) out.Bool(lit);
  for (int32_t glyph : s.glyph) out.I32(glyph);
  for (const TimerState& t : s.timers) {
    out.I32(t.interval_ms);
    out.Bool(t.enabled);
    out.I64(t.deadline_ms);
  }
}

std::optional<UnitState> Read(StateReader& in) {
  // The ranges the unit's own rules keep each value in; anything else is a damaged state.
  UnitState s;
  s.mode = in.Ranged(0, 10);
  s.held_a = in.Bool();
  s.held_b = in.Bool();
  s.held_move = in.Bool();
  for (auto& row : s.items) {
    for (int32_t& cell : row) cell = in.Ranged(0, 1);
  }
  // Keeps the position a valid index into Vid_Hero.
  s.hero_pos = in.Ranged(0, static_cast<int32_t>(morvik::Unit::Vid_Hero.size()) - 1);
  s.gate = in.Ranged(0, 2);
  s.phase = in.Ranged(0, 2);
  // With kAnyInt on top only negatives are refused: the bytes ff ff ff ff read as -1 and fail.
  s.gate_count = in.Ranged(0, kAnyInt);
  s.wait_count = in.Ranged(0, kAnyInt);
  s.item_limit = in.Ranged(0, kAnyInt);
  s.score = in.Ranged(0, kAnyInt);
  s.miss_type = in.Ranged(0, kAnyInt);
  s.play = in.Bool();
  s.misses = in.Ranged(0, kAnyInt);
  s.miss_step = in.Ranged(0, kAnyInt);
  // A high score may be negative; just the lowest int32, -2147483648, falls outside.
  s.hi_score_1 = in.Ranged(-kAnyInt, kAnyInt);
  s.hi_score_2 = in.Ranged(-kAnyInt, kAnyInt);
  for (bool& lit : s.lit) lit = in.Bool();
  for (int32_t& glyph : s.glyph) glyph = in.Ranged(morvik::kBlank, 9);
  for (TimerState& t : s.timers) {
    t.interval_ms = in.I32();
    t.enabled = in.Bool();
    t.deadline_ms = in.I64();
  }
  if (!in.Ok()) return std::nullopt;
  return s;
}

// Checks nothing itself, so the state must come from Capture or have passed Read.
void Apply(const UnitState& s, morvik::Unit& unit) {
  unit.Gam_Mode = s.mode;
  unit.inp_Held_A = s.held_a;
  unit.inp_Held_B = s.held_b;
  unit.inp_Held_Move = s.held_move;
  for (size_t row = 0; row < 3; ++row) {
    for (size_t cell = 0; cell < 11; ++cell) unit.Gam_Item[row][cell] = s.items[row][cell];
  }
  unit.Gam_Hero_Pos = s.hero_pos;
  unit.Gam_Gate = s.gate;
  unit.Gam_Phase = s.phase;
  unit.Gam_Gate_Count = s.gate_count;
  unit.Gam_Wait_Count = s.wait_count;
  unit.Gam_Item_Limit = s.item_limit;
  unit.Gam_Score = s.score;
  unit.Gam_Miss_Type = s.miss_type;
  unit.Gam_Play = s.play;
  unit.Gam_Misses = s.misses;
  unit.Gam_Miss_Step = s.miss_step;
  unit.Gam_HiScore1 = s.hi_score_1;
  unit.Gam_HiScore2 = s.hi_score_2;
  for (int p = 1; p <= 4; ++p) {
    const int glyph = s.glyph[static_cast<size_t>(p)];
    if (glyph == morvik::kBlank) {
      unit.BlankDigit(p);
    } else {
      unit.ShowDigit(p, glyph);
    }
  }
  // Runs after the digits so that the saved flags have the last word on whatever segments the
  // digit calls changed.
  for (int n = 1; n <= morvik::segment::kCount; ++n) unit.Show(n, s.lit[static_cast<size_t>(n)]);
  const auto timers = TimersOf(unit);
  for (size_t i = 0; i < timers.size(); ++i) {
    // The deadline goes back as saved, not counted from now, so the queue's clock must already be
    // at the saved time; the core calls RestoreNow before restoring the unit.
    timers[i]->Restore(s.timers[i].interval_ms, s.timers[i].enabled, s.timers[i].deadline_ms);
  }
}

}  // namespace libretro
