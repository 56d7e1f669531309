#include "qt/view/mask_state.h"

#include <algorithm>

#include "qt/window_mask.h"

namespace qt {

std::optional<QRegion> MaskState::Update(const QImage& canvas, forms::Color key,
                                         const QRegion& area) {
  ++recomputes_;
  const double ratio = canvas.devicePixelRatio();
  const QSize shown = ratio == 1.0 ? canvas.size()
                                   : QSize(static_cast<int>(canvas.width() / ratio),
                                           static_cast<int>(canvas.height() / ratio));
  QRegion recompute = area;
  bool changed = false;
  if (!on_ || bits_.size() != shown || key != key_) {
    bits_ = BlankMaskImage(shown);
    key_ = key;
    visible_ = QRegion();
    recompute = QRect(QPoint(0, 0), shown);
    changed = true;
  }
  // The mask is in the window's own pixels, which a high-density screen divides further: there
  // the canvas is sampled at their centres.
  const QImage* source = &canvas;
  if (ratio != 1.0) {
    if (source_.size() != shown) source_ = QImage(shown, QImage::Format_RGB32);
    for (const QRect& rect : recompute) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const int cy = std::min(canvas.height() - 1, static_cast<int>((y + 0.5) * ratio));
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(cy));
        auto* out = reinterpret_cast<QRgb*>(source_.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
          out[x] = in[std::min(canvas.width() - 1, static_cast<int>((x + 0.5) * ratio))];
        }
      }
    }
    source = &source_;
  }
  for (const QRect& rect : recompute) {
    if (UpdateVisibleBits(bits_, *source, key, rect & QRect(QPoint(0, 0), shown))) {
      changed = true;
    }
  }
  if (!changed) return std::nullopt;
  for (const QRect& rect : recompute) {
    visible_ = visible_.subtracted(rect).united(VisibleRegionIn(bits_, rect));
  }
  on_ = true;
  // Qt takes an empty mask for no mask at all, which would show the whole window in the key
  // colour. A window with nothing opaque on it gets a mask that lies wholly outside it instead:
  // no pixel of it shows and no pointer stops at it, and it keeps the keyboard.
  return visible_.isEmpty() ? QRegion(-1, -1, 1, 1) : visible_;
}

bool MaskState::Clear() {
  if (!on_) return false;
  on_ = false;
  bits_ = QImage();
  visible_ = QRegion();
  return true;
}

}  // namespace qt
