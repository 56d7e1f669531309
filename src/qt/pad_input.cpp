/*
 * Carries gamepad reports from the event loop to the unit or the start window. Socket notifiers
 * wake the pad reader, which calls back with the buttons that changed; Change routes them by which
 * window is active, and Work passes them on. The set pressed_in_unit_ ties the paths together: it
 * records what the unit believes is down, so that a release or a loss of focus undoes exactly
 * that. The callbacks are set in the constructor, before Start opens any pad.
 */
#include "qt/pad_input.h"

#include <QGuiApplication>
#include <QWindow>

#include "system/vk.h"

namespace qt {

using gamepad::Bit;

PadInput::PadInput(gamepad::PadSource& source, FormView& main_view, FormView& start_view,
                   std::function<void(int action, bool down)> to_unit)
    : pads_(source), main_view_(main_view), start_view_(start_view), to_unit_(std::move(to_unit)) {
  pads_.on_change = [this](gamepad::Buttons pressed, gamepad::Buttons released) {
    Change(pressed, released);
  };
  pads_.on_opened = [this](int fd) {
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    // The notifier is its own context object, so the connection goes when it does.
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [this, fd] { pads_.Readable(fd); });
    notifiers_[fd] = std::move(notifier);
  };
  // The notifier may be the one whose signal is running: it is stopped now and deleted later.
  pads_.on_closing = [this](int fd) {
    const auto found = notifiers_.find(fd);
    if (found == notifiers_.end()) return;
    found->second->setEnabled(false);
    // Ownership leaves the map before the erase; otherwise erasing would delete the notifier
    // inside its own signal.
    found->second.release()->deleteLater();
    notifiers_.erase(found);
  };
  focus_changes_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [this] {
    if (!main_view_.isActiveWindow()) LetGo();
  });
}

// This connection has no receiver object to end it, so its lambda would otherwise outlive the
// object it captures.
PadInput::~PadInput() { QObject::disconnect(focus_changes_); }

void PadInput::Start(const std::vector<std::string>& extra_paths) {
  if (const int fd = pads_.MonitorFd(); fd >= 0) {
    monitor_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(monitor_.get(), &QSocketNotifier::activated, monitor_.get(),
                     [this] { pads_.MonitorReadable(); });
  }
  pads_.Start(extra_paths);
}

void PadInput::Change(gamepad::Buttons pressed, gamepad::Buttons released) {
  // Only what went down in the unit comes up there: a button pressed while another window had
  // the keyboard is not the unit's to release.
  const auto unit_buttons = static_cast<gamepad::Buttons>(~Bit(gamepad::kPlay));
  Work(static_cast<gamepad::Buttons>(released & pressed_in_unit_),
       main_view_.isActiveWindow() ? static_cast<gamepad::Buttons>(pressed & unit_buttons) : 0);
  // Only the press matters here: this button is masked out above, so it never enters
  // pressed_in_unit_ and its release does nothing.
  if ((pressed & Bit(gamepad::kPlay)) && start_view_.isActiveWindow()) {
    start_view_.Dispatch([this] { start_view_.Model().KeyDown(sys::vk::kReturn, 0); });
  }
}

void PadInput::LetGo() { Work(pressed_in_unit_, 0); }

void PadInput::Work(gamepad::Buttons up, gamepad::Buttons down) {
  if (up == 0 && down == 0) return;
  // With A held, releasing A and pressing B leaves only B. A button in both sets ends up held.
  pressed_in_unit_ = static_cast<gamepad::Buttons>((pressed_in_unit_ & ~up) | down);
  // The lambda takes its arguments by reference, so it must run before Work returns.
  main_view_.Dispatch([&] {
    for (int n = gamepad::kGameA; n <= gamepad::kRight; ++n) {
      if (up & Bit(n)) to_unit_(n, false);
    }
    for (int n = gamepad::kGameA; n <= gamepad::kRight; ++n) {
      if (down & Bit(n)) to_unit_(n, true);
    }
  });
}

}  // namespace qt
