// Placeholder definitions until this subsystem is built; each is replaced by the real one.

#include "shell/tform1.h"

namespace morvik {

void TForm1::Gam_Set_Mode() {}
void TForm1::Gam_Stop_All_Timers() {}
void TForm1::inp_game_a_down() {}
void TForm1::inp_game_a_up() {}
void TForm1::inp_game_b_down() {}
void TForm1::inp_game_b_up() {}
void TForm1::inp_time_down() {}
void TForm1::inp_time_up() {}
void TForm1::Timer_Game_StartTimer() {}
void TForm1::inp_left_down() {}
void TForm1::inp_left_up() {}
void TForm1::inp_right_down() {}
void TForm1::inp_right_up() {}
void TForm1::Timer_GameTimer() {}
void TForm1::Timer_PointTimer() {}
void TForm1::Gam_Check_Miss() {}
void TForm1::Gam_Set_Level() {}
void TForm1::Timer_MissTimer() {}
void TForm1::Timer_Game_OverTimer() {}
void TForm1::AttachUnitHandlers() {}

}  // namespace morvik
