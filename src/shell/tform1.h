#pragma once
// The main window: the presenter of the unit. It holds the body, the 85 segments and button
// pictures, the backdrop, the logo and the game menu button (in layer order, bottom first), the
// pop-up menu, and the unit (unit/unit.h), whose segments it shows on its controls. Its
// operations are spread over the subsystem folders: shell/ (creation, activation, closing,
// presenting the unit), input/, skin/, windows/ (menus). Single-threaded: every operation runs
// to completion on the event loop.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "keys/key_table.h"
#include "settings/settings_store.h"
#include "shell/host.h"
#include "sound/sound.h"
#include "system/desktop.h"
#include "system/vk.h"
#include "timing/timer_queue.h"
#include "unit/unit.h"

namespace morvik {

class TAboutForm;
class TKeysForm;
class TManualForm;
class TSplashForm;

inline constexpr const char* kApplicationTitle = "Morvik (Dravo, Quenta) Simulator ";

class TForm1 : public forms::Form {
 public:
  explicit TForm1(Host& host);
  ~TForm1() override;

  Host& host;

  // --- controls, bottom to top
  forms::Image im_backdrop{*this, "im_backdrop"};
  forms::Image im_backdrop_logo{*this, "im_backdrop_logo"};
  forms::Image im_background{*this, "im_background"};
  forms::Image im_panel_game_a{*this, "im_panel_game_a"};
  forms::Image im_panel_game_b{*this, "im_panel_game_b"};
  forms::Image im_panel_miss_10{*this, "im_panel_miss_10"};
  forms::Image im_panel_miss_09{*this, "im_panel_miss_09"};
  forms::Image im_panel_miss_08{*this, "im_panel_miss_08"};
  forms::Image im_panel_miss_07{*this, "im_panel_miss_07"};
  forms::Image im_panel_miss_06{*this, "im_panel_miss_06"};
  forms::Image im_panel_miss_05{*this, "im_panel_miss_05"};
  forms::Image im_panel_miss_04{*this, "im_panel_miss_04"};
  forms::Image im_panel_miss_03{*this, "im_panel_miss_03"};
  forms::Image im_panel_miss_02{*this, "im_panel_miss_02"};
  forms::Image im_panel_miss_01{*this, "im_panel_miss_01"};
  forms::Image im_panel_time_1{*this, "im_panel_time_1"};
  forms::Image im_panel_time_2{*this, "im_panel_time_2"};
  forms::Image im_panel_digit_pos_1{*this, "im_panel_digit_pos_1"};
  forms::Image im_panel_digit_pos_2{*this, "im_panel_digit_pos_2"};
  forms::Image im_panel_time_colon{*this, "im_panel_time_colon"};
  forms::Image im_panel_digit_pos_3{*this, "im_panel_digit_pos_3"};
  forms::Image im_panel_digit_pos_4{*this, "im_panel_digit_pos_4"};
  forms::Image im_panel_time_am{*this, "im_panel_time_am"};
  forms::Image im_panel_time_pm{*this, "im_panel_time_pm"};
  forms::Image im_panel_bell{*this, "im_panel_bell"};
  forms::Image im_panel_alarm{*this, "im_panel_alarm"};
  forms::Image im_panel_chrono{*this, "im_panel_chrono"};
  forms::Image im_panel_date{*this, "im_panel_date"};
  forms::Image im_panel_number_0{*this, "im_panel_number_0"};
  forms::Image im_panel_number_1{*this, "im_panel_number_1"};
  forms::Image im_panel_number_2{*this, "im_panel_number_2"};
  forms::Image im_panel_number_3{*this, "im_panel_number_3"};
  forms::Image im_panel_number_4{*this, "im_panel_number_4"};
  forms::Image im_panel_number_5{*this, "im_panel_number_5"};
  forms::Image im_panel_number_6{*this, "im_panel_number_6"};
  forms::Image im_panel_number_7{*this, "im_panel_number_7"};
  forms::Image im_panel_number_8{*this, "im_panel_number_8"};
  forms::Image im_panel_number_9{*this, "im_panel_number_9"};
  forms::Image btn_set_top{*this, "btn_set_top"};
  forms::Image btn_time_down{*this, "btn_time_down"};
  forms::Image btn_time_top{*this, "btn_time_top"};
  forms::Image btn_game_a_down{*this, "btn_game_a_down"};
  forms::Image btn_game_a_top{*this, "btn_game_a_top"};
  forms::Image btn_game_b_down{*this, "btn_game_b_down"};
  forms::Image btn_game_b_top{*this, "btn_game_b_top"};
  forms::Image btn_left_down{*this, "btn_left_down"};
  forms::Image btn_left_top{*this, "btn_left_top"};
  forms::Image btn_right_down{*this, "btn_right_down"};
  forms::Image btn_right_top{*this, "btn_right_top"};
  forms::Image im_hero_01{*this, "im_hero_01"};
  forms::Image im_hero_02{*this, "im_hero_02"};
  forms::Image im_hero_03{*this, "im_hero_03"};
  forms::Image im_hero_04{*this, "im_hero_04"};
  forms::Image im_hero_05{*this, "im_hero_05"};
  forms::Image im_hero_06{*this, "im_hero_06"};
  forms::Image im_hero_07{*this, "im_hero_07"};
  forms::Image im_hero_08{*this, "im_hero_08"};
  forms::Image im_hero_09{*this, "im_hero_09"};
  forms::Image im_hero_11{*this, "im_hero_11"};
  forms::Image im_item_1_01{*this, "im_item_1_01"};
  forms::Image im_item_1_02{*this, "im_item_1_02"};
  forms::Image im_item_1_03{*this, "im_item_1_03"};
  forms::Image im_item_1_04{*this, "im_item_1_04"};
  forms::Image im_item_1_05{*this, "im_item_1_05"};
  forms::Image im_item_1_06{*this, "im_item_1_06"};
  forms::Image im_item_1_07{*this, "im_item_1_07"};
  forms::Image im_item_1_08{*this, "im_item_1_08"};
  forms::Image im_item_1_09{*this, "im_item_1_09"};
  forms::Image im_item_1_10{*this, "im_item_1_10"};
  forms::Image im_item_2_01{*this, "im_item_2_01"};
  forms::Image im_item_2_02{*this, "im_item_2_02"};
  forms::Image im_item_2_03{*this, "im_item_2_03"};
  forms::Image im_item_2_04{*this, "im_item_2_04"};
  forms::Image im_item_2_05{*this, "im_item_2_05"};
  forms::Image im_item_2_06{*this, "im_item_2_06"};
  forms::Image im_item_2_07{*this, "im_item_2_07"};
  forms::Image im_item_2_08{*this, "im_item_2_08"};
  forms::Image im_item_2_09{*this, "im_item_2_09"};
  forms::Image im_item_2_10{*this, "im_item_2_10"};
  forms::Image im_miss_1{*this, "im_miss_1"};
  forms::Image im_miss_2_3{*this, "im_miss_2_3"};
  forms::Image im_miss_4_5{*this, "im_miss_4_5"};
  forms::Image im_miss_6_7{*this, "im_miss_6_7"};
  forms::Image im_miss_8_9{*this, "im_miss_8_9"};
  forms::Image im_gate_1_up{*this, "im_gate_1_up"};
  forms::Image im_gate_2_down{*this, "im_gate_2_down"};
  forms::Image im_background_screen_top{*this, "im_background_screen_top"};
  forms::Image btn_game_menu_background{*this, "btn_game_menu_background"};
  forms::Image btn_game_menu_top{*this, "btn_game_menu_top"};

