/*
 * Sets up the main window in two stages and takes it down again. The constructor gives the
 * controls their design values and connects the handlers; FormCreate, run on the built form, opens
 * the settings store, reads the display mode and high scores from it, loads the skin and seeds the
 * random source. FormClose lets the store go, so settings can be read and written only between
 * those two calls.
 */
#include "shell/tform1.h"

#include "face/skin_design.h"
#include "system/window_placement.h"

namespace morvik {

TForm1::TForm1(Host& h) : forms::Form("Form1"), host(h) {
  ApplyDesign();
  AttachUnitPresenter();
  AttachInputHandlers();
  AttachMenuHandlers();
  AttachZoomHandlers();
  AttachWindowOptionHandlers();
}

TForm1::~TForm1() = default;

void TForm1::ApplyDesign() {
  border_style = forms::BorderStyle::kNone;
  SetClientWidth(564);
  SetClientHeight(372);
  SetColor(forms::kWhite);
  SetTransparentColor(true);
  SetTransparentColorValue(forms::kWhite);
  key_preview = true;
  popup_menu = &pm_0_menu;
  font = {"MS Sans Serif", 11};
  SetVisible(true);

  im_backdrop.SetBounds({0, 0, 564, 372});
  im_backdrop.SetCenter(true);
  im_backdrop.SetVisible(false);
  im_backdrop_logo.SetBounds({0, 0, 64, 64});
  im_backdrop_logo.SetTransparent(true);
  im_backdrop_logo.SetVisible(false);

  const auto& design = SkinDesign();
  for (int n = 1; n <= 85; ++n) {
    // The lookup is by name and its result is used unchecked, so each design entry from 1 to 85
    // must name an existing Image control.
    auto* image = static_cast<forms::Image*>(FindControl(design[n].name));
    Gfx_Skin_Table[n] = image;
    image->SetBounds(design[n].rect);
    image->SetTransparent(design[n].transparent);
    image->SetVisible(design[n].shown);
  }
  for (forms::Image* top :
       {&btn_game_a_top, &btn_game_b_top, &btn_time_top, &btn_left_top, &btn_right_top}) {
    top->cursor = forms::Cursor::kHandPoint;
    top->show_hint = true;
  }
  btn_set_top.cursor = forms::Cursor::kHelp;
  btn_set_top.show_hint = true;

  btn_game_menu_background.SetBounds({0, 0, 36, 32});
  btn_game_menu_background.SetTransparent(true);
  btn_game_menu_top.SetBounds({0, 0, 36, 32});
  btn_game_menu_top.cursor = forms::Cursor::kHandPoint;

  pm_1_about.is_default = true;
  pm_0_menu.on_popup = [this] { pm_0_menuPopup(); };
  on_activate = [this] { FormActivate(); };
  on_close = [this] { FormClose(); };
  layout_screen = sys::ScreenOf(*this, host.desktop);
}

void TForm1::FormCreate() {
  host.desktop.SetApplicationTitle(kApplicationTitle);
  const sys::ScreenSize screen = host.desktop.Screen();
  // Moved a full screen up and left: on a 1920 by 1080 screen the 372 pixel high window ends at
  // -708, out of sight.
  SetTop(-screen.height_px);
  SetLeft(-screen.width_px);
  layout_screen = sys::ScreenOf(*this, host.desktop);
  Settings = std::make_unique<SettingsStore>();
  Vid_Fullscreen = Settings->ReadBool("FullscreenMode", true);
  pm_10_fullscreen.checked = Vid_Fullscreen;
  Vid_Load_Zoom();
  Opt_Load();
  Gfx_Load_Skin();
  Vid_Game_Menu_Open = false;
  LoadKeyAssignments();
  BuildGameMenuItems();
  double_buffered = true;
  unit.Gam_HiScore1 = Settings->ReadInteger("HiScore1", 0);
  unit.Gam_HiScore2 = Settings->ReadInteger("HiScore2", 0);
  unit.inp_Held_Move = false;
  unit.inp_Held_A = false;
  unit.inp_Held_B = false;
  unit.Gam_Play = false;
  // The seed is the milliseconds since midnight: 01:02:03.004 gives 3723004. The largest,
  // 86399999, fits an int.
  const timing::LocalDateTime now = host.clock.Now();
  host.random.Seed(static_cast<uint32_t>(((now.hour * 60 + now.minute) * 60 + now.second) * 1000 +
                                         now.millisecond));
}

void TForm1::FormClose() {
  Opt_Store_Place();
  snd.Snd_Close();
  // Last, since Gam_Keep_HiScore stores nothing once this is null.
  Settings.reset();
}

}  // namespace morvik
