#pragma once
// The desktop services as tests see them: every call is recorded instead of reaching the
// desktop, and the screen has the size a test gives it.

#include <functional>
#include <string>
#include <vector>

#include "system/desktop.h"

namespace morvik::test {

class RecordingDesktop : public sys::DesktopServices {
 public:
  sys::ScreenSize screen;
  // The screens, primary first; when empty, one screen of size `screen` at 0, 0.
  std::vector<sys::ScreenArea> screens;
  std::vector<std::string> calls;  // "Error:<text>", "Info:<text>", "OpenDocument:<path>", ...
  bool ended = false;
  std::string title;

  sys::ScreenSize Screen() const override { return screen; }
  sys::ScreenArea ScreenAt(const forms::Rect& window) const override;
  void MessageBox(const std::string& text, sys::MessageIcon icon) override;
  void OpenDocument(const std::string& path) override;
  void OpenAddress(const std::string& address) override;
  void Beep() override;
  void SetApplicationTitle(const std::string& t) override;
  void EndProgram() override;
  bool PlacesWindows() const override { return places_windows; }
  bool places_windows = true;
  // Run as each message box is given, to see what the program shows at that moment.
  std::function<void()> on_message;
};

}  // namespace morvik::test
