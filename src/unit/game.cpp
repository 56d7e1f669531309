// The running game: the tick that moves the item rows, brings in new items, lets the hero enter
// by himself and turns the gate; the hero's moves with Left and Right; scoring with its point
// pause; the collision test and the speed table.

#include "unit/game_tables.h"
#include "unit/unit.h"

namespace morvik {

void Unit::Timer_GameTimer() {
  // The count is taken before the row moves, so an item leaving on this tick still counts.
  int items_on_screen = 0;
  for (int cell = 1; cell <= 10; ++cell) items_on_screen += Gam_Item[1][cell] + Gam_Item[2][cell];
  const int draw = random_.Next(4);  // drawn on every tick, even when the rules decide
  if (Gam_Phase == 1) {
    // The upper row runs right to left and enters at cell 10.
    for (int i = 1; i <= 9; ++i) Gam_Item[1][i] = Gam_Item[1][i + 1];
    Gam_Item[1][10] = NewItemEnters(draw, Gam_Item[1][9] != 0, items_on_screen, Gam_Item_Limit);
  } else {
    // The lower row runs left to right and enters at cell 1.
    for (int i = 10; i >= 2; --i) Gam_Item[2][i] = Gam_Item[2][i - 1];
    Gam_Item[2][1] = NewItemEnters(draw, Gam_Item[2][2] != 0, items_on_screen, Gam_Item_Limit);
  }
  ShowItems();
  Snd_Play(Gam_Phase == 1 ? Sample::kMoveUp : Sample::kMoveDown);

  // The hero comes by himself only on the tenth hero-less tick of a game; the count is never
  // reset during the game, so that happens at most once.
  if (Gam_Hero_Pos == kHeroGone) {
    ++Gam_Wait_Count;
    if (Gam_Wait_Count == 10) {
      Gam_Hero_Pos = 1;
      Vid_Show_Hero(Gam_Hero_Pos, true);
    }
  }

  Gam_Miss_Type = 0;
  Gam_Check_Miss();
  if (Gam_Miss_Type != 0) {
    // The phase and the gate count stay: the same row moves again once play resumes.
    StartMissSequence();
    return;
  }
  Gam_Phase = 3 - Gam_Phase;
  if (++Gam_Gate_Count == 8) {
    Gam_Gate_Count = 0;
    Gam_Gate = 3 - Gam_Gate;
    Vid_Show_Gate(Gam_Gate);
  }
}

void Unit::ShowItems() {
  for (int row = 1; row <= 2; ++row) {
    for (int cell = 1; cell <= 10; ++cell) {
      Show(Vid_Item[row][cell], Gam_Item[row][cell] != 0);
    }
  }
}

void Unit::Gam_Check_Miss() {
  if (Gam_Hero_Pos < 0 || Gam_Hero_Pos >= static_cast<int>(kMissTypesAt.size())) return;
  // Later types win: with both cells of a column full, the higher one is the hit.
  for (const int type : kMissTypesAt[Gam_Hero_Pos]) {
    const MissCell& m = kMissCells[type];
    if (type != 0 && Gam_Item[m.row][m.cell] != 0) Gam_Miss_Type = type;
  }
}

void Unit::StartMissSequence() {
  Gam_Stop_All_Timers();
  Gam_Play = false;
  Gam_Miss_Step = 1;
  Timer_Miss.SetInterval(250);
  Timer_Miss.SetEnabled(true);
}

void Unit::Gam_Set_Level() {
  if (Gam_Mode != 8 && Gam_Mode != 9) return;
  const Level level = LevelFor(Gam_Mode, Gam_Score);
  Gam_Item_Limit = level.item_limit;
  Timer_Game.SetInterval(level.interval_ms);
}

void Unit::MoveHero(int position) {
  Vid_Show_Hero(Gam_Hero_Pos, false);
  Gam_Hero_Pos = position;
  Vid_Show_Hero(Gam_Hero_Pos, true);
}

void Unit::MoveHeroInto(int position) {
  MoveHero(position);
  Gam_Miss_Type = 0;
  Gam_Check_Miss();
  if (Gam_Miss_Type != 0) StartMissSequence();
}

void Unit::inp_right_down() {
  if (!HoldDown(inp_Held_Move, segment::kRightDown) || !Gam_Play) return;
  const int to = kHeroMoves[Gam_Hero_Pos].right;
  if (to == kNoMove) return;
  if (Gam_Hero_Pos == kHeroGone) {
    // The entry is tested by the next tick, not now.
    MoveHero(to);
    return;
  }
  if (to == kHeroPastGate) {
    if (Gam_Gate != kGateUp) return;
    MoveHero(to);
    Snd_Play(Sample::kPoint);
    ++Gam_Score;
    Vid_Show_Panel_Score(Gam_Score, true);
    Gam_Set_Level();
    Gam_Play = false;
    Timer_Point.SetInterval(200);
    Timer_Point.SetEnabled(true);
    return;
  }
  MoveHeroInto(to);
}

void Unit::inp_right_up() { HoldUp(inp_Held_Move, segment::kRightDown); }

void Unit::inp_left_down() {
  if (!HoldDown(inp_Held_Move, segment::kLeftDown) || !Gam_Play) return;
  const int to = kHeroMoves[Gam_Hero_Pos].left;
  if (to == kNoMove) return;
  MoveHeroInto(to);
}

void Unit::inp_left_up() { HoldUp(inp_Held_Move, segment::kLeftDown); }

void Unit::Timer_PointTimer() {
  Vid_Show_Hero(Gam_Hero_Pos, false);
  Gam_Hero_Pos = kHeroGone;
  Gam_Play = true;
  Timer_Point.SetEnabled(false);
}

}  // namespace morvik
