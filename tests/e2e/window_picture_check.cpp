// The picture a window is given as its X background (qt/x11/window_picture.h) is what the
// server shows of it before the window paints: when it maps, and when it grows to a size larger
// than one request may carry, for an opaque window and for one with an alpha channel. Run under
// an X server with no window manager and no compositor (e2e_window_picture_test.sh), where the
// server's own filling is what the screen shows. Prints what is wrong and exits 1, or "PASS".
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "qt/x11/window_picture.h"

namespace {

xcb_connection_t* Connection() {
  return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Four colours in four quarters: a picture put in at the wrong place, in the wrong byte order
// or cut short shows.
QImage Quarters(QSize size, QColor a, QColor b, QColor c, QColor d) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  const int w = size.width() / 2, h = size.height() / 2;
  painter.fillRect(0, 0, w, h, a);
  painter.fillRect(w, 0, size.width() - w, h, b);
  painter.fillRect(0, h, w, size.height() - h, c);
  painter.fillRect(w, h, size.width() - w, size.height() - h, d);
  return image;
}

// Waits until the server has the window at that size and on show.
bool Settle(QWindow& window, QSize size) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  for (int i = 0; i < 200; ++i) {
    QCoreApplication::processEvents();
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), id), nullptr);
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
        Connection(), xcb_get_window_attributes(Connection(), id), nullptr);
    const bool done = g && a && g->width == size.width() && g->height == size.height() &&
                      a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(g);
    free(a);
    if (done) return true;
    xcb_flush(Connection());
    usleep(10000);
  }
  return false;
}

// How many pixels the window shows otherwise than the picture (colour only), row by row.
long Mismatches(QWindow& window, const QImage& picture) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  long wrong = 0;
  for (int y = 0; y < picture.height(); ++y) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        Connection(),
        xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, static_cast<int16_t>(y),
                      static_cast<uint16_t>(picture.width()), 1, ~0u),
        nullptr);
    if (!reply) return picture.width() * static_cast<long>(picture.height());
    const auto* shown = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
    const auto* wanted = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      wrong += (shown[x] & 0xffffff) != (wanted[x] & 0xffffff);
    }
    free(reply);
  }
  return wrong;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  struct Case {
    const char* what;
    bool alpha;
    QSize first;
    QSize grown;  // 24 MB of pixels: more than one request carries
  };
  const Case cases[] = {
      {"an opaque window", false, {300, 200}, {3000, 2000}},
      {"a window with an alpha channel", true, {300, 200}, {3000, 2000}},
  };
  int failures = 0;
  auto fail = [&](const char* what, const char* message, long count = -1) {
    std::printf("FAIL: %s: %s", what, message);
    if (count >= 0) std::printf(" (%ld pixels)", count);
    std::printf("\n");
    ++failures;
  };
  for (const Case& c : cases) {
    QWindow window;
    if (c.alpha) {
      QSurfaceFormat format;
      format.setAlphaBufferSize(8);
      window.setFormat(format);
    }
    window.setGeometry(QRect(QPoint(0, 0), c.first));
    window.create();
    const QImage first = Quarters(c.first, Qt::red, Qt::green, Qt::blue, Qt::yellow);
    qt::ShowPictureUntilPainted(window, first);
    window.show();
    if (!Settle(window, c.first)) {
      fail(c.what, "not mapped");
      continue;
    }
    if (const long wrong = Mismatches(window, first))
      fail(c.what, "mapped without its picture", wrong);
    // The window paints nothing itself: what it shows at the new size is the server's filling.
    const QImage grown = Quarters(c.grown, Qt::cyan, Qt::magenta, Qt::darkGreen, Qt::white);
    qt::ShowPictureUntilPainted(window, grown);
    window.resize(c.grown);
    if (!Settle(window, c.grown)) {
      fail(c.what, "not resized");
      continue;
    }
    if (const long wrong = Mismatches(window, grown))
      fail(c.what, "grown without its picture", wrong);
    qt::ForgetPicture(window);
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
        Connection(),
        xcb_get_window_attributes(Connection(), static_cast<xcb_window_t>(window.winId())),
        nullptr);
    if (!a || a->bit_gravity != XCB_GRAVITY_NORTH_WEST)
      fail(c.what, "keeps forgetting its contents");
    free(a);
  }
  if (failures == 0) std::printf("PASS\n");
  return failures == 0 ? 0 : 1;
}
