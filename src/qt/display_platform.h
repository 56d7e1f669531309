#pragma once
// Which window system the program runs on, chosen before the application object exists. On a
// Wayland session that also offers an X display (Xwayland) it runs on X11, where it places its
// windows itself: centred on Play, waiting off the screens before it, the secondary windows
// centred by the program. A platform the user names in QT_QPA_PLATFORM is taken as it is. What
// only X11 needs (the painting choice, held keys) is set up only when the program runs there.

#include <optional>
#include <string>

#include "qt/x11/x11_painting.h"

namespace qt {

struct PlatformChoice {
  const char* ask;  // what to give the toolkit as QT_QPA_PLATFORM, or null for its own choice
  bool x11;         // whether the toolkit will then run on X11
};

// From the environment: the user's QT_QPA_PLATFORM (none when unset or empty), and whether
// WAYLAND_DISPLAY and DISPLAY are set.
PlatformChoice ChoosePlatform(const std::optional<std::string>& user_platform, bool wayland_display,
                              bool x_display);

class DisplayPlatform {
 public:
  // Before the application is created.
  DisplayPlatform();
  // Once the application is created and connected: the environment is given back as the user
  // left it, so that a program started from this one (a document's viewer) makes its own
  // choice, and on X11 held keys are set up.
  void Connected();

 private:
  bool platform_set_ = false;
  std::optional<X11PaintingChoice> painting_;
};

}  // namespace qt
