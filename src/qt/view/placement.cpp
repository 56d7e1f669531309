/*
 * Works out where a window's frame goes and how far the window must shrink to fit the free part of
 * a screen. FitToWorkArea picks a screen, derives one scale for both directions, then clamps the
 * corner. ApplicationScreens supplies the rectangles and OnAScreen tests against them, so only
 * that supplier touches Qt's screen objects.
 */
#include "qt/view/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace qt {

Placement FitToWorkArea(const QPoint& wanted, const QSize& size, const QMargins& frame,
                        const std::vector<ScreenAreas>& screens) {
  // The screen that holds most of the window.
  const QRect rect(wanted, size);
  const ScreenAreas* screen = nullptr;
  qint64 most = 0;
  for (const ScreenAreas& candidate : screens) {
    const QRect common = candidate.geometry & rect;
    const qint64 overlap = qint64{common.width()} * common.height();
    // On equal overlap the earlier screen in the list wins.
    if (!common.isEmpty() && overlap > most) {
      most = overlap;
      screen = &candidate;
    }
  }
  // A window of zero size also ends here, so the divisions below never see a zero.
  if (!screen) return Placement{wanted, 1.0};
  const QRect area = screen->available;
  const int frame_w = frame.left() + frame.right();
  const int frame_h = frame.top() + frame.bottom();
  double fit = std::min({1.0, static_cast<double>(area.width() - frame_w) / size.width(),
                         static_cast<double>(area.height() - frame_h) / size.height()});
  // A frame larger than the free area gives zero or less, which is no usable scale.
  if (!(fit > 0)) fit = 1.0;
  const int w = static_cast<int>(std::lround(size.width() * fit));
  const int h = static_cast<int>(std::lround(size.height() * fit));
  // With a free area of 1280x720 at the origin, margins totalling 8 and 34, and a 1000x1372 window
  // wanted at (100, 0), fit is 686/1372 = 0.5. The 500x686 result moves to (350, 343), and the
  // clamp brings y back to 0.
  const QPoint place = wanted + QPoint((size.width() - w) / 2, (size.height() - h) / 2);
  // std::clamp needs its upper bound no lower than its lower one, so an oversized window sticks to
  // the left and top edges.
  const int max_x = std::max(area.left(), area.right() + 1 - frame_w - w);
  const int max_y = std::max(area.top(), area.bottom() + 1 - frame_h - h);
  return Placement{
      QPoint(std::clamp(place.x(), area.left(), max_x), std::clamp(place.y(), area.top(), max_y)),
      fit};
}

bool OnAScreen(const QRect& frame, const std::vector<ScreenAreas>& screens) {
  return std::any_of(screens.begin(), screens.end(),
                     [&](const ScreenAreas& screen) { return screen.geometry.intersects(frame); });
}

std::vector<ScreenAreas> ApplicationScreens() {
  std::vector<ScreenAreas> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    areas.push_back(ScreenAreas{screen->geometry(), screen->availableGeometry()});
  }
  return areas;
}

}  // namespace qt
