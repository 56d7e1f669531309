// Keys and pointer events of the main window, and pads, become presses and releases of the
// unit's buttons, all through UnitButton, and the borderless window can be dragged by its body,
// the screen-top picture and the Set button. Keys go to the first action whose code matches; the
// modifier state is never looked at, so Shift, Ctrl and Alt can be keys of their own. A key
// assigned to a button is always the button's; the zoom keys (Ctrl with +, =, - or 0) take only
// what no button has, and so does Shift+F10, which with the Menu key opens the pop-up menu. A
// held key repeats its key-down, which the button operations ignore while their held flag is set.

#include <cmath>

#include "shell/tform1.h"

namespace morvik {

namespace {

// By action number, 1 Game A to 5 Right (entry 0 is unused).
constexpr Button kButtonOfAction[] = {Button::kSet,  Button::kGameA, Button::kGameB,
                                      Button::kTime, Button::kLeft,  Button::kRight};

// The first action, in the order Game A to Right, whose key has this code; 0 for none.
int ActionOfKey(const KeyAssignments& keys, uint16_t key) {
  if (key == 0) return 0;
  for (int n = 1; n <= 5; ++n) {
    if (keys[n].Code == key) return n;
  }
  return 0;
}

}  // namespace

void TForm1::AttachInputHandlers() {
  on_key_down = [this](uint16_t& key, forms::ShiftState shift) { FormKeyDown(key, shift); };
  on_key_up = [this](uint16_t& key, forms::ShiftState shift) { FormKeyUp(key, shift); };

  using Handler = void (TForm1::*)(forms::MouseButton, forms::ShiftState, int, int);
  struct ButtonHandlers {
    forms::Image& top;
    Handler down;
    Handler up;
  };
  const ButtonHandlers buttons[] = {
      {btn_game_a_top, &TForm1::btn_game_a_topMouseDown, &TForm1::btn_game_a_topMouseUp},
      {btn_game_b_top, &TForm1::btn_game_b_topMouseDown, &TForm1::btn_game_b_topMouseUp},
      {btn_time_top, &TForm1::btn_time_topMouseDown, &TForm1::btn_time_topMouseUp},
      {btn_left_top, &TForm1::btn_left_topMouseDown, &TForm1::btn_left_topMouseUp},
      {btn_right_top, &TForm1::btn_right_topMouseDown, &TForm1::btn_right_topMouseUp},
  };
  for (const ButtonHandlers& b : buttons) {
    b.top.on_mouse_down = [this, h = b.down](forms::MouseButton button, forms::ShiftState shift,
                                             int x, int y) { (this->*h)(button, shift, x, y); };
    b.top.on_mouse_up = [this, h = b.up](forms::MouseButton button, forms::ShiftState shift, int x,
                                         int y) { (this->*h)(button, shift, x, y); };
  }

  for (forms::Image* surface : {&im_background, &im_background_screen_top, &btn_set_top}) {
    surface->on_mouse_down = [this](forms::MouseButton button, forms::ShiftState shift, int x,
                                    int y) { im_backgroundMouseDown(button, shift, x, y); };
    surface->on_mouse_move = [this](forms::ShiftState shift, int x, int y) {
      im_backgroundMouseMove(shift, x, y);
    };
    // The end of a drag: the place the unit was left at.
    surface->on_mouse_up = [this](forms::MouseButton button, forms::ShiftState, int, int) {
      if (button == forms::MouseButton::kLeft &&
          (Left() != drag_from_.x || Top() != drag_from_.y)) {
        Opt_Store_Place();
      }
    };
  }
}

void TForm1::FormKeyDown(uint16_t& key, forms::ShiftState shift) {
  if (const int n = ActionOfKey(Inp_Keys, key)) {
    UnitButton(kButtonOfAction[n], true);
    return;
  }
  if (Inp_Menu_Key(key, shift)) {
    key = 0;
    return;
  }
  if (Vid_Zoom_Key(key, shift, true)) key = 0;
}

bool TForm1::Inp_Menu_Key(uint16_t key, forms::ShiftState shift) {
  const bool shift_free = ActionOfKey(Inp_Keys, sys::vk::kShift) == 0;
  if (key != sys::vk::kApps && !(key == sys::vk::kF10 && (shift & forms::kShift) && shift_free)) {
    return false;
  }
  // Over the unit: the whole window, or the unit's part of the full-screen layout.
  PopUpMenuByKeyboard(Vid_Fullscreen ? Zoomed(Gfx_Game_Rect)
                                     : forms::Rect{0, 0, ClientWidth(), ClientHeight()});
  return true;
}

void TForm1::FormKeyUp(uint16_t& key, forms::ShiftState shift) {
  // A release is the zoom's only when its press was.
  if (Vid_Zoom_Key(key, shift, false)) {
    key = 0;
    return;
  }
  if (const int n = ActionOfKey(Inp_Keys, key)) UnitButton(kButtonOfAction[n], false);
}

void TForm1::PadButtonDown(int n) {
  if (n >= 1 && n <= 5) UnitButton(kButtonOfAction[n], true);
}

void TForm1::PadButtonUp(int n) {
  if (n >= 1 && n <= 5) UnitButton(kButtonOfAction[n], false);
}

// Only the left button works a unit button; the right one is the pop-up menu's. The second press
// of a double click is a press like the first.
void TForm1::btn_game_a_topMouseDown(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kGameA, true);
}
void TForm1::btn_game_a_topMouseUp(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kGameA, false);
}
void TForm1::btn_game_b_topMouseDown(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kGameB, true);
}
void TForm1::btn_game_b_topMouseUp(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kGameB, false);
}
void TForm1::btn_time_topMouseDown(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kTime, true);
}
void TForm1::btn_time_topMouseUp(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kTime, false);
}
void TForm1::btn_left_topMouseDown(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kLeft, true);
}
void TForm1::btn_left_topMouseUp(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kLeft, false);
}
void TForm1::btn_right_topMouseDown(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kRight, true);
}
void TForm1::btn_right_topMouseUp(forms::MouseButton button, forms::ShiftState, int, int) {
  if (button == forms::MouseButton::kLeft) UnitButton(Button::kRight, false);
}

// The press point is kept in the pressed picture's coordinates; moving the window by the
// pointer's offset from it keeps that point under the pointer.
void TForm1::im_backgroundMouseDown(forms::MouseButton button, forms::ShiftState, int x, int y) {
  if (button != forms::MouseButton::kLeft || Vid_Fullscreen) return;
  drag_from_ = {Left(), Top()};
  Inp_Drag_X = x;
  Inp_Drag_Y = y;
}

// The window's place is in screen pixels and the pointer's in the unit's: a zoomed unit moves
// by the pointer's offset times the zoom.
void TForm1::im_backgroundMouseMove(forms::ShiftState shift, int x, int y) {
  if (!(shift & forms::kLeftButton) || Vid_Fullscreen) return;
  SetTop(Top() + static_cast<int>(std::lround((y - Inp_Drag_Y) * Scale())));
  SetLeft(Left() + static_cast<int>(std::lround((x - Inp_Drag_X) * Scale())));
}

}  // namespace morvik
