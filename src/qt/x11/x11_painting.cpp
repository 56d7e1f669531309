/*
 * Sets the variable on construction and removes it in Connected, where set_ ensures that only a
 * value set here is removed, and only once.
 */
#include "qt/x11/x11_painting.h"

#include <QByteArray>
#include <QString>

namespace qt {

namespace {
constexpr const char* kNoSharedMemory = "QT_XCB_NO_MITSHM";
}

X11PaintingChoice::X11PaintingChoice() {
  if (qEnvironmentVariableIsSet(kNoSharedMemory) || qEnvironmentVariable("MORVIK_X11_SHM") == "1") {
    return;
  }
  set_ = qputenv(kNoSharedMemory, QByteArray("1"));
}

void X11PaintingChoice::Connected() {
  if (set_) qunsetenv(kNoSharedMemory);
  set_ = false;
}

}  // namespace qt
