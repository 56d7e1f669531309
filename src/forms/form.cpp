/*
 * Holds a window's state, its controls in layer order and the rectangles waiting to be painted,
 * and turns pointer, key and window events into handler calls. Property setters raise the
 * revision, and those that change what is painted also dirty the client area. A pointer event
 * finds its target by capture or ControlAt, then converts the point with ToControlSpace. Controls
 * removed inside an EventScope leave the lists at once but are destroyed when the outermost scope
 * ends. TakeDirty hands over the waiting rectangles and empties the list.
 */
#include "forms/form.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace forms {

// Counts nested event handling, so that controls removed inside an event outlive it.
class Form::EventScope {
 public:
  explicit EventScope(Form& form) : form_(form) { ++form_.event_depth_; }
  ~EventScope() {
    // Only the outermost scope brings the count to 0. A handler that calls Close opens a nested
    // scope, and its end must not destroy controls the outer event still uses.
    if (--form_.event_depth_ == 0) form_.EndEvent();
  }

 private:
  Form& form_;
};

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
  // Controls are destroyed here, while the form's other members still exist. Left to member
  // destruction, dirty_ would go before owned_, and a control that unregisters from its destructor
  // would reach a dead list.
  doomed_.clear();
  owned_.clear();
}

void Form::ApplyLook(const FormLook& look) {
  SetCaption(look.caption);
  if (look.client_width_px != 0) SetClientWidth(look.client_width_px);
  if (look.client_height_px != 0) SetClientHeight(look.client_height_px);
  SetColor(look.color);
  border_style = look.border_style;
  close_box = look.close_box;
  key_preview = look.key_preview;
  font = look.font;
}

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  Touch();
}

void Form::SetClientWidth(int width_px) {
  if (width_px == client_width_) return;
  client_width_ = width_px;
  Touch();
  InvalidateAll();
}

void Form::SetClientHeight(int height_px) {
  if (height_px == client_height_) return;
  client_height_ = height_px;
  Touch();
  InvalidateAll();
}

// A move raises the revision but dirties nothing, because the painted content stays the same;
// setting an equal value counts too.
void Form::SetLeft(int left) {
  left_ = left;
  Touch();
}

void Form::SetTop(int top) {
  top_ = top;
  Touch();
}

void Form::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Touch();
  InvalidateAll();
}

void Form::SetTransparentColor(bool on) {
  if (on == transparent_color_) return;
  transparent_color_ = on;
  Touch();
  InvalidateAll();
}

void Form::SetTransparentColorValue(Color color) {
  if (color == transparent_color_value_) return;
  transparent_color_value_ = color;
  Touch();
  InvalidateAll();
}

void Form::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Touch();
}

void Form::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Touch();
}

void Form::SetFullScreenState(bool on) {
  if (on == full_screen_state_) return;
  full_screen_state_ = on;
  Touch();
}

void Form::SetScale(double scale) {
  // Written as a negation so that NaN is refused along with zero and negative values; `scale <= 0`
  // would let NaN through.
  if (!(scale > 0) || scale == scale_) return;
  scale_ = scale;
  Touch();
  InvalidateAll();
}

void Form::SetInnerZoom(double zoom) {
  if (!(zoom > 0) || zoom == inner_zoom_) return;
  inner_zoom_ = zoom;
  Touch();
  InvalidateAll();
}

Rect Form::ShownBounds(const Control& control) const {
  return Zoomed(control) ? Zoomed(control.Bounds()) : control.Bounds();
}

Rect Form::Zoomed(const Rect& r) const {
  if (inner_zoom_ == 1.0) return r;
  // Every client pixel the zoomed rectangle touches; far-off damaged values stay in range.
  const auto edge = [](double v) { return static_cast<int64_t>(std::clamp(v, -9.0e18, 9.0e18)); };
  // Left and top round down, right and bottom round up. At zoom 1.5, a rectangle with left 1 and
  // width 3 runs from 1.5 to 6, so it becomes left 1 and width 5.
  const int64_t left = edge(std::floor(r.left * inner_zoom_));
  const int64_t top = edge(std::floor(r.top * inner_zoom_));
  const int64_t right = edge(std::ceil(static_cast<double>(r.Right()) * inner_zoom_));
  const int64_t bottom = edge(std::ceil(static_cast<double>(r.Bottom()) * inner_zoom_));
  const int l = Rect::Saturated(left), t = Rect::Saturated(top);
  return {l, t, Rect::Saturated(right - l), Rect::Saturated(bottom - t)};
}

Point Form::ToControlSpace(const Control& control, int x, int y) const {
  if (!Zoomed(control)) return {x, y};
  // Rounds down rather than towards zero: at zoom 2, x = -1 gives -1, where a plain cast would
  // give 0 and hit a control at the left edge. Such points arrive while a captured pointer is
  // outside the window.
  return {static_cast<int>(std::floor(x / inner_zoom_)),
          static_cast<int>(std::floor(y / inner_zoom_))};
}

