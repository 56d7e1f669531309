#include "qt/view/mask_state.h"

#include <algorithm>

#include "qt/window_mask.h"

namespace qt {

std::optional<QRegion> MaskState::Update(QSize shown, forms::Color key, const QRegion& area,
                                         const std::function<QImage(const QRect&)>& picture) {
  ++recomputes_;
  QRegion recompute = area;
  bool changed = false;
  if (!on_ || bits_.size() != shown || key != key_) {
    bits_ = BlankMaskImage(shown);
    key_ = key;
    visible_ = QRegion();
    recompute = QRect(QPoint(0, 0), shown);
    changed = true;
  }
  // The picture is asked for in bands of bounded size, so a whole window is never held.
  constexpr int kBandPixels = 1 << 18;
  for (const QRect& whole : recompute) {
    const QRect rect = whole & QRect(QPoint(0, 0), shown);
    if (rect.isEmpty()) continue;
    const int rows = std::clamp(kBandPixels / rect.width(), 1, rect.height());
    for (int y = rect.top(); y <= rect.bottom(); y += rows) {
      const QRect band(rect.left(), y, rect.width(), std::min(rows, rect.bottom() - y + 1));
      if (UpdateVisibleBits(bits_, picture(band), key, band, band.topLeft())) changed = true;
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
