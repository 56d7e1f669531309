// The window system the program asks the toolkit for: X11 through Xwayland where a Wayland
// session offers it, the user's own choice always, and the environment given back afterwards.

#include "qt/display_platform.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>
#include <optional>
#include <string>

namespace {

TEST(DisplayPlatform, XwaylandFirstUnlessTheUserChose) {
  struct Case {
    const char* what;
    std::optional<std::string> user;
    bool wayland;
    bool x;
    const char* ask;  // null: the toolkit's own choice
    bool x11;
  };
  const Case cases[] = {
      {"Wayland session with Xwayland", std::nullopt, true, true, "xcb;wayland", true},
      {"Wayland alone", std::nullopt, true, false, nullptr, false},
      {"X11 alone", std::nullopt, false, true, nullptr, true},
      {"no display at all", std::nullopt, false, false, nullptr, false},
      {"the user asks for Wayland", "wayland", true, true, nullptr, false},
      {"the user asks for X11", "xcb", true, true, nullptr, true},
      {"the user asks for a list", "xcb;wayland", true, true, nullptr, true},
      {"the user asks for no window system", "offscreen", false, true, nullptr, false},
  };
  for (const Case& c : cases) {
    const qt::PlatformChoice choice = qt::ChoosePlatform(c.user, c.wayland, c.x);
    EXPECT_STREQ(choice.ask, c.ask) << c.what;
    EXPECT_EQ(choice.x11, c.x11) << c.what;
  }
}

// While the toolkit connects the choice is in its variable, and the painting choice is made
// only for X11; afterwards the environment is the user's again.
TEST(DisplayPlatform, SetOnlyWhileConnecting) {
  struct Case {
    const char* what;
    const char* user;  // QT_QPA_PLATFORM, null: not set
    const char* display;
    const char* while_connecting;
    bool painting_chosen;
  };
  const Case cases[] = {
      {"Wayland session with Xwayland", nullptr, ":5", "xcb;wayland", true},
      {"Wayland alone", nullptr, nullptr, nullptr, false},
      {"the user's Wayland", "wayland", ":5", "wayland", false},
  };
  const QByteArray saved_display = qgetenv("DISPLAY");
  const QByteArray saved_wayland = qgetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("QT_XCB_NO_MITSHM");
    qunsetenv("MORVIK_X11_SHM");
    qunsetenv("DISPLAY");
    qputenv("WAYLAND_DISPLAY", QByteArray("wayland-9"));
    if (c.user) qputenv("QT_QPA_PLATFORM", QByteArray(c.user));
    if (c.display) qputenv("DISPLAY", QByteArray(c.display));
    {
      qt::DisplayPlatform platform;
      EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), c.while_connecting != nullptr)
          << c.what;
      if (c.while_connecting) {
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.while_connecting) << c.what;
      }
      EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), c.painting_chosen) << c.what;
      platform.Connected();
    }
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), c.user != nullptr) << c.what;
    if (c.user) {
      EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.user) << c.what;
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) << c.what;
  }
  qunsetenv("QT_QPA_PLATFORM");
  qputenv("DISPLAY", saved_display);
  qputenv("WAYLAND_DISPLAY", saved_wayland);
  if (saved_display.isNull()) qunsetenv("DISPLAY");
  if (saved_wayland.isNull()) qunsetenv("WAYLAND_DISPLAY");
}

}  // namespace
