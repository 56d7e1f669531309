#include "qt/platform_preload.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

namespace qt {

namespace {

// The platform Qt will pick, as far as the environment tells before the application exists:
// X11 when nothing else is asked for and an X display is there.
bool X11PlatformAhead() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0' && !std::string_view(platform).starts_with("xcb")) {
    return false;
  }
  const char* session = std::getenv("XDG_SESSION_TYPE");
  if ((platform == nullptr || *platform == '\0') && session != nullptr &&
      std::string_view(session) == "wayland") {
    return false;
  }
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

}  // namespace

void PreloadX11PlatformLibraries() {
  if (!X11PlatformAhead()) return;
  // The X11 platform plugin is a small shim over this library, which brings in the X client
  // libraries it needs. The plugin loads it by the same name, with the same flags, and gets this
  // copy; the handle stays open for the life of the process, as the plugin's would.
  dlopen("libQt6XcbQpa.so.6", RTLD_LAZY | RTLD_LOCAL);
}

}  // namespace qt
