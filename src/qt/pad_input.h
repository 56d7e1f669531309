#pragma once
// The pads in the event loop: a socket notifier on each pad's descriptor and on the hot-plug
// monitor, and no timer, so a waiting program wakes for a pad only when the pad reports. A pad's
// buttons work the unit while the main window has the keyboard, as keys do, and those it pressed
// there are let go when the window loses the keyboard; Start pressed while the start window has
// the keyboard is Enter pressed there.

#include <QMetaObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gamepad/pads.h"
#include "qt/view/form_view.h"

namespace qt {

class PadInput {
 public:
  // `to_unit` works a unit button by its action number (1 Game A to 5 Right), down or up.
  PadInput(gamepad::PadSource& source, FormView& main_view, FormView& start_view,
           std::function<void(int action, bool down)> to_unit);
  ~PadInput();
  PadInput(const PadInput&) = delete;
  PadInput& operator=(const PadInput&) = delete;

  // Opens the pads there are, and those at `extra_paths`, and waits on them.
  void Start(const std::vector<std::string>& extra_paths);

  gamepad::Pads& Pads() { return pads_; }

 private:
  void Change(gamepad::Buttons pressed, gamepad::Buttons released);
  // Lets go in the unit what the pads pressed there.
  void LetGo();
  // Releases `up` and then presses `down` in the unit.
  void Work(gamepad::Buttons up, gamepad::Buttons down);

  gamepad::Pads pads_;
  FormView& main_view_;
  FormView& start_view_;
  std::function<void(int action, bool down)> to_unit_;
  std::unordered_map<int, std::unique_ptr<QSocketNotifier>> notifiers_;
  std::unique_ptr<QSocketNotifier> monitor_;
  QMetaObject::Connection focus_changes_;
  gamepad::Buttons pressed_in_unit_ = 0;
};

}  // namespace qt
