/*
 * Works out a centred corner for each axis alike and moves a form there, measuring the form by its
 * shown size.
 */
#include "system/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace sys {

forms::Rect CentredIn(const forms::Rect& area, int width_px, int height_px) {
  auto start = [](int origin, int room, int size) {
    // Room 800 and size 601 leave 99 before the window; a size above the room leaves 0. The 64-bit
    // difference cannot overflow.
    const int64_t spare = std::max<int64_t>(0, (int64_t{room} - size) / 2);
    return static_cast<int>(std::min<int64_t>(int64_t{origin} + spare, INT32_MAX));
  };
  return {start(area.left, area.width, width_px), start(area.top, area.height, height_px), width_px,
          height_px};
}

ScreenArea ScreenOf(const forms::Form& form, const DesktopServices& desktop) {
  return desktop.ScreenAt({form.Left(), form.Top(), form.ShownWidth(), form.ShownHeight()});
}

void CentreOnScreen(forms::Form& form, const ScreenArea& screen) {
  const forms::Rect& area = form.FullScreenState() ? screen.geometry : screen.available;
  const forms::Rect place = CentredIn(area, form.ShownWidth(), form.ShownHeight());
  form.SetLeft(place.left);
  form.SetTop(place.top);
}

}  // namespace sys
