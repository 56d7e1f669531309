// Placeholder definitions until this subsystem is built; each is replaced by the real one.

#include "shell/tform1.h"

namespace morvik {

void TForm1::pm_0_menuPopup() {}
void TForm1::pm_1_aboutClick() {}
void TForm1::pm_2_readmeClick() {}
void TForm1::pm_3_whatsnewClick() {}
void TForm1::pm_4_manualClick() {}
void TForm1::pm_6_configClick() {}
void TForm1::pm_7_keysClick() {}
void TForm1::pm_8_hiscoreClick() {}
void TForm1::pm_11_splashscreenClick() {}
void TForm1::pm_14_exitClick() {}
void TForm1::btn_game_menu_topClick() {}
void TForm1::Vid_Display_Game_Menu() {}
void TForm1::la_menu_itemMouseEnter(forms::Label*) {}
void TForm1::la_menu_itemMouseLeave(forms::Label*) {}
void TForm1::la_menu_itemMouseUp(forms::Label*, forms::MouseButton) {}
void TForm1::AttachMenuHandlers() {}
void TForm1::BuildGameMenuItems() {}

}  // namespace morvik
