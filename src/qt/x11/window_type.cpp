#include "qt/x11/window_type.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace qt {

namespace {

struct FreeReply {
  void operator()(void* reply) const { free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

enum Atom { kType, kToolbar, kUtility, kNormal, kCheck, kName, kUtf8, kAtomCount };
constexpr std::array<const char*, kAtomCount> kAtomNames = {"_NET_WM_WINDOW_TYPE",
                                                            "_NET_WM_WINDOW_TYPE_TOOLBAR",
                                                            "_NET_WM_WINDOW_TYPE_UTILITY",
                                                            "_NET_WM_WINDOW_TYPE_NORMAL",
                                                            "_NET_SUPPORTING_WM_CHECK",
                                                            "_NET_WM_NAME",
                                                            "UTF8_STRING"};

xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) != 4) {
    return XCB_WINDOW_NONE;
  }
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The running window manager names itself on the window its check property points to, which
// points to itself (a stale property of one that ended points nowhere, or elsewhere).
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root,
                              const std::array<xcb_atom_t, kAtomCount>& atoms) {
  const xcb_window_t check = WindowProperty(connection, root, atoms[kCheck]);
  if (check == XCB_WINDOW_NONE || WindowProperty(connection, check, atoms[kCheck]) != check) {
    return {};
  }
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, check, atoms[kName], atoms[kUtf8], 0, 64),
      nullptr));
  if (!reply || reply->type != atoms[kUtf8] || reply->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

}  // namespace

void MarkUtilityWindow(QWindow& window) {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (connection == nullptr || window.winId() == 0) return;
  // All the names asked at once: one round trip.
  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  for (size_t i = 0; i < kAtomCount; ++i) {
    cookies[i] = xcb_intern_atom(
        connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(kAtomNames[i])),
        kAtomNames[i]);
  }
  std::array<xcb_atom_t, kAtomCount> atoms{};
  bool all = true;
  for (size_t i = 0; i < kAtomCount; ++i) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookies[i], nullptr));
    all = all && reply != nullptr;
    if (reply) atoms[i] = reply->atom;
  }
  if (!all) return;
  const xcb_window_t native = static_cast<xcb_window_t>(window.winId());
  // The root of the window's own screen, where its window manager names itself.
  const Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr));
  if (!geometry) return;
  // Openbox keeps minimise and maximise buttons on utility windows whatever else the window
  // asks, and drops them only for a torn-off toolbar (or menu), which it otherwise treats as it
  // treats a utility window (focus, stacking, its close button). Other window managers get the
  // utility kind: some of them would take a toolbar for a panel and give it no title bar at all.
  // The normal kind comes last, for a window manager that knows neither.
  const bool toolbar =
      WindowManagerName(connection, geometry->root, atoms) == std::string_view("Openbox");
  std::array<xcb_atom_t, 3> kinds{};
  uint32_t count = 0;
  if (toolbar) kinds[count++] = atoms[kToolbar];
  kinds[count++] = atoms[kUtility];
  kinds[count++] = atoms[kNormal];
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, atoms[kType], XCB_ATOM_ATOM, 32,
                      count, kinds.data());
}

}  // namespace qt
