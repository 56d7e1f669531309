#pragma once
// The unit's whole state for save states: its modes, game and miss variables, held flags, high
// scores, the 85 segments with the digits' glyphs, and its eight timers. Read checks every value
// before anything is applied, so a damaged state leaves the unit as it was.

#include <array>
#include <cstdint>
#include <optional>

#include "libretro/state_stream.h"
#include "unit/unit.h"

namespace libretro {

struct TimerState {
  int32_t interval_ms = 0;
  bool enabled = false;
  int64_t deadline_ms = 0;
};

struct UnitState {
  int32_t mode = 0;
  bool held_a = false;
  bool held_b = false;
  bool held_move = false;
  std::array<std::array<int32_t, 11>, 3> items{};
  int32_t hero_pos = 0;
  int32_t gate = 0;
  int32_t phase = 0;
  int32_t gate_count = 0;
  int32_t wait_count = 0;
  int32_t item_limit = 0;
  int32_t score = 0;
  int32_t miss_type = 0;
  bool play = false;
  int32_t misses = 0;
  int32_t miss_step = 0;
  int32_t hi_score_1 = 0;
  int32_t hi_score_2 = 0;
  std::array<bool, morvik::segment::kCount + 1> lit{};
  std::array<int32_t, 5> glyph{};
  std::array<TimerState, 8> timers{};
};

UnitState Capture(morvik::Unit& unit);
void Write(const UnitState& state, StateWriter& out);
std::optional<UnitState> Read(StateReader& in);
// Puts the unit back as the state has it; the segments and glyphs that differ are told to the
// unit's listeners as any change is.
void Apply(const UnitState& state, morvik::Unit& unit);

}  // namespace libretro