  // --- the unit itself, on the program's timer queue, clock and random source; the window
  // presents it: its segments on the Image controls, its samples through Snd_Play, its high
  // scores in the settings store
  Unit unit{host.timers, host.clock, host.random};

  // --- the pop-up menu (there is no entry 12)
  forms::PopupMenu pm_0_menu;
  forms::MenuItem pm_1_about{pm_0_menu, "pm_1_about", "About...", sys::vk::kF1};
  forms::MenuItem pm_2_readme{pm_0_menu, "pm_2_readme", "View 'Readme.txt'", sys::vk::kF2};
  forms::MenuItem pm_3_whatsnew{pm_0_menu, "pm_3_whatsnew", "View 'Whatsnew.txt'", sys::vk::kF3};
  forms::MenuItem pm_4_manual{pm_0_menu, "pm_4_manual", "View manual", sys::vk::kF4};
  forms::MenuItem pm_5_n1{pm_0_menu, "pm_5_n1", "-"};
  forms::MenuItem pm_6_config{pm_0_menu, "pm_6_config", "Edit configuration file"};
  forms::MenuItem pm_7_keys{pm_0_menu, "pm_7_keys", "Key settings"};
  forms::MenuItem pm_8_hiscore{pm_0_menu, "pm_8_hiscore", "Reset Hiscores"};
  forms::MenuItem pm_9_n2{pm_0_menu, "pm_9_n2", "-"};
  forms::MenuItem pm_10_fullscreen{pm_0_menu, "pm_10_fullscreen", "Display in fullscreen mode",
                                   sys::vk::kF12};
  forms::MenuItem pm_11_splashscreen{pm_0_menu, "pm_11_splashscreen",
                                     "Display splash screen at startup"};
  forms::MenuItem pm_13_n3{pm_0_menu, "pm_13_n3", "-"};
  forms::MenuItem pm_14_exit{pm_0_menu, "pm_14_exit", "Exit", sys::vk::kEscape};
  // Below the designed entries, which the game menu shows: the zoom of the unit.
  forms::MenuItem pm_zoom_separator{pm_0_menu, "pm_zoom_separator", "-"};
  forms::MenuItem pm_zoom{pm_0_menu, "pm_zoom", "Zoom"};
  forms::PopupMenu pm_zoom_menu;
  forms::MenuItem pm_zoom_100{pm_zoom_menu, "pm_zoom_100", "100 %"};
  forms::MenuItem pm_zoom_125{pm_zoom_menu, "pm_zoom_125", "125 %"};
  forms::MenuItem pm_zoom_150{pm_zoom_menu, "pm_zoom_150", "150 %"};
  forms::MenuItem pm_zoom_200{pm_zoom_menu, "pm_zoom_200", "200 %"};
  forms::MenuItem pm_zoom_250{pm_zoom_menu, "pm_zoom_250", "250 %"};
  forms::MenuItem pm_zoom_300{pm_zoom_menu, "pm_zoom_300", "300 %"};
  forms::MenuItem pm_zoom_400{pm_zoom_menu, "pm_zoom_400", "400 %"};
  forms::MenuItem pm_zoom_fit{pm_zoom_menu, "pm_zoom_fit", "Fit to screen"};
  forms::MenuItem pm_window{pm_0_menu, "pm_window", "Window"};
  forms::PopupMenu pm_window_menu;
  forms::MenuItem pm_window_on_top{pm_window_menu, "pm_window_on_top", "Always on top"};
  forms::MenuItem pm_window_remember{pm_window_menu, "pm_window_remember",
                                     "Remember where the unit stands"};
  forms::MenuItem pm_window_pause{pm_window_menu, "pm_window_pause",
                                  "Pause when the unit loses the keyboard"};

