#pragma once
// A window of the form model: its own properties (caption, client size, position, colour, colour
// key, border, stay-on-top, visibility, enabled state, key preview), its controls in layer order,
// and the input rules that the windows rely on, all without a display:
// - hit-testing: the topmost visible, enabled control under a point takes the pointer;
// - pointer capture: a release and the moves between go to the control that got the press;
// - key preview: the form's pop-up menu shortcuts first, then the form's key handler, then the
//   focused control;
// - dirty rectangles: what must be painted again after an event;
// - controls removed during one of their own events are destroyed after the event.
// The Qt front end shows a form and feeds it its events; tests call the same entry points.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/popup_menu.h"
#include "forms/types.h"

namespace forms {

enum class BorderStyle { kNone, kSingle, kDialog };

// How a window of the program's own design looks before its controls are laid out. A size of 0
// leaves the client size to the window's content.
struct FormLook {
  std::string caption;
  int client_width_px = 0;
  int client_height_px = 0;
  Color color = kWhite;
  BorderStyle border_style = BorderStyle::kNone;
  bool close_box = false;
  bool key_preview = false;
  Font font;
};

class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }

  // --- properties; every change is counted in Revision() so the view can follow it
  const std::string& Caption() const { return caption_; }
  // Caption, client size, colour, border, close box, key preview and font at once.
  void ApplyLook(const FormLook& look);
  void SetCaption(const std::string& caption);
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  void SetClientWidth(int width_px);
  void SetClientHeight(int height_px);
  int Left() const { return left_; }
  int Top() const { return top_; }
  void SetLeft(int left);
  void SetTop(int top);
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  // With the colour key on, every pixel of exactly the key colour is see-through and lets the
  // pointer through.
  bool TransparentColor() const { return transparent_color_; }
  Color TransparentColorValue() const { return transparent_color_value_; }
  void SetTransparentColor(bool on);
  void SetTransparentColorValue(Color color);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The window manager's full-screen state (no panel covers the window).
  bool FullScreenState() const { return full_screen_state_; }
  void SetFullScreenState(bool on);
  // How many screen pixels one client pixel takes (the zoom; 1 shows the form as designed).
  // Everything of the form stays in client pixels; only the window's size and place on the
  // screen, Left and Top, are in screen pixels. The view scales painting, the mask and the
  // pointer by this factor.
  double Scale() const { return scale_; }
  void SetScale(double scale);
  // The window's size on the screen: the client size times the scale, rounded.
  int ShownWidth() const;
  int ShownHeight() const;
  // A zoom of some controls inside the client area (1: none): every control not marked
  // screen_pixels keeps its rectangle in design pixels, which a point of the client area reaches
  // divided by this zoom. A full-screen layout draws the unit so, over a screen in its own pixels.
  double InnerZoom() const { return inner_zoom_; }
  void SetInnerZoom(double zoom);
  bool Zoomed(const Control& control) const { return inner_zoom_ != 1.0 && !control.screen_pixels; }
  // A control's rectangle in client pixels, and a point of the client area in the control's
  // coordinates (those of its rectangle).
  Rect ShownBounds(const Control& control) const;
  // A rectangle in design pixels as the inner zoom shows it, in client pixels.
  Rect Zoomed(const Rect& design) const;
  Point ToControlSpace(const Control& control, int x, int y) const;

  BorderStyle border_style = BorderStyle::kNone;
  bool close_box = false;  // the only title-bar button a window here may have
  // A window opened from the unit's that only serves it: X window managers give such a utility
  // window no minimise or maximise button and never make it full screen.
  bool utility = false;
  bool stay_on_top = false;
  bool key_preview = false;
  bool double_buffered = false;
  Font font;
  PopupMenu* popup_menu = nullptr;

  uint64_t Revision() const { return revision_; }

  // --- controls
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(const std::string& name) const;
  // The topmost visible, enabled control under a point of the client area, or null.
  Control* ControlAt(int x, int y) const;
  // Takes ownership of a control made at run time (it is already on top of the others).
  template <typename T, typename... Args>
  T& AddControl(Args&&... args) {
    auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *owned;
    owned_.push_back(std::move(owned));
    return ref;
  }
  // Removes a control made with AddControl; during an event it is destroyed after the event.
  void RemoveControl(Control& control);
  Control* Focused() const { return focused_; }
  void SetFocus(Control* control);

  // --- painting
  void Invalidate(const Rect& rect);
  void InvalidateAll();
  bool HasDirty() const { return !dirty_.empty(); }
  std::vector<Rect> TakeDirty();
  // The same, into `into`, whose room the form keeps for the next rectangles: a view that
  // paints after every event hands the same two lists back and forth and allocates nothing.
  void TakeDirty(std::vector<Rect>& into);

  // --- input, in client coordinates
  void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void MouseMove(ShiftState shift, int x, int y);
  void MouseUp(MouseButton button, ShiftState shift, int x, int y);
  // The pointer left the window.
  void MouseLeave();
  // A turn of the mouse wheel over the window, in steps of one notch (positive away from the
  // user), at a point of the client area.
  void MouseWheel(ShiftState shift, int steps, int x, int y);
  // Returns true when the key was taken (a shortcut, or the handler set it to 0); otherwise the
  // focused widget may still use it.
  bool KeyDown(uint16_t key, ShiftState shift);
  bool KeyUp(uint16_t key, ShiftState shift);
  // A right-click asks for the pop-up menu: runs its on_popup and returns it, or null.
  PopupMenu* ContextMenu();
  // The control under the pointer, for cursor and hint.
  Control* Hovered() const { return hovered_; }
  Control* Captured() const { return captured_; }

  // --- window events
  void Activate();
  // Another window took the keyboard.
  void Deactivate();
  void Show();
  void Hide() { SetVisible(false); }
  // Asks the view to raise and activate the window, which may already be shown; counted so that
  // the view can tell a new request from one it has served.
  void BringToFront() {
    ++front_requests_;
    Touch();
  }
  uint64_t FrontRequests() const { return front_requests_; }
  // Asks the view to open the pop-up menu from the keyboard, with its first entry selected: at
  // the pointer when the pointer is inside `area` (client pixels), else at the area's top-left
  // corner. Counted like BringToFront.
  void PopUpMenuByKeyboard(const Rect& area) {
    menu_request_area_ = area;
    ++menu_requests_;
    Touch();
  }
  uint64_t MenuRequests() const { return menu_requests_; }
  const Rect& MenuRequestArea() const { return menu_request_area_; }
  // Runs on_close and hides the window.
  void Close();

  std::function<void()> on_activate;
  std::function<void()> on_deactivate;
  std::function<void()> on_show;
  std::function<void()> on_close;
  // The key may be set to 0 to take it.
  std::function<void(uint16_t& key, ShiftState)> on_key_down;
  std::function<void(uint16_t& key, ShiftState)> on_key_up;
  std::function<void(ShiftState, int steps, int x, int y)> on_mouse_wheel;

 private:
  friend class Control;
  void Register(Control* control);
  void Unregister(Control* control);
  void Touch() { ++revision_; }
  void SetHovered(Control* control);
  // Destroys removed controls once no event is being handled.
  void EndEvent();

  class EventScope;

  std::string name_;
  std::string caption_;
  int client_width_ = 0;
  int client_height_ = 0;
  int left_ = 0;
  int top_ = 0;
  Color color_ = kWhite;
  bool transparent_color_ = false;
  Color transparent_color_value_ = kWhite;
  bool visible_ = false;
  bool enabled_ = true;
  bool full_screen_state_ = false;
  double scale_ = 1.0;
  double inner_zoom_ = 1.0;
  uint64_t revision_ = 0;
  uint64_t front_requests_ = 0;
  uint64_t menu_requests_ = 0;
  Rect menu_request_area_;

  std::vector<Control*> controls_;
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<std::unique_ptr<Control>> doomed_;
  Control* focused_ = nullptr;
  Control* captured_ = nullptr;
  Control* hovered_ = nullptr;
  MouseButton captured_button_ = MouseButton::kLeft;
  int event_depth_ = 0;
  std::vector<Rect> dirty_;
};

}  // namespace forms
