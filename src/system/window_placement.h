#pragma once
// Where windows go on the desktop: the one rule for centring a window on a screen, used by every
// window that centres itself (the start window, the unit at Play and after a layout toggle, the
// key settings, manual and about windows). A window counts at its size on the screen (its
// client size at its scale).
//
//   ScreenOf(form, desktop)   the screen that shows the middle of the form, or the primary
//                             screen when none does (a window still waiting off the screen)
//   CentreOnScreen(form, s)   puts the form in the middle of screen s: a form in the full-screen
//                             state on the whole screen (so it lands on the screen's origin),
//                             any other on the part free of panels and docks. Half the spare
//                             room is rounded down, and a form larger than the area keeps its
//                             top-left corner at the area's top-left corner, never above or left
//                             of it, so its title and close box stay reachable.

#include "forms/form.h"
#include "forms/types.h"
#include "system/desktop.h"

namespace sys {

// The top-left corner of a width x height window centred in `area` by the rule above.
forms::Rect CentredIn(const forms::Rect& area, int width_px, int height_px);

ScreenArea ScreenOf(const forms::Form& form, const DesktopServices& desktop);

void CentreOnScreen(forms::Form& form, const ScreenArea& screen);

}  // namespace sys
