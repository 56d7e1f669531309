#include "qt/x11/window_picture.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QImage>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace qt {

namespace {

xcb_connection_t* Connection(const QWindow& window) {
  const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && window.handle() ? x11->connection() : nullptr;
}

}  // namespace

void ShowPictureUntilPainted(QWindow& window, const QImage& picture) {
  xcb_connection_t* connection = Connection(window);
  if (connection == nullptr || picture.isNull()) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
  if (geometry == nullptr) return;
  const uint8_t depth = geometry->depth;
  free(geometry);
  // A window with an alpha channel takes premultiplied pixels, the others the colour alone; both
  // 32 bits a pixel in the server's byte order, which the toolkit's images share on this machine.
  if (depth != 24 && depth != 32) return;
  const QImage pixels = picture.convertToFormat(depth == 32 ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
  const auto width = static_cast<uint16_t>(pixels.width());
  const auto height = static_cast<uint16_t>(pixels.height());
  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  xcb_create_pixmap(connection, depth, pixmap, id, width, height);
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, pixmap, 0, nullptr);
  // A full screen's picture is larger than one request may be: it goes in bands of rows.
  const uint32_t most = xcb_get_maximum_request_length(connection) * 4 - 64;
  const int rows = std::max<int>(1, static_cast<int>(most / pixels.bytesPerLine()));
  for (int y = 0; y < height; y += rows) {
    const int band = std::min(rows, height - y);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width,
                  static_cast<uint16_t>(band), 0, static_cast<int16_t>(y), 0, depth,
                  static_cast<uint32_t>(band * pixels.bytesPerLine()), pixels.constScanLine(y));
  }
  xcb_free_gc(connection, gc);
  // The window keeps the pixmap for as long as it is its background.
  const uint32_t values[] = {pixmap, XCB_GRAVITY_BIT_FORGET};
  xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXMAP | XCB_CW_BIT_GRAVITY, values);
  xcb_free_pixmap(connection, pixmap);
  xcb_flush(connection);
}

void ForgetPicture(QWindow& window) {
  xcb_connection_t* connection = Connection(window);
  if (connection == nullptr) return;
  // As the toolkit makes its windows: no background, the contents kept at the top-left.
  const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_GRAVITY_NORTH_WEST};
  xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window.winId()),
                               XCB_CW_BACK_PIXMAP | XCB_CW_BIT_GRAVITY, values);
  xcb_flush(connection);
}

}  // namespace qt