  // --- the other windows, set by the program once they exist
  TAboutForm* AboutForm = nullptr;
  TKeysForm* KeysForm = nullptr;
  TManualForm* ManualForm = nullptr;
  TSplashForm* SplashForm = nullptr;

  // --- shell
  bool Splash_Pending = true;
  std::unique_ptr<SettingsStore> Settings;
  Sound snd{host.desktop, host.data};
  void FormCreate();
  void FormActivate();
  void FormClose();
  // Creation's key assignment steps, by themselves as well.
  void LoadKeyAssignments();

  // --- presenting the unit
  // The control that shows segment n (Image1 to Image85).
  forms::Image& Segment(int n) const { return *Gfx_Skin_Table[static_cast<size_t>(n)]; }
  // The one entry of every input that works a unit button: assigned keys, clicks on the
  // buttons' pictures, pads.
  void UnitButton(Button button, bool down);
  void Vid_Present_Segment(int n);
  void Vid_Present_Glyph(int position, int glyph);
  void Snd_Present(Sample sample);
  void Gam_Keep_HiScore(int game, int score);

  // --- input
  std::array<std::string, kKeyCount + 1> Inp_Key_Names;  // 1-44
  KeyAssignments Inp_Keys{};
  int Inp_Drag_X = 0;
  int Inp_Drag_Y = 0;
  void Inp_Set_Hints();
  void FormKeyDown(uint16_t& key, forms::ShiftState shift);
  void FormKeyUp(uint16_t& key, forms::ShiftState shift);
  // The Menu key, and Shift+F10 while Shift works no button, open the pop-up menu over the unit.
  bool Inp_Menu_Key(uint16_t key, forms::ShiftState shift);
  // A pad's button, by action number (1 Game A to 5 Right), works the unit as its key does.
  void PadButtonDown(int n);
  void PadButtonUp(int n);
  void im_backgroundMouseDown(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void im_backgroundMouseMove(forms::ShiftState shift, int x, int y);
  void btn_game_a_topMouseDown(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_game_a_topMouseUp(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_game_b_topMouseDown(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_game_b_topMouseUp(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_time_topMouseDown(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_time_topMouseUp(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_left_topMouseDown(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_left_topMouseUp(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_right_topMouseDown(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void btn_right_topMouseUp(forms::MouseButton button, forms::ShiftState shift, int x, int y);

  // --- skin and layout
  bool Vid_Fullscreen = true;
  // The screen the unit is laid out for: the full-screen layout covers it, and the unit is
  // centred on it. Taken where the unit stands at creation and at each layout toggle.
  sys::ScreenArea layout_screen;
  // The unit's rectangle in the window as the last load laid it out (offsets included).
  forms::Rect Gfx_Game_Rect{0, 0, 564, 372};
  std::array<forms::Image*, 86> Gfx_Skin_Table{};  // Image1 to Image85
  void Gfx_Load_Skin();
  void pm_10_fullscreenClick();

  // --- zoom: a percent step or skin::kZoomFit, stored as `Zoom`; the window shows the unit at
  // the scale it gives on the screen (the form's Scale), everything else stays in design pixels
  int Vid_Zoom = 100;
  // Where the zoom must fit: the screen of the full-screen layout, or the free part of the
  // screen the window is on.
  forms::Rect Vid_Zoom_Area() const;
  // The scale of the zoom for the layout in force, in that area.
  double Vid_Zoom_Scale() const;
  // Reads the stored zoom at creation.
  void Vid_Load_Zoom();
  // Takes a zoom, stores it at once and shows the unit at it.
  void Vid_Set_Zoom(int zoom);
  void Vid_Step_Zoom(int direction);
  // Ctrl with +, = or - of either keyboard, or 0: the zoom keys, which do nothing else. Keys
  // that work a button are not offered to them; a Ctrl that works a button is that button's
  // key, never the zoom's (Vid_Zoom_Ctrl_Free false): its zoom keys and wheel do nothing.
  bool Vid_Zoom_Key(uint16_t key, forms::ShiftState shift, bool down);
  bool Vid_Zoom_Ctrl_Free() const;
  void FormMouseWheel(forms::ShiftState shift, int steps, int x, int y);

  // --- window options, each stored under a value of its own and off unless stored on
  bool Opt_Always_On_Top = false;
  bool Opt_Remember_Place = false;
  bool Opt_Pause_Inactive = false;
  // Play has put the unit on a screen: from then on its place is worth remembering.
  bool Vid_Placed = false;
  // The game's timers and sound stopped while another window has the keyboard.
  bool Gam_Paused = false;
  void Opt_Load();
  // Keeps the windowed unit, and the key settings with it, above other windows when asked to.
  void Opt_Apply_On_Top();
  // Stores where the windowed unit stands, when it is to be remembered.
  void Opt_Store_Place();
  // Play's placing of the unit: in the middle of its screen, or where it was left.
  void Opt_Place_At_Play();
  void FormDeactivate();
  // Stops the game's timers where they are, silences it and lets go its held buttons; or lets
  // the timers go on.
  void Gam_Pause(bool on);

  // --- menus
  std::array<forms::MenuItem*, 13> Vid_Game_Menu_Items{};
  bool Vid_Game_Menu_Open = false;
  std::vector<forms::Label*> game_menu_rows;
  void pm_0_menuPopup();
  void pm_1_aboutClick();
  void pm_2_readmeClick();
  void pm_3_whatsnewClick();
  void pm_4_manualClick();
  void pm_6_configClick();
  void pm_7_keysClick();
  void pm_8_hiscoreClick();
  void pm_11_splashscreenClick();
  void pm_14_exitClick();
  void btn_game_menu_topClick();
  void Vid_Display_Game_Menu();
  void la_menu_itemMouseEnter(forms::Label* row);
  void la_menu_itemMouseLeave(forms::Label* row);
  void la_menu_itemMouseUp(forms::Label* row, forms::MouseButton button);

 private:
  // Design state of the window and its controls, before any creation step runs.
  void ApplyDesign();
  // Each subsystem attaches the handlers of its controls and timers.
  void AttachInputHandlers();
  void AttachMenuHandlers();
  // Creation steps that belong to other subsystems.
  void AttachUnitPresenter();
  void BuildGameMenuItems();
  void AttachZoomHandlers();
  void AttachWindowOptionHandlers();
  void UpdateWindowMenu();
  // Check marks and enabled states of the zoom entries, for the zoom in force.
  void UpdateZoomMenu();
  // Shows the unit at Vid_Zoom: a window grows or shrinks about its centre and stays on its
  // screen; full screen lays the screen out again.
  void ApplyZoom();

  forms::Point drag_from_;  // where the window stood at the last press on a drag surface
  std::vector<uint16_t> zoom_keys_down_;  // zoom keys pressed, whose release is theirs too
  struct ZoomEntry {
    forms::MenuItem* item;
    int zoom;
  };
  std::array<ZoomEntry, 8> zoom_entries_{};  // the Zoom submenu's entries and their zooms
};

}  // namespace morvik
