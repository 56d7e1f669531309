#include "qt/x11/held_keys.h"

#include <QGuiApplication>

// The keyboard extension's C header names a member `explicit`.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

namespace qt {

void HoldKeysWithoutReleasePairs() {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  // A request of an extension the server lacks would close the connection. The toolkit asked for
  // the keyboard extension when it connected, so the answer is at hand without a round trip.
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
  if (xkb == nullptr || !xkb->present) return;
  // The toolkit has set up the keyboard extension on this connection already; asking again is
  // what the protocol wants before any other request of it and changes nothing. The server
  // handles the requests in order, so the second need not wait for the first's answer; the
  // answers, or errors, are dropped when they come.
  const xcb_xkb_use_extension_cookie_t use =
      xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION);
  constexpr uint32_t kFlag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  const xcb_xkb_per_client_flags_cookie_t flags =
      xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, kFlag, kFlag, 0, 0, 0);
  xcb_discard_reply(connection, use.sequence);
  xcb_discard_reply(connection, flags.sequence);
}

}  // namespace qt
