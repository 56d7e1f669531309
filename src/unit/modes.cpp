// The unit's modes: what entering each one does, the Time, Game A and Game B buttons with their
// held flags, and the start delay after which a ready game begins.

#include <algorithm>

#include "shell/tform1.h"
#include "unit/game_tables.h"
#include "unit/mode_table.h"

namespace morvik {

namespace {

// Moves the unit along the transition table, if the event leads anywhere from the current mode.
void Apply(TForm1& form, UnitEvent event) {
  const ModeConditions when{form.Timer_Game_Start.Enabled(), form.inp_Held_A, form.inp_Held_B};
  const int next = NextMode(event, form.Gam_Mode, when);
  if (next == kNoChange) return;
  form.Gam_Mode = next;
  form.Gam_Set_Mode();
}

}  // namespace

void TForm1::AttachUnitHandlers() {
  Timer_Clock.on_timer = [this] { Timer_ClockTimer(); };
  Timer_Alarm.on_timer = [this] { Timer_AlarmTimer(); };
  Timer_Date.on_timer = [this] { Timer_DateTimer(); };
  Timer_Game_Start.on_timer = [this] { Timer_Game_StartTimer(); };
  Timer_Game.on_timer = [this] { Timer_GameTimer(); };
  Timer_Miss.on_timer = [this] { Timer_MissTimer(); };
  Timer_Game_Over.on_timer = [this] { Timer_Game_OverTimer(); };
  Timer_Point.on_timer = [this] { Timer_PointTimer(); };
}

void TForm1::Gam_Stop_All_Timers() {
  for (platform::Timer* timer : {&Timer_Alarm, &Timer_Clock, &Timer_Date, &Timer_Game,
                                 &Timer_Game_Over, &Timer_Game_Start, &Timer_Miss, &Timer_Point}) {
    timer->SetEnabled(false);
  }
}

void TForm1::Gam_Set_Mode() {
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
      (game_a ? im_panel_game_a : im_panel_game_b).SetVisible(true);
      // A hand-edited store may hold a negative high score; the panel has no sign to show it.
      Vid_Show_Panel_Score(std::max(0, game_a ? Gam_HiScore1 : Gam_HiScore2), true);
      Gam_Hero_Pos = kHeroGone;
      Gam_Gate = kGateDown;
      Vid_Show_Gate(Gam_Gate);
      snd.Snd_Play(snd.Snd_Start);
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

void TForm1::inp_game_a_down() {
  btn_game_a_down.SetVisible(true);
  if (inp_Held_A) return;
  inp_Held_A = true;
  Apply(*this, UnitEvent::kGameADown);
}

void TForm1::inp_game_a_up() {
  btn_game_a_down.SetVisible(false);
  inp_Held_A = false;
  Apply(*this, UnitEvent::kGameAUp);
}

void TForm1::inp_game_b_down() {
  btn_game_b_down.SetVisible(true);
  if (inp_Held_B) return;
  inp_Held_B = true;
  Apply(*this, UnitEvent::kGameBDown);
}

void TForm1::inp_game_b_up() {
  btn_game_b_down.SetVisible(false);
  inp_Held_B = false;
  Apply(*this, UnitEvent::kGameBUp);
}

void TForm1::inp_time_down() {
  btn_time_down.SetVisible(true);
  if (inp_Held_Move) return;
  inp_Held_Move = true;
  Apply(*this, UnitEvent::kTimeDown);
}

void TForm1::inp_time_up() {
  btn_time_down.SetVisible(false);
  inp_Held_Move = false;
  Apply(*this, UnitEvent::kTimeUp);
}

void TForm1::Timer_Game_StartTimer() {
  // The start delay ticks once, whether or not the game could begin: a game button still held
  // starts the game at its release instead.
  Timer_Game_Start.SetEnabled(false);
  Apply(*this, UnitEvent::kStartTick);
}

}  // namespace morvik
