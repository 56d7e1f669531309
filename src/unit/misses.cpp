// After a collision: the miss sequence that shows the accident and either resumes play or, at
// the fifth miss, hands over to the game-over sequence, which plays the jingle, keeps a beaten
// high score, holds the last picture for 30 s and returns to time mode.

#include "unit/game_tables.h"
#include "unit/unit.h"

namespace morvik {

namespace {
constexpr int kLastMiss = 5;
}

void Unit::Timer_MissTimer() {
  switch (Gam_Miss_Step) {
    case 1: {
      // Only the segment goes: the cell keeps its item, and the hero stays where he was hit.
      const MissCell& m = kMissCells[Gam_Miss_Type];
      Show(Vid_Item[m.row][m.cell], false);
      Show(Vid_Miss[m.picture], true);
      Snd_Play(Sample::kMiss);
      ++Gam_Misses;
      Vid_Show_Panel_Miss(Gam_Misses);
      Timer_Miss.SetInterval(Gam_Misses == kLastMiss ? 100 : Timer_Game.Interval() + 300);
      break;
    }
    case 2:
      if (Gam_Misses == kLastMiss) {
        Gam_Phase = 1;
        Timer_Game_Over.SetInterval(1);
        Timer_Game_Over.SetEnabled(true);
        break;
      }
      // Play resumes where it stood; the hero has to come back in at position 1.
      Vid_Show_All_Miss(false);
      ShowItems();
      Vid_Show_Hero(Gam_Hero_Pos, false);
      Gam_Hero_Pos = kHeroGone;
      Gam_Play = true;
      Timer_Game.SetEnabled(true);
      Gam_Set_Level();
      Timer_Miss.SetEnabled(false);
      break;
    default:
      // After the fifth miss the timer runs on without effect until a mode entry stops it.
      break;
  }
  ++Gam_Miss_Step;
}

void Unit::Timer_Game_OverTimer() {
  switch (Gam_Phase) {
    case 1:
      Snd_Play(Sample::kGameover);
      Timer_Game_Over.SetInterval(3600);
      break;
    case 2:
      UpdateHighScore();
      Gam_Mode = 10;
      Gam_Set_Mode();
      Timer_Game_Over.SetInterval(30000);
      break;
    case 3:
      Gam_Mode = 1;
      Gam_Set_Mode();
      Timer_Game_Over.SetEnabled(false);
      break;
    default:
      break;
  }
  ++Gam_Phase;
}

void Unit::UpdateHighScore() {
  // Only a strictly better score counts, and the front end is told at once to keep it.
  if (Gam_Mode == 8 && Gam_Score > Gam_HiScore1) {
    Gam_HiScore1 = Gam_Score;
    if (on_high_score) on_high_score(1, Gam_HiScore1);
  } else if (Gam_Mode == 9 && Gam_Score > Gam_HiScore2) {
    Gam_HiScore2 = Gam_Score;
    if (on_high_score) on_high_score(2, Gam_HiScore2);
  }
}

}  // namespace morvik
