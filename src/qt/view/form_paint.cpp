// Painting: the form's dirty rectangles at the window's zoom, and the see-through mask kept in
// step with what changed. A see-through window keeps a picture of its own, which its mask and
// its paint event read; any other window (full screen the largest) is painted straight into
// the window's store in its paint event, with no picture of the whole beside it. The main window
// is see-through twice over: by its mask, for the pointer and for X servers without a compositor,
// and by the alpha of its pixels, for compositors, which may ignore a window's shape.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "qt/form_painter.h"
#include "qt/view/form_view.h"
#include "qt/window_mask.h"

namespace qt {

namespace {

// The largest picture painted at once for the window, in device pixels: a small part of a
// screen's.
constexpr qint64 kBandPixels = qint64{1} << 20;

// Window pixels a device rectangle shows on (all of them, the edges' too).
QRect WindowRectOf(const QRect& device, double ratio) {
  if (ratio == 1.0) return device;
  const int x0 = static_cast<int>(std::floor(device.left() / ratio));
  const int y0 = static_cast<int>(std::floor(device.top() / ratio));
  const int x1 = static_cast<int>(std::ceil((device.right() + 1) / ratio));
  const int y1 = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRectF DeviceRectFOf(const QRect& window, double ratio) {
  return ratio == 1.0 ? QRectF(window)
                      : QRectF(window.left() * ratio, window.top() * ratio, window.width() * ratio,
                               window.height() * ratio);
}

}  // namespace

QImage FormView::Canvas() {
  if (!kept_.isNull()) return kept_;
  if (!canvas_.Configured()) return QImage();
  QImage picture(canvas_.DeviceSize(), QImage::Format_RGB32);
  canvas_.Paint(form_, {forms::Rect{0, 0, form_.ClientWidth(), form_.ClientHeight()}}, picture,
                QPoint(0, 0));
  picture.setDevicePixelRatio(canvas_.DeviceRatio());
  return picture;
}

QSize FormView::ShownSize() const {
  const double ratio = canvas_.DeviceRatio();
  const QSize device = canvas_.DeviceSize();
  return ratio == 1.0 ? device
                      : QSize(static_cast<int>(device.width() / ratio),
                              static_cast<int>(device.height() / ratio));
}

void FormView::PaintDirty() {
  const QSize size(std::max(1, form_.ClientWidth()), std::max(1, form_.ClientHeight()));
  form_.TakeDirty(dirty_);
  std::optional<QRgb> key;
  if (form_.TransparentColor()) key = ToQColor(form_.TransparentColorValue()).rgb();
  const bool had_layout = canvas_.Configured();
  if (canvas_.Configure(size, zoom_, devicePixelRatioF(), key)) {
    dirty_.assign(1, forms::Rect{0, 0, size.width(), size.height()});
    // The old picture goes before a new one is made, so the two are never held at once.
    kept_ = QImage();
    // Start-up hands back what it freed itself; a later layout restarts the wait, so a run of
    // zoom steps is handed back once, after the last.
    if (had_layout) hand_back_.start();
  }
  if (dirty_.empty()) return;
  const double ratio = canvas_.DeviceRatio();
  QRegion painted;
  if (key) {
    // A see-through window keeps its picture: its mask is read from it, and its paint event
    // draws from it, so what changed is painted once. The window is the unit's own size.
    if (kept_.isNull()) {
      kept_ = QImage(canvas_.DeviceSize(), QImage::Format_RGB32);
      kept_.setDevicePixelRatio(ratio);
    }
    for (const QRect& device : canvas_.Paint(form_, dirty_, kept_, QPoint(0, 0))) {
      painted += WindowRectOf(device, ratio);
    }
  } else {
    // Any other window, full screen the largest, is painted where it shows, in its paint event:
    // here the window only learns what changed.
    kept_ = QImage();
    const QRect client_rect(0, 0, size.width(), size.height());
    for (const forms::Rect& r : dirty_) {
      const QRect client = QRect(r.left, r.top, r.width, r.height) & client_rect;
      if (client.isEmpty()) continue;
      const QRect device = canvas_.DeviceRectOf(client);
      if (!device.isEmpty()) painted += WindowRectOf(device, ratio);
    }
  }
  update(painted);
  if (form_.TransparentColor()) {
    if (const std::optional<QRegion> mask =
            mask_.Update(kept_, form_.TransparentColorValue(), painted)) {
      setMask(*mask);
    }
  } else if (mask_.Clear()) {
    clearMask();
  }
}

void FormView::paintEvent(QPaintEvent* event) {
  QueueRefitIfFrameChanged();
  QPainter painter(this);
  PaintOnto(painter, event->region(), testAttribute(Qt::WA_TranslucentBackground));
}

QImage FormView::Picture(const QSize& size) {
  const double ratio = devicePixelRatioF();
  QImage picture(QSize(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  PaintOnto(painter, QRect(QPoint(0, 0), size), testAttribute(Qt::WA_TranslucentBackground));
  return picture;
}

void FormView::PaintOnto(QPainter& painter, const QRegion& region, bool translucent) {
  const double ratio = canvas_.DeviceRatio();
  const QRect shown = canvas_.Configured() ? QRect(QPoint(0, 0), ShownSize()) : QRect();
  const QRect device_bounds(QPoint(0, 0), canvas_.DeviceSize());
  // A translucent window is given every pixel as it is to show, with the key colour fully
  // transparent: what was under it is not kept.
  if (translucent) painter.setCompositionMode(QPainter::CompositionMode_Source);
  const bool see_through = translucent && form_.TransparentColor();
  const QRegion inside = region & shown;
  if (!kept_.isNull()) {
    for (const QRect& rect : inside) {
      const QRectF source = DeviceRectFOf(rect, ratio);
      if (see_through) {
        const QRect device = source.toAlignedRect() & device_bounds;
        painter.drawImage(QRectF(rect),
                          SeeThroughPart(kept_, form_.TransparentColorValue(), device),
                          source.translated(-device.topLeft()));
      } else if (ratio == 1.0) {
        painter.drawImage(rect.topLeft(), kept_, rect);
      } else {
        painter.drawImage(QRectF(rect), kept_, source);
      }
    }
  } else if (!inside.isEmpty()) {
    // Painted straight into the window's store: the parts of a window rectangle, through one
    // picture of its device pixels.
    const auto paint_parts = [&](const QRect& window, const QRegion& parts) {
      const QRect device = DeviceRectFOf(window, ratio).toAlignedRect() & device_bounds;
      if (device.isEmpty()) return;
      std::vector<forms::Rect> client;
      for (const QRect& part : parts) {
        const QRect c =
            canvas_.ClientRectOf(DeviceRectFOf(part, ratio).toAlignedRect() & device_bounds);
        if (!c.isEmpty()) client.push_back({c.left(), c.top(), c.width(), c.height()});
      }
      QImage picture(device.size(), QImage::Format_RGB32);
      canvas_.Paint(form_, client, picture, device.topLeft());
      if (see_through)
        picture = SeeThroughPart(picture, form_.TransparentColorValue(), picture.rect());
      for (const QRect& part : parts) {
        if (ratio == 1.0) {
          painter.drawImage(part.topLeft(), picture, part.translated(-device.topLeft()));
        } else {
          painter.drawImage(QRectF(part), picture,
                            DeviceRectFOf(part, ratio).translated(-device.topLeft()));
        }
      }
    };
    const auto device_pixels = [ratio](const QRect& window) {
      return static_cast<qint64>(std::ceil(window.width() * ratio)) *
             static_cast<qint64>(std::ceil(window.height() * ratio));
    };
    if (const QRect bounds = inside.boundingRect(); device_pixels(bounds) <= kBandPixels) {
      // A few small rectangles (a tick's) are painted with one painter.
      paint_parts(bounds, inside);
    } else {
      for (const QRect& rect : inside) {
        // A band of rows at a time, so that no picture of the size of the screen is made.
        const qint64 row_pixels = std::max<qint64>(1, device_pixels(QRect(0, 0, rect.width(), 1)));
        const int rows =
            static_cast<int>(std::clamp<qint64>(kBandPixels / row_pixels, 1, rect.height()));
        for (int y = rect.top(); y <= rect.bottom(); y += rows) {
          const QRect band(rect.left(), y, rect.width(), std::min(rows, rect.bottom() - y + 1));
          paint_parts(band, band);
        }
      }
    }
  }
  // A full-screen window may be larger than the client area the model has laid out so far.
  const QRegion outside = region.subtracted(shown);
  for (const QRect& rect : outside) painter.fillRect(rect, ToQColor(form_.GetColor()));
}

}  // namespace qt
