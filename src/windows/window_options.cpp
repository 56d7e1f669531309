// The window options, each off unless stored on, offered in the pop-up menu's Window submenu:
// the windowed unit kept above other windows (and the key settings above it, as the about and
// manual windows always are), the windowed unit put back at Play where it was left, and the game
// paused while another window has the keyboard. The first two need a window system that lets the
// program place and stack its windows; where it does not (Wayland), they are shown disabled and
// have no effect.

#include <climits>
#include <utility>

#include "input/keys_form.h"
#include "shell/tform1.h"
#include "system/window_placement.h"

namespace morvik {

namespace {

constexpr const char* kOnTopValue = "AlwaysOnTop";
constexpr const char* kRememberValue = "RememberPlace";
constexpr const char* kPauseValue = "PauseWhenInactive";
constexpr const char* kPlaceLeftValue = "PlaceLeft";
constexpr const char* kPlaceTopValue = "PlaceTop";

// `window` moved as little as needed to lie inside `area`; a window larger than the area keeps
// its top-left corner at the area's.
forms::Rect MovedInto(const forms::Rect& window, const forms::Rect& area) {
  forms::Rect r = window;
  r.left = std::max(area.left, std::min(r.left, area.Right() - r.width));
  r.top = std::max(area.top, std::min(r.top, area.Bottom() - r.height));
  return r;
}

}  // namespace

void TForm1::AttachWindowOptionHandlers() {
  pm_window.submenu = &pm_window_menu;
  pm_window_on_top.on_click = [this] {
    Opt_Always_On_Top = !Opt_Always_On_Top;
    if (Settings) Settings->WriteBool(kOnTopValue, Opt_Always_On_Top);
    Opt_Apply_On_Top();
  };
  pm_window_remember.on_click = [this] {
    Opt_Remember_Place = !Opt_Remember_Place;
    if (Settings) Settings->WriteBool(kRememberValue, Opt_Remember_Place);
    Opt_Store_Place();
  };
  pm_window_pause.on_click = [this] {
    Opt_Pause_Inactive = !Opt_Pause_Inactive;
    if (Settings) Settings->WriteBool(kPauseValue, Opt_Pause_Inactive);
    if (!Opt_Pause_Inactive) Gam_Pause(false);
  };
  on_deactivate = [this] { FormDeactivate(); };
}

void TForm1::Opt_Load() {
  Opt_Always_On_Top = Settings->ReadBool(kOnTopValue, false);
  Opt_Remember_Place = Settings->ReadBool(kRememberValue, false);
  Opt_Pause_Inactive = Settings->ReadBool(kPauseValue, false);
  Opt_Apply_On_Top();
}

void TForm1::UpdateWindowMenu() {
  const bool places = host.desktop.PlacesWindows();
  pm_window_on_top.enabled = places;
  pm_window_on_top.checked = places && Opt_Always_On_Top;
  pm_window_remember.enabled = places;
  pm_window_remember.checked = places && Opt_Remember_Place;
  pm_window_pause.checked = Opt_Pause_Inactive;
}

void TForm1::Opt_Apply_On_Top() {
  const bool on = Opt_Always_On_Top && !Vid_Fullscreen && host.desktop.PlacesWindows();
  stay_on_top = on;
  if (KeysForm) KeysForm->stay_on_top = on;
}

void TForm1::Opt_Store_Place() {
  if (!Opt_Remember_Place || !Vid_Placed || Vid_Fullscreen || !Settings ||
      !host.desktop.PlacesWindows()) {
    return;
  }
  Settings->WriteIntegers({{kPlaceLeftValue, Left()}, {kPlaceTopValue, Top()}});
}

void TForm1::Opt_Place_At_Play() {
  Vid_Placed = true;
  Opt_Apply_On_Top();
  const int left = Settings ? Settings->ReadInteger(kPlaceLeftValue, INT_MIN) : INT_MIN;
  const int top = Settings ? Settings->ReadInteger(kPlaceTopValue, INT_MIN) : INT_MIN;
  if (!Opt_Remember_Place || Vid_Fullscreen || !host.desktop.PlacesWindows() || left == INT_MIN ||
      top == INT_MIN) {
    sys::CentreOnScreen(*this, layout_screen);
    return;
  }
  forms::Rect place{left, top, ShownWidth(), ShownHeight()};
  // Left partly off the screens, it comes back so; if the screens changed and none shows its
  // middle any more, it comes onto the screen that now stands nearest, the primary one.
  const sys::ScreenArea screen = host.desktop.ScreenAt(place);
  if (!screen.geometry.Contains(place.left + place.width / 2, place.top + place.height / 2)) {
    place = MovedInto(place, screen.available);
  }
  SetLeft(place.left);
  SetTop(place.top);
  layout_screen = screen;
}

void TForm1::FormDeactivate() {
  if (Opt_Pause_Inactive) Gam_Pause(true);
}

void TForm1::Gam_Pause(bool on) {
  if (on == Gam_Paused) return;
  Gam_Paused = on;
  // The watch's timers run on: it keeps reading the clock.
  for (timing::Timer* timer : {&unit.Timer_Game_Start, &unit.Timer_Game, &unit.Timer_Miss,
                               &unit.Timer_Game_Over, &unit.Timer_Point}) {
    timer->SetPaused(on);
  }
  snd.Snd_Pause(on);
  if (!on) return;
  // A key held when the keyboard went elsewhere sends its release there: the button is let go
  // now.
  const std::pair<int, Button> held[] = {{segment::kGameADown, Button::kGameA},
                                         {segment::kGameBDown, Button::kGameB},
                                         {segment::kTimeDown, Button::kTime},
                                         {segment::kLeftDown, Button::kLeft},
                                         {segment::kRightDown, Button::kRight}};
  for (const auto& [pressed, button] : held) {
    if (unit.Lit(pressed)) UnitButton(button, false);
  }
}

}  // namespace morvik
