#pragma once
// Where a window other than the unit goes on the screens, as pure arithmetic: it is kept inside
// the free part (the screen less its panels) of the screen that holds most of it, frame and
// all, and shown smaller when it would not fit there. No toolkit object is touched, so the
// rule is tested on screens of any shape.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace qt {

struct ScreenAreas {
  QRect geometry;   // the whole screen
  QRect available;  // what its panels leave free
};

struct Placement {
  QPoint frame_corner;  // where the frame's top-left corner goes, as a move takes it
  double fit = 1.0;     // how much the window is shown smaller, at most 1
};

// `wanted` is the place the model gives the window's frame, `size` the window's size without
// its frame, `frame` what the window manager adds around it. A window wholly off every screen
// is left where it is wanted, at its own size; one shown smaller keeps the middle it was given.
Placement FitToWorkArea(const QPoint& wanted, const QSize& size, const QMargins& frame,
                        const std::vector<ScreenAreas>& screens);

// Whether a window at this place (frame included) would show any pixel on any screen.
bool OnAScreen(const QRect& frame, const std::vector<ScreenAreas>& screens);

// The screens of the application, as the arithmetic above takes them.
std::vector<ScreenAreas> ApplicationScreens();

}  // namespace qt
