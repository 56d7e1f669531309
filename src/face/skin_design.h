#pragma once
// The main window's 85 skin-configured controls as designed: the order of the skin's picture
// sections Image1 to Image85, each with its design rectangle (for the 564 x 372 body), whether it
// is drawn with see-through parts, and whether it is shown when the window is created.

#include <array>

#include "forms/types.h"

namespace morvik {

struct SegmentDesign {
  const char* name;
  forms::Rect rect;
  bool transparent;
  bool shown;
};

// Entries 1 to 85 (entry 0 is unused).
const std::array<SegmentDesign, 86>& SkinDesign();

}  // namespace morvik
