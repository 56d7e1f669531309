// Painting: the form's dirty rectangles onto the canvas at the window's zoom, the canvas onto
// the window, and the see-through mask kept in step with what was painted. The main window is
// see-through twice over: by its mask, for the pointer and for X servers without a compositor,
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

void FormView::PaintDirty() {
  const QSize size(std::max(1, form_.ClientWidth()), std::max(1, form_.ClientHeight()));
  form_.TakeDirty(dirty_);
  std::optional<QRgb> key;
  if (form_.TransparentColor()) key = ToQColor(form_.TransparentColorValue()).rgb();
  const bool had_canvas = !canvas_.Image().isNull();
  if (canvas_.Configure(size, zoom_, devicePixelRatioF(), key)) {
    dirty_.assign(1, forms::Rect{0, 0, size.width(), size.height()});
    // Start-up hands back what it freed itself; a later layout restarts the wait, so a run of
    // zoom steps is handed back once, after the last.
    if (had_canvas) hand_back_.start();
  }
  if (dirty_.empty()) return;
  const double ratio = canvas_.Image().devicePixelRatio();
  QRegion painted;
  for (const QRect& device : canvas_.Paint(form_, dirty_)) {
    if (ratio == 1.0) {
      painted += device;
      continue;
    }
    const int x0 = static_cast<int>(std::floor(device.left() / ratio));
    const int y0 = static_cast<int>(std::floor(device.top() / ratio));
    const int x1 = static_cast<int>(std::ceil((device.right() + 1) / ratio));
    const int y1 = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
    painted += QRect(x0, y0, x1 - x0, y1 - y0);
  }
  update(painted);
  if (form_.TransparentColor()) {
    if (const std::optional<QRegion> mask =
            mask_.Update(canvas_.Image(), form_.TransparentColorValue(), painted)) {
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

QImage FormView::Picture(const QSize& size) const {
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

void FormView::PaintOnto(QPainter& painter, const QRegion& region, bool translucent) const {
  const QImage& canvas = canvas_.Image();
  const double ratio = canvas.devicePixelRatio();
  const QRect shown(0, 0, static_cast<int>(canvas.width() / ratio),
                    static_cast<int>(canvas.height() / ratio));
  // A translucent window is given every pixel as it is to show, with the key colour fully
  // transparent: what was under it is not kept.
  if (translucent) painter.setCompositionMode(QPainter::CompositionMode_Source);
  const bool see_through = translucent && form_.TransparentColor();
  for (const QRect& rect : region) {
    const QRect inside = rect & shown;
    if (inside.isEmpty()) continue;
    const QRectF source = ratio == 1.0 ? QRectF(inside)
                                       : QRectF(inside.left() * ratio, inside.top() * ratio,
                                                inside.width() * ratio, inside.height() * ratio);
    if (see_through) {
      const QRect device = source.toAlignedRect() & canvas.rect();
      painter.drawImage(QRectF(inside),
                        SeeThroughPart(canvas, form_.TransparentColorValue(), device),
                        source.translated(-device.topLeft()));
    } else if (ratio == 1.0) {
      painter.drawImage(inside.topLeft(), canvas, inside);
    } else {
      painter.drawImage(QRectF(inside), canvas, source);
    }
  }
  // A full-screen window may be larger than the client area the model has laid out so far.
  const QRegion outside = region.subtracted(shown);
  for (const QRect& rect : outside) painter.fillRect(rect, ToQColor(form_.GetColor()));
}

}  // namespace qt