// Halves round away from zero: 565 client pixels at scale 1.5 are 847.5 and give 848.
int Form::ShownWidth() const { return static_cast<int>(std::lround(client_width_ * scale_)); }

int Form::ShownHeight() const { return static_cast<int>(std::lround(client_height_ * scale_)); }

void Form::Register(Control* control) {
  controls_.push_back(control);
  Invalidate(ShownBounds(*control));
}

void Form::Unregister(Control* control) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  // A second call for the same control ends here, so a control that RemoveControl has already
  // unregistered can be destroyed later without effect on the form.
  if (it == controls_.end()) return;
  controls_.erase(it);
  Invalidate(ShownBounds(*control));
  // These pointers do not own the control; left set, the next event would be sent to a destroyed
  // object.
  if (focused_ == control) focused_ = nullptr;
  if (captured_ == control) captured_ = nullptr;
  if (hovered_ == control) hovered_ = nullptr;
}

Control* Form::FindControl(const std::string& name) const {
  for (Control* c : controls_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

Control* Form::ControlAt(int x, int y) const {
  // Windowed controls lie above every painted one, whatever their order.
  for (bool windowed : {true, false}) {
    // Walks from the last registered control down, since later ones lie on top. Hidden and
    // disabled controls are passed over, so the pointer reaches what lies beneath them.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      Control* c = *it;
      if (c->IsWindowed() != windowed || !c->Visible() || !c->Enabled()) continue;
      const Point p = ToControlSpace(*c, x, y);
      if (c->Bounds().Contains(p.x, p.y)) return c;
    }
  }
  return nullptr;
}

void Form::RemoveControl(Control& control) {
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [&](const std::unique_ptr<Control>& p) { return p.get() == &control; });
  if (it == owned_.end()) return;
  // Ownership moves to a local first. Outside an event the control is destroyed on return; during
  // one, doomed_ keeps it alive so that its own running handler can finish.
  std::unique_ptr<Control> owned = std::move(*it);
  owned_.erase(it);
  Unregister(owned.get());
  if (event_depth_ > 0) {
    doomed_.push_back(std::move(owned));
  }
}

void Form::EndEvent() { doomed_.clear(); }

void Form::SetFocus(Control* control) {
  focused_ = control;
  Touch();
}

void Form::Invalidate(const Rect& rect) {
  // Clipped to the client area in 64 bits: a damaged rectangle may reach past the int range, and
  // what is left of it then fits in the client area.
  const int64_t left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  const int64_t right = std::min<int64_t>(int64_t{rect.left} + rect.width, client_width_);
  const int64_t bottom = std::min<int64_t>(int64_t{rect.top} + rect.height, client_height_);
  if (right <= left || bottom <= top) return;
  const Rect r{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top)};
  for (Rect& d : dirty_) {
    // A rectangle that lies wholly inside a waiting one adds nothing to paint.
    if (r.left >= d.left && r.top >= d.top && r.Right() <= d.Right() && r.Bottom() <= d.Bottom()) {
      return;
    }
  }
  // Past a few dozen pieces one bounding rectangle is cheaper to paint than to track.
  if (dirty_.size() >= 32) {
    Rect u = dirty_.front();
    for (const Rect& d : dirty_) {
      const int l = std::min(u.left, d.left), t = std::min(u.top, d.top);
      u = {l, t, std::max(u.Right(), d.Right()) - l, std::max(u.Bottom(), d.Bottom()) - t};
    }
    // The new rectangle is not part of the union: with 32 pieces waiting, the list becomes the
    // bounding rectangle plus the new one, two entries in all.
    dirty_.assign(1, u);
  }
  // Taken away after every event, the list starts again with room for a tick's changes.
  if (dirty_.capacity() == 0) dirty_.reserve(16);
  dirty_.push_back(r);
}

void Form::InvalidateAll() {
  // The whole client area replaces every smaller piece; with an empty client area the list stays
  // empty and HasDirty is false.
  dirty_.clear();
  if (client_width_ > 0 && client_height_ > 0) {
    dirty_.push_back({0, 0, client_width_, client_height_});
  }
}

std::vector<Rect> Form::TakeDirty() { return std::exchange(dirty_, {}); }

void Form::TakeDirty(std::vector<Rect>& into) {
  // Must come before the swap, since this vector becomes the form's own list and old rectangles in
  // it would count as dirty again.
  into.clear();
  into.swap(dirty_);
}

