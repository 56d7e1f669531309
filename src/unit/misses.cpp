// After a collision: the miss sequence that shows the accident and either resumes play or, at
// the fifth miss, hands over to the game-over sequence, which plays the jingle, keeps a beaten
// high score, holds the last picture for 30 s and returns to time mode.

#include "shell/tform1.h"
#include "unit/game_tables.h"

namespace morvik {

namespace {
constexpr int kLastMiss = 5;
}

void TForm1::Timer_MissTimer() {
  switch (Gam_Miss_Step) {
    case 1: {
      // Only the segment goes: the cell keeps its item, and the hero stays where he was hit.
      const MissCell& m = kMissCells[Gam_Miss_Type];
      Vid_Item[m.row][m.cell]->SetVisible(false);
      Vid_Miss[m.picture]->SetVisible(true);
      snd.Snd_Play(snd.Snd_Miss);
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

void TForm1::Timer_Game_OverTimer() {
  switch (Gam_Phase) {
    case 1:
      snd.Snd_Play(snd.Snd_Gameover);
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

void TForm1::UpdateHighScore() {
  // Only a strictly better score counts, and it is stored at once.
  if (Gam_Mode == 8 && Gam_Score > Gam_HiScore1) {
    Gam_HiScore1 = Gam_Score;
    if (Settings) Settings->WriteInteger("HiScore1", Gam_HiScore1);
  } else if (Gam_Mode == 9 && Gam_Score > Gam_HiScore2) {
    Gam_HiScore2 = Gam_Score;
    if (Settings) Settings->WriteInteger("HiScore2", Gam_HiScore2);
  }
}

}  // namespace morvik
