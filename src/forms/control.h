#pragma once
// The base of every control of a form: a name, a rectangle in the form's client coordinates,
// visibility, enabled state, cursor and hint, and the pointer events. A control registers itself
// with its form on construction, on top of those made before it, so the order in which a form
// declares its controls is their layer order (bottom first). Property changes mark the control's
// rectangle dirty so that only that part of the window is painted again.

#include <functional>
#include <string>

#include "forms/types.h"

namespace forms {

class Form;

enum class ControlKind { kImage, kLabel, kShape, kComboBox, kCheckBox, kButton };

class Control {
 public:
  Control(Form& owner, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual ControlKind Kind() const = 0;
  // Lists, check boxes and buttons are windows of their own, shown above the painted controls.
  bool IsWindowed() const;

  Form& Owner() const { return owner_; }
  const std::string& Name() const { return name_; }

  const Rect& Bounds() const { return bounds_; }
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  void SetBounds(const Rect& bounds);
  void SetLeft(int left) { SetBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
  void SetTop(int top) { SetBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
  void SetWidth(int width) { SetBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
  void SetHeight(int height) { SetBounds({bounds_.left, bounds_.top, bounds_.width, height}); }

  bool Visible() const { return visible_; }
  // Inline for the common case of no change: the game sets all its item segments every tick.
  void SetVisible(bool visible) {
    if (visible != visible_) ChangeVisible(visible);
  }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  Cursor cursor = Cursor::kDefault;
  // The place of a windowed control in the order Tab moves the focus; -1 follows the layer order.
  int tab_order = -1;
  std::string hint;
  bool show_hint = false;
  // Placed, drawn and hit in the form's own pixels even while the form zooms its other controls
  // (see Form::InnerZoom).
  bool screen_pixels = false;

  // Pointer events, in the control's own coordinates.
  std::function<void(MouseButton, ShiftState, int x, int y)> on_mouse_down;
  std::function<void(MouseButton, ShiftState, int x, int y)> on_mouse_up;
  std::function<void(ShiftState, int x, int y)> on_mouse_move;
  // A left press and release on the control; it comes before the release's on_mouse_up.
  std::function<void()> on_click;
  std::function<void()> on_mouse_enter;
  std::function<void()> on_mouse_leave;

  // Marks the control's rectangle for painting.
  void Invalidate() const;

 private:
  void ChangeVisible(bool visible);

  Form& owner_;
  std::string name_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
};

}  // namespace forms
