#pragma once
// The desktop services on Qt: the screens (each monitor is a screen of its own), modal message
// boxes (the timer driver paused around them), documents and addresses handed to the desktop's
// default handler (never a command line; when none takes one, a message box names it), the beep,
// the application title and the end of the program, which also works when asked for before the
// event loop runs.

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

#include "system/desktop.h"

namespace qt {

class TimerDriver;

class QtDesktop : public sys::DesktopServices {
 public:
  QtDesktop() = default;

  // Both may be null; the program sets them once the driver and the main window exist.
  void SetTimerDriver(TimerDriver* driver) { driver_ = driver; }
  void SetMainWindow(QWidget* window);
  // Runs before a message box opens, so the windows show what the handler has done so far.
  std::function<void()> before_modal;
  // Hands a document or an address to the desktop; false when nothing could open it.
  std::function<bool(const QUrl&)> open_url = &QDesktopServices::openUrl;

  bool EndRequested() const { return end_requested_; }
  const std::string& Title() const { return title_; }

  sys::ScreenSize Screen() const override;
  sys::ScreenSize LargestScreen() const override;
  sys::ScreenArea ScreenAt(const forms::Rect& window) const override;
  void MessageBox(const std::string& text, sys::MessageIcon icon) override;
  void OpenDocument(const std::string& path) override;
  void OpenAddress(const std::string& address) override;
  void Beep() override;
  void SetApplicationTitle(const std::string& title) override;
  void EndProgram() override;
  bool PlacesWindows() const override;

 private:
  TimerDriver* driver_ = nullptr;
  QPointer<QWidget> main_window_;
  std::string title_;
  bool end_requested_ = false;
};

}  // namespace qt
