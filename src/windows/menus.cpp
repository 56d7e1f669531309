// The main window's commands: the pop-up menu with its function keys, and in full-screen mode the
// game menu, a panel in the top-left corner that unfolds one row per pop-up entry. The rows are
// made when the panel unfolds (taking the check marks of that moment) and removed when it folds;
// a row removed during one of its own events lives until the event is over. On a screen shorter
// than the unfolded panel, the panel, its rows and their text are scaled down together to fit.

#include <QImage>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "input/keys_form.h"
#include "shell/design_pictures.h"
#include "shell/tform1.h"
#include "skin/manual_form.h"
#include "system/window_placement.h"
#include "windows/about_form.h"
#include "windows/splash_form.h"

namespace morvik {

namespace {

constexpr int kRowHeight_px = 32;
constexpr int kPanelWidth_px = 256;
constexpr int kFoldedWidth_px = 36;
constexpr int kFoldedHeight_px = 32;
constexpr int kRowFont_px = 14;

// The height of the title band and of each row for `rows` rows on a screen `screen_height_px`
// high: as designed where the panel fits, else the largest that fits.
int GameMenuRowHeight(int screen_height_px, int rows) {
  if (screen_height_px >= kRowHeight_px * (rows + 1)) return kRowHeight_px;
  return std::max(1, screen_height_px / (rows + 1));
}

}  // namespace

void TForm1::AttachMenuHandlers() {
  pm_1_about.on_click = [this] { pm_1_aboutClick(); };
  pm_2_readme.on_click = [this] { pm_2_readmeClick(); };
  pm_3_whatsnew.on_click = [this] { pm_3_whatsnewClick(); };
  pm_4_manual.on_click = [this] { pm_4_manualClick(); };
  pm_6_config.on_click = [this] { pm_6_configClick(); };
  pm_7_keys.on_click = [this] { pm_7_keysClick(); };
  pm_8_hiscore.on_click = [this] { pm_8_hiscoreClick(); };
  pm_10_fullscreen.on_click = [this] { pm_10_fullscreenClick(); };
  pm_11_splashscreen.on_click = [this] { pm_11_splashscreenClick(); };
  pm_14_exit.on_click = [this] { pm_14_exitClick(); };
  btn_game_menu_top.on_click = [this] { btn_game_menu_topClick(); };

  // Full screen shows the backdrop, the logo and the game menu at their own size whatever the
  // zoom of the unit.
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &im_backdrop, &im_backdrop_logo, &btn_game_menu_background, &btn_game_menu_top}) {
    control->screen_pixels = true;
  }
  // The panel is taller than the unfolded menu; the control shows only its own size of it.
  btn_game_menu_background.SetPicture(DesignPicture(host, "game_menu.png"));
}

void TForm1::BuildGameMenuItems() {
  const auto& items = pm_0_menu.Items();
  Vid_Game_Menu_Items.fill(nullptr);
  std::copy_n(items.begin(), std::min(items.size(), Vid_Game_Menu_Items.size()),
              Vid_Game_Menu_Items.begin());
}

void TForm1::pm_0_menuPopup() {
  const bool shown_at_start = SplashForm ? SplashForm->chb_splashscreen.Checked() : true;
  pm_11_splashscreen.checked =
      Settings ? Settings->ReadBool("SplashScreen", shown_at_start) : shown_at_start;
  if (Vid_Fullscreen && Vid_Game_Menu_Open) {
    Vid_Game_Menu_Open = false;
    Vid_Display_Game_Menu();
  }
  UpdateZoomMenu();
  UpdateWindowMenu();
}

void TForm1::pm_1_aboutClick() {
  if (!AboutForm) return;
  AboutForm->Show();
  AboutForm->BringToFront();
}

void TForm1::pm_2_readmeClick() { host.desktop.OpenDocument(host.data.Find("Readme.txt")); }

void TForm1::pm_3_whatsnewClick() { host.desktop.OpenDocument(host.data.Find("Whatsnew.txt")); }

void TForm1::pm_4_manualClick() {
  if (ManualForm) ManualForm->Open();
}

// The Config.ini that the skin loads read; an installed one is copied to the user's own data
// folder first, where the next load finds it.
void TForm1::pm_6_configClick() {
  const sys::EditTarget target = host.data.ForEditing("Config.ini");
  if (!target.error.empty()) {
    host.desktop.MessageBox(target.error, sys::MessageIcon::kError);
    return;
  }
  host.desktop.OpenDocument(target.path);
}

