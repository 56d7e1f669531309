#pragma once
// The see-through mask of one colour-keyed window, kept from one repaint to the next: one bit
// per window pixel and the region made of them. Only the painted area can have changed colour,
// so only its bits are recomputed, and the window hears of the mask only when a bit changed:
// the unit's segments come and go on an opaque body and never touch its surroundings.

#include <QImage>
#include <QRegion>
#include <optional>

#include "forms/types.h"

namespace qt {

class MaskState {
 public:
  // Brings the mask up to date inside `area` (window pixels) with `canvas`, the window's
  // picture (at its device pixel ratio), seen through where it has the colour `key`. Returns
  // the region to give the window when it changed, nothing when it is as before.
  std::optional<QRegion> Update(const QImage& canvas, forms::Color key, const QRegion& area);
  // Forgets the mask; true when the window had one, which it must then lose.
  bool Clear();
  // How often the mask was brought up to date.
  int Recomputes() const { return recomputes_; }

 private:
  bool on_ = false;
  QImage bits_;         // one bit per window pixel, set where visible
  QImage source_;       // the canvas in window pixels, on a high-density screen
  forms::Color key_{};  // the key colour bits_ was made for
  QRegion visible_;     // bits_ as a region
  int recomputes_ = 0;
};

}  // namespace qt
