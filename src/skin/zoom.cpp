// The zoom of the unit: the keys, the wheel and the menu entries that change it, and how the
// window follows. The unit stays in design pixels; the window shows it at the form's Scale.
// Windowed, the steps count as fitting when the window fits the free part of its screen; full
// screen, when the unit fits the screen.

#include <algorithm>
#include <array>
#include <cmath>

#include "shell/tform1.h"
#include "skin/zoom_steps.h"
#include "system/vk.h"

namespace morvik {

namespace {

bool IsZoomKey(uint16_t key) {
  namespace vk = sys::vk;
  return key == vk::kOemPlus || key == vk::kAdd || key == vk::kOemMinus || key == vk::kSubtract ||
         key == vk::k0 || key == vk::kNumpad0;
}

}  // namespace

bool TForm1::Vid_Zoom_Ctrl_Free() const {
  for (int n = 1; n <= 5; ++n) {
    if (Inp_Keys[n].Code == sys::vk::kControl) return false;
  }
  return true;
}

void TForm1::AttachZoomHandlers() {
  pm_zoom.submenu = &pm_zoom_menu;
  zoom_entries_ = {{
      {&pm_zoom_100, 100},
      {&pm_zoom_125, 125},
      {&pm_zoom_150, 150},
      {&pm_zoom_200, 200},
      {&pm_zoom_250, 250},
      {&pm_zoom_300, 300},
      {&pm_zoom_400, 400},
      {&pm_zoom_fit, skin::kZoomFit},
  }};
  for (const ZoomEntry& entry : zoom_entries_) {
    entry.item->on_click = [this, zoom = entry.zoom] { Vid_Set_Zoom(zoom); };
  }
  on_mouse_wheel = [this](forms::ShiftState shift, int steps, int x, int y) {
    FormMouseWheel(shift, steps, x, y);
  };
}

forms::Rect TForm1::Vid_Zoom_Area() const {
  if (Vid_Fullscreen) return layout_screen.geometry;
  return host.desktop.ScreenAt({Left(), Top(), ShownWidth(), ShownHeight()}).available;
}

double TForm1::Vid_Zoom_Scale() const {
  const forms::Rect area = Vid_Zoom_Area();
  return skin::ZoomScale(Vid_Zoom, Gfx_Game_Rect.width, Gfx_Game_Rect.height, area.width,
                         area.height);
}

void TForm1::Vid_Load_Zoom() { Vid_Zoom = skin::ParseZoom(Settings->ReadText("Zoom", "")); }

void TForm1::Vid_Set_Zoom(int zoom) {
  Vid_Zoom = zoom;
  if (Settings) Settings->WriteText("Zoom", skin::ZoomText(zoom));
  ApplyZoom();
}

void TForm1::Vid_Step_Zoom(int direction) {
  const forms::Rect area = Vid_Zoom_Area();
  const int next = skin::StepZoom(Vid_Zoom, direction, Gfx_Game_Rect.width, Gfx_Game_Rect.height,
                                  area.width, area.height);
  if (next != Vid_Zoom) Vid_Set_Zoom(next);
}

bool TForm1::Vid_Zoom_Key(uint16_t key, forms::ShiftState shift, bool down) {
  auto pressed = std::find(zoom_keys_down_.begin(), zoom_keys_down_.end(), key);
  if (!down) {
    // A release belongs to the zoom only when its press did; a key pressed alone and let go with
    // Ctrl held still releases its button.
    if (pressed == zoom_keys_down_.end()) return false;
    zoom_keys_down_.erase(pressed);
    return true;
  }
  if (!(shift & forms::kCtrl) || !IsZoomKey(key) || !Vid_Zoom_Ctrl_Free()) return false;
  if (pressed == zoom_keys_down_.end()) zoom_keys_down_.push_back(key);
  if (key == sys::vk::k0 || key == sys::vk::kNumpad0) {
    if (Vid_Zoom != 100) Vid_Set_Zoom(100);
  } else {
    const bool in = key == sys::vk::kOemPlus || key == sys::vk::kAdd;
    Vid_Step_Zoom(in ? 1 : -1);
  }
  return true;
}

void TForm1::FormMouseWheel(forms::ShiftState shift, int steps, int x, int y) {
  // Full screen, the point is in screen pixels and the unit at the zoom.
  if (!(shift & forms::kCtrl) || !Vid_Zoom_Ctrl_Free() || !Zoomed(Gfx_Game_Rect).Contains(x, y)) {
    return;
  }
  for (int n = 0; n < std::abs(steps); ++n) Vid_Step_Zoom(steps > 0 ? 1 : -1);
}

void TForm1::UpdateZoomMenu() {
  const double scale = Vid_Zoom_Scale();
  const forms::Rect area = Vid_Zoom_Area();
  const int largest =
      skin::LargestFittingStep(Gfx_Game_Rect.width, Gfx_Game_Rect.height, area.width, area.height);
  for (const ZoomEntry& entry : zoom_entries_) {
    if (entry.zoom == skin::kZoomFit) {
      entry.item->checked = Vid_Zoom == skin::kZoomFit;
      continue;
    }
    entry.item->enabled = entry.zoom <= largest;
    entry.item->checked = Vid_Zoom != skin::kZoomFit && std::abs(entry.zoom / 100.0 - scale) < 1e-9;
  }
}

void TForm1::ApplyZoom() {
  if (Vid_Fullscreen) {
    // The screen holds fewer design pixels at a larger zoom: lay it out again.
    Gfx_Load_Skin();
    return;
  }
  const int centre_x = Left() + ShownWidth() / 2;
  const int centre_y = Top() + ShownHeight() / 2;
  const sys::ScreenArea screen =
      host.desktop.ScreenAt({Left(), Top(), ShownWidth(), ShownHeight()});
  const forms::Rect& area = screen.available;
  SetScale(Vid_Zoom_Scale());
  // A window waiting off the screen stays there; one on it keeps its centre and its screen.
  if (!screen.geometry.Contains(centre_x, centre_y)) return;
  const int left = centre_x - ShownWidth() / 2;
  const int top = centre_y - ShownHeight() / 2;
  SetLeft(std::clamp(left, area.left, std::max(area.left, area.Right() - ShownWidth())));
  SetTop(std::clamp(top, area.top, std::max(area.top, area.Bottom() - ShownHeight())));
}

}  // namespace morvik