void Form::SetHovered(Control* control) {
  if (control == hovered_) return;
  Control* old = hovered_;
  // Set before the callbacks so that they see the new state through Hovered.
  hovered_ = control;
  if (old && old->on_mouse_leave) old->on_mouse_leave();
  // The leave handler may have removed `control`, in which case Unregister has set hovered_ to
  // null, or moved the hover elsewhere; then no enter event is sent.
  if (hovered_ && hovered_ == control && control->on_mouse_enter) control->on_mouse_enter();
}

void Form::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (!enabled_) return;
  EventScope scope(*this);
  Control* target = captured_ ? captured_ : ControlAt(x, y);
  // Only the first button pressed takes the capture. Another button pressed meanwhile goes to the
  // same control and leaves captured_button_ alone.
  if (!captured_) {
    captured_ = target;
    captured_button_ = button;
  }
  if (!target) return;
  const Point p = ToControlSpace(*target, x, y);
  if (target->on_mouse_down)
    target->on_mouse_down(button, shift, p.x - target->Left(), p.y - target->Top());
}

void Form::MouseMove(ShiftState shift, int x, int y) {
  if (!enabled_) return;
  EventScope scope(*this);
  // The hover follows the real pointer even during capture, so other controls get enter and leave
  // events while the moves go to the captured one.
  SetHovered(ControlAt(x, y));
  Control* target = captured_ ? captured_ : hovered_;
  if (target && target->on_mouse_move) {
    const Point p = ToControlSpace(*target, x, y);
    target->on_mouse_move(shift, p.x - target->Left(), p.y - target->Top());
  }
}

void Form::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (!enabled_) return;
  EventScope scope(*this);
  Control* target = captured_ ? captured_ : ControlAt(x, y);
  // Only the button that began the capture ends it: with left held, a right press and release keep
  // it, and the left release frees it. It is cleared before the handlers run, so they see no
  // captured control.
  if (button == captured_button_) captured_ = nullptr;
  if (target) {
    const Point p = ToControlSpace(*target, x, y);
    // The click comes first, and only when the release is still over the control; a control
    // that the click removes gets its release all the same (it is destroyed after the event).
    if (button == MouseButton::kLeft && !(shift & kDouble) && target->Bounds().Contains(p.x, p.y) &&
        target->on_click) {
      target->on_click();
    }
    if (target->on_mouse_up)
      target->on_mouse_up(button, shift, p.x - target->Left(), p.y - target->Top());
  }
  // Hit-tested again because the handlers may have moved, hidden or removed controls.
  SetHovered(ControlAt(x, y));
}

void Form::MouseLeave() { SetHovered(nullptr); }

void Form::MouseWheel(ShiftState shift, int steps, int x, int y) {
  if (!enabled_ || steps == 0) return;
  EventScope scope(*this);
  if (on_mouse_wheel) on_mouse_wheel(shift, steps, x, y);
}

bool Form::KeyDown(uint16_t key, ShiftState shift) {
  // A disabled form reports the key as taken, so the focused widget does not get it either.
  if (!enabled_) return true;
  EventScope scope(*this);
  // A shortcut is its key alone: with Shift, Ctrl or Alt held the key goes on to the handlers.
  if (popup_menu && !(shift & (kShift | kCtrl | kAlt))) {
    if (MenuItem* item = popup_menu->FindShortcut(key)) {
      // A shortcut ends the handling here, so on_key_down does not see its key.
      item->Click();
      return true;
    }
  }
  if (on_key_down) {
    // The handler gets this function's own copy of the key by reference, so setting it to 0 shows
    // in the return value below.
    on_key_down(key, shift);
    return key == 0;
  }
  return false;
}

bool Form::KeyUp(uint16_t key, ShiftState shift) {
  if (!enabled_) return true;
  EventScope scope(*this);
  if (on_key_up) {
    on_key_up(key, shift);
    return key == 0;
  }
  return false;
}

PopupMenu* Form::ContextMenu() {
  if (!enabled_ || !popup_menu) return nullptr;
  EventScope scope(*this);
  // Runs before the menu is handed out, so the handler can still change it; popup_menu is read
  // again afterwards, and a replacement set by the handler is what the caller gets.
  if (popup_menu->on_popup) popup_menu->on_popup();
  return popup_menu;
}

void Form::Activate() {
  EventScope scope(*this);
  if (on_activate) on_activate();
}

void Form::Deactivate() {
  EventScope scope(*this);
  if (on_deactivate) on_deactivate();
}

void Form::Show() {
  EventScope scope(*this);
  const bool was_visible = visible_;
  // Visible before on_show runs, so the handler sees a shown form. Calling Show on a form already
  // visible does not run on_show again.
  SetVisible(true);
  if (!was_visible && on_show) on_show();
}

void Form::Close() {
  EventScope scope(*this);
  // The handler runs while the form still has its visibility, and also when it was already hidden.
  // A Show call inside it is undone by the next line.
  if (on_close) on_close();
  SetVisible(false);
}

}  // namespace forms