void TForm1::pm_7_keysClick() {
  if (!KeysForm) return;
  sys::CentreOnScreen(*KeysForm, sys::ScreenOf(*this, host.desktop));
  KeysForm->Show();
  KeysForm->BringToFront();
  SetEnabled(false);
}

void TForm1::pm_8_hiscoreClick() {
  unit.Gam_HiScore1 = 0;
  if (Settings) Settings->WriteInteger("HiScore1", 0);
  unit.Gam_HiScore2 = 0;
  if (Settings) Settings->WriteInteger("HiScore2", 0);
  host.desktop.Beep();
}

void TForm1::pm_11_splashscreenClick() {
  pm_11_splashscreen.checked = !pm_11_splashscreen.checked;
  if (Settings) Settings->WriteBool("SplashScreen", pm_11_splashscreen.checked);
}

void TForm1::pm_14_exitClick() { host.desktop.EndProgram(); }

void TForm1::btn_game_menu_topClick() {
  Vid_Game_Menu_Open = !Vid_Game_Menu_Open;
  Vid_Display_Game_Menu();
}

void TForm1::Vid_Display_Game_Menu() {
  for (forms::Label* row : game_menu_rows) RemoveControl(*row);
  game_menu_rows.clear();
  if (!Vid_Game_Menu_Open) {
    btn_game_menu_background.SetStretch(false);
    btn_game_menu_background.SetHeight(kFoldedHeight_px);
    btn_game_menu_background.SetWidth(kFoldedWidth_px);
    btn_game_menu_top.SetBounds({0, 0, kFoldedWidth_px, kFoldedHeight_px});
    return;
  }
  const int row_count = static_cast<int>(Vid_Game_Menu_Items.size());
  const int row_px = GameMenuRowHeight(ClientHeight(), row_count);
  const int width_px = kPanelWidth_px * row_px / kRowHeight_px;
  for (int i = 1; i <= row_count; ++i) {
    forms::MenuItem* item = Vid_Game_Menu_Items[i - 1];
    auto& row = AddControl<forms::Label>("la_menu_item_" + std::to_string(i));
    row.screen_pixels = true;
    game_menu_rows.push_back(&row);
    row.SetBounds({0, row_px * i, width_px, row_px});
    row.layout = forms::Layout::kCenter;
    row.SetColor(forms::kBlack);
    row.SetTransparent(true);
    if (!item || item->IsSeparator()) continue;
    row.SetCaption("   " + item->caption + (item->checked ? " [V]" : ""));
    // A 16-pixel character cell: Arial's characters are 14 pixels high in it.
    const int font_px = (kRowFont_px * row_px + kRowHeight_px / 2) / kRowHeight_px;
    row.SetFont({"Arial", font_px, false, false, false, forms::kWhite});
    row.cursor = forms::Cursor::kHandPoint;
    row.SetEnabled(item->enabled);
    if (!item->enabled) continue;
    forms::Label* sender = &row;
    row.on_click = [item] { item->Click(); };
    row.on_mouse_enter = [this, sender] { la_menu_itemMouseEnter(sender); };
    row.on_mouse_leave = [this, sender] { la_menu_itemMouseLeave(sender); };
    row.on_mouse_up = [this, sender](forms::MouseButton button, forms::ShiftState, int, int) {
      la_menu_itemMouseUp(sender, button);
    };
  }
  if (row_px == kRowHeight_px) {
    btn_game_menu_background.SetWidth(kPanelWidth_px);
    btn_game_menu_background.SetHeight(kRowHeight_px * (row_count + 1));
    return;
  }
  // Scaled down, the whole panel picture is stretched so that its band and rows take the rows'
  // size; its rows past the last one lie below the screen's bottom edge.
  const forms::Picture& panel = btn_game_menu_background.GetPicture();
  btn_game_menu_background.SetStretch(true);
  btn_game_menu_background.SetBounds(
      {0, 0, width_px, std::max(1, panel.Height()) * row_px / kRowHeight_px});
  btn_game_menu_top.SetBounds({0, 0, kFoldedWidth_px * row_px / kRowHeight_px, row_px});
}

void TForm1::la_menu_itemMouseEnter(forms::Label* row) {
  if (row) row->SetTransparent(false);
}

void TForm1::la_menu_itemMouseLeave(forms::Label* row) {
  if (row) row->SetTransparent(true);
}

void TForm1::la_menu_itemMouseUp(forms::Label*, forms::MouseButton button) {
  if (button != forms::MouseButton::kLeft) return;
  Vid_Game_Menu_Open = false;
  Vid_Display_Game_Menu();
}

}  // namespace morvik
