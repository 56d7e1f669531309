#include "qt/held_keys.h"

#include <QGuiApplication>
#include <cstdlib>

// The keyboard extension's C header names a member `explicit`.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

namespace qt {

bool HoldKeysWithoutReleasePairs() {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  // The toolkit has set up the keyboard extension on this connection already; asking again is
  // what the protocol wants before any other request of it and changes nothing.
  xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
      connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
      nullptr);
  const bool supported = use != nullptr && use->supported;
  std::free(use);
  if (!supported) return false;
  constexpr uint32_t kFlag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_xkb_per_client_flags_reply_t* flags = xcb_xkb_per_client_flags_reply(
      connection,
      xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, kFlag, kFlag, 0, 0, 0),
      nullptr);
  const bool on = flags != nullptr && (flags->value & kFlag) != 0;
  std::free(flags);
  return on;
}

}  // namespace qt
