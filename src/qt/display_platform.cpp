#include "qt/display_platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include "qt/x11/held_keys.h"

namespace qt {

namespace {
constexpr const char* kPlatform = "QT_QPA_PLATFORM";
}

PlatformChoice ChoosePlatform(const std::optional<std::string>& user_platform, bool wayland_display,
                              bool x_display) {
  if (user_platform) return {nullptr, user_platform->starts_with("xcb")};
  // Xwayland first, and the compositor's own protocol should the X display not answer.
  if (wayland_display && x_display) return {"xcb;wayland", true};
  return {nullptr, x_display && !wayland_display};
}

DisplayPlatform::DisplayPlatform() {
  std::optional<std::string> user;
  if (const QByteArray value = qgetenv(kPlatform); !value.isEmpty()) user = value.toStdString();
  const PlatformChoice choice =
      ChoosePlatform(user, !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
                     !qEnvironmentVariableIsEmpty("DISPLAY"));
  if (choice.ask) platform_set_ = qputenv(kPlatform, QByteArray(choice.ask));
  if (choice.x11) painting_.emplace();
}

void DisplayPlatform::Connected() {
  if (platform_set_) qunsetenv(kPlatform);
  platform_set_ = false;
  if (painting_) painting_->Connected();
  // A key held down stays held, however busy the machine is.
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) HoldKeysWithoutReleasePairs();
}

}  // namespace qt
