// The unit's modes: what entering each one does, the Time, Game A and Game B buttons with their
// held flags, and the start delay after which a ready game begins.

#include <algorithm>

#include "unit/game_tables.h"
#include "unit/mode_table.h"
#include "unit/unit.h"

namespace morvik {

namespace {

// Moves the unit along the transition table, if the event leads anywhere from the current mode.
void Apply(Unit& unit, UnitEvent event) {
  const ModeConditions when{unit.Timer_Game_Start.Enabled(), unit.inp_Held_A, unit.inp_Held_B};
  const int next = NextMode(event, unit.Gam_Mode, when);
  if (next == kNoChange) return;
  unit.Gam_Mode = next;
  unit.Gam_Set_Mode();
}

}  // namespace

void Unit::Gam_Stop_All_Timers() {
  for (timing::Timer* timer : {&Timer_Alarm, &Timer_Clock, &Timer_Date, &Timer_Game,
                               &Timer_Game_Over, &Timer_Game_Start, &Timer_Miss, &Timer_Point}) {
    timer->SetEnabled(false);
  }
}

void Unit::Gam_Set_Mode() {
  switch (Gam_Mode) {
    case 0:
      Vid_Show_All(true);
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      EnterWatchMode();
      break;
    case 6:
    case 7: {
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      const bool game_a = Gam_Mode == 6;
      Show(game_a ? segment::kPanelGameA : segment::kPanelGameB, true);
      // A hand-edited store may hold a negative high score; the panel has no sign to show it.
      Vid_Show_Panel_Score(std::max(0, game_a ? Gam_HiScore1 : Gam_HiScore2), true);
      Gam_Hero_Pos = kHeroGone;
      Gam_Gate = kGateDown;
      Vid_Show_Gate(Gam_Gate);
      Snd_Play(Sample::kStart);
      Timer_Game_Start.SetInterval(3450);
      Timer_Game_Start.SetEnabled(true);
      break;
    }
    case 8:
    case 9:
      // Entered only from the ready mode, whose display and timers stay as they are.
      Gam_Score = 0;
      Vid_Show_Panel_Score(Gam_Score, true);
      Gam_Misses = 0;
      Vid_Show_Panel_Miss(Gam_Misses);
      for (auto& row : Gam_Item) row.fill(0);
      Gam_Play = true;
      Gam_Set_Level();
      Gam_Phase = 1;
      Gam_Gate_Count = 4;
      Gam_Wait_Count = 0;
      Timer_Game.SetEnabled(true);
      break;
    default:
      // Game over keeps the last picture of the game.
      break;
  }
}

void Unit::inp_game_a_down() {
  if (HoldDown(inp_Held_A, segment::kGameADown)) Apply(*this, UnitEvent::kGameADown);
}

void Unit::inp_game_a_up() {
  HoldUp(inp_Held_A, segment::kGameADown);
  Apply(*this, UnitEvent::kGameAUp);
}

void Unit::inp_game_b_down() {
  if (HoldDown(inp_Held_B, segment::kGameBDown)) Apply(*this, UnitEvent::kGameBDown);
}

void Unit::inp_game_b_up() {
  HoldUp(inp_Held_B, segment::kGameBDown);
  Apply(*this, UnitEvent::kGameBUp);
}

void Unit::inp_time_down() {
  if (HoldDown(inp_Held_Move, segment::kTimeDown)) Apply(*this, UnitEvent::kTimeDown);
}

void Unit::inp_time_up() {
  HoldUp(inp_Held_Move, segment::kTimeDown);
  Apply(*this, UnitEvent::kTimeUp);
}

void Unit::Timer_Game_StartTimer() {
  // The start delay ticks once, whether or not the game could begin: a game button still held
  // starts the game at its release instead.
  Timer_Game_Start.SetEnabled(false);
  Apply(*this, UnitEvent::kStartTick);
}

}  // namespace morvik
