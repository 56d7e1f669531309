#include "qt/x11/window_type.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>

#include <array>
#include <cstdlib>
#include <string>

namespace qt {

void MarkUtilityWindow(QWindow& window) {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (connection == nullptr || window.winId() == 0) return;
  constexpr std::array<const char*, 3> kNames = {
      "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_NORMAL"};
  // All three asked at once: one round trip.
  std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
  for (size_t i = 0; i < kNames.size(); ++i) {
    cookies[i] = xcb_intern_atom(
        connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(kNames[i])), kNames[i]);
  }
  std::array<xcb_atom_t, kNames.size()> atoms{};
  bool all = true;
  for (size_t i = 0; i < kNames.size(); ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
    all = all && reply != nullptr;
    if (reply) atoms[i] = reply->atom;
    free(reply);
  }
  if (!all) return;
  // The normal kind after it, for a window manager that knows no utility windows.
  const xcb_atom_t kinds[] = {atoms[1], atoms[2]};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atoms[0], XCB_ATOM_ATOM, 32, 2, kinds);
}

}  // namespace qt
