#include "qt/view_group.h"

#include "qt/timer_driver.h"

namespace qt {

ViewGroup::ViewGroup(TimerDriver* driver) : driver_(driver) {}

// The views go in the reverse order of their making, before the forms they show.
ViewGroup::~ViewGroup() {
  while (!views_.empty()) views_.pop_back();
}

FormView& ViewGroup::Add(forms::Form& form) {
  views_.push_back(std::make_unique<FormView>(form));
  FormView& view = *views_.back();
  view.before_event = [this] {
    if (driver_) driver_->CatchUp();
  };
  view.after_event = [this] { SyncAll(); };
  view.after_hiding_active = [this, &view] { ReturnKeyboard(view); };
  view.transient_parent = [this, &view]() -> QWindow* {
    for (const auto& other : views_) {
      if (other->main_window && other.get() != &view && other->isVisible()) {
        return other->windowHandle();
      }
    }
    return nullptr;
  };
  return view;
}

// As a window manager does when a window of the program hides: the main window becomes active
// again. A window shown later in the same sync that asks for the front still gets it, since its
// request comes after this one.
void ViewGroup::ReturnKeyboard(const FormView& hidden) {
  for (const auto& view : views_) {
    if (view->main_window && view.get() != &hidden && view->isVisible()) {
      view->activateWindow();
      return;
    }
  }
}

void ViewGroup::SyncAll() {
  // Showing or moving a window can deliver events at once; a sync asked for during one runs
  // after it instead of inside it.
  if (syncing_) {
    again_ = true;
    return;
  }
  syncing_ = true;
  do {
    again_ = false;
    for (const auto& view : views_) view->Sync();
  } while (again_);
  syncing_ = false;
}

}  // namespace qt
