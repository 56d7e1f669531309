/*
 * Ties a control to its form: its lifetime enters it into the form's list and takes it out again,
 * and its property changes mark its rectangle dirty there.
 */
#include "forms/control.h"

#include "forms/form.h"

namespace forms {

// The derived class does not exist yet at this point, nor any more in the base destructor, so
// Register and Unregister must not call the pure virtual Kind().
Control::Control(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {
  owner_.Register(this);
}

Control::~Control() { owner_.Unregister(this); }

bool Control::IsWindowed() const {
  const ControlKind kind = Kind();
  return kind == ControlKind::kComboBox || kind == ControlKind::kCheckBox ||
         kind == ControlKind::kButton;
}

void Control::SetBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  // The old rectangle is marked before the change and the new one after it, so that the place the
  // control leaves is painted too.
  Invalidate();
  bounds_ = bounds;
  Invalidate();
}

void Control::ChangeVisible(bool visible) {
  visible_ = visible;
  Invalidate();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

void Control::Invalidate() const { owner_.Invalidate(owner_.ShownBounds(*this)); }

}  // namespace forms
