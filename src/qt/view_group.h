#pragma once
// The windows of the program, one FormView per form. Any handler may change any window, so
// after every event of any of them all are synced, in the order they were added; before it the
// timer driver brings the queue's clock up to now, so that a timer enabled by the event starts
// its period from the moment of the event.

#include <functional>
#include <memory>
#include <vector>

#include "forms/form.h"
#include "qt/view/form_view.h"

namespace qt {

class TimerDriver;

class ViewGroup {
 public:
  // `driver` may be null (tests without timers).
  explicit ViewGroup(TimerDriver* driver = nullptr);
  ~ViewGroup();
  ViewGroup(const ViewGroup&) = delete;
  ViewGroup& operator=(const ViewGroup&) = delete;

  FormView& Add(forms::Form& form);
  void SyncAll();

 private:
  // Gives the keyboard back to the main window after `hidden`, which had it, went away.
  void ReturnKeyboard(const FormView& hidden);

  TimerDriver* driver_;
  std::vector<std::unique_ptr<FormView>> views_;
  bool syncing_ = false;
  bool again_ = false;
};

}  // namespace qt
