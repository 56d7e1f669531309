/*
 * Checks where windows are placed: first the centring arithmetic on bare rectangles, then the
 * choice of rectangle for a real form, then the choice of screen. The later tests use a small form
 * whose client size is set by its constructor.
 */
#include "system/window_placement.h"

#include <gtest/gtest.h>

#include "support/test_env.h"

namespace sys {
namespace {

TEST(WindowPlacementTest, CentredInTheAreaWithTheCornerNeverLeavingIt) {
  // The corner is the area's own corner plus half the spare room. For the second screen, 1024 +
  // (800 - 564) / 2 = 1142. In the last case the width exceeds the area, so left stays at -800,
  // while top is still centred: 30 + (570 - 372) / 2 = 129.
  const struct {
    forms::Rect area;
    int width_px, height_px;
    int want_left, want_top;
  } cases[] = {
      {{0, 0, 1024, 768}, 564, 372, 230, 198},      {{0, 0, 1024, 768}, 1024, 768, 0, 0},
      {{0, 0, 1024, 768}, 565, 373, 229, 197},     // half the spare room, rounded down
      {{0, 0, 1024, 768}, 1200, 900, 0, 0},        // larger than the area: its corner
      {{1024, 0, 800, 600}, 564, 372, 1142, 114},  // a second screen right of the first
      {{-800, 30, 800, 570}, 1000, 372, -800, 129},
  };
  for (const auto& c : cases) {
    const forms::Rect place = CentredIn(c.area, c.width_px, c.height_px);
    EXPECT_EQ(place, (forms::Rect{c.want_left, c.want_top, c.width_px, c.height_px}))
        << "area " << c.area.left << "," << c.area.top << " " << c.area.width << "x"
        << c.area.height << " window " << c.width_px << "x" << c.height_px;
  }
}

class Window : public forms::Form {
 public:
  Window(int width_px, int height_px) : forms::Form("Window") {
    SetClientWidth(width_px);
    SetClientHeight(height_px);
  }
};

TEST(WindowPlacementTest, AWindowGoesOnTheFreePartAndAFullScreenOneOnTheWholeScreen) {
  // The whole screen comes first, the free part second. The free part starts 30 down and is 540
  // high, so a top of 150 (30 + 120) can come only from it, and a top of 0 only from the whole
  // screen.
  const ScreenArea screen{{1024, 0, 800, 600}, {1024, 30, 800, 540}};
  Window window(400, 300);
  CentreOnScreen(window, screen);
  EXPECT_EQ(window.Left(), 1224);
  EXPECT_EQ(window.Top(), 150);

  Window full(800, 600);
  full.SetFullScreenState(true);
  CentreOnScreen(full, screen);
  EXPECT_EQ(full.Left(), 1024);
  EXPECT_EQ(full.Top(), 0);
}

TEST(WindowPlacementTest, AWindowIsOnTheScreenThatShowsItsMiddleOrElseOnThePrimaryOne) {
  morvik::test::RecordingDesktop desktop;
  const ScreenArea first{{0, 0, 1024, 768}, {0, 0, 1024, 740}};
  const ScreenArea second{{1024, 0, 800, 600}, {1024, 0, 800, 600}};
  desktop.screens = {first, second};
  const struct {
    int left, top;
    ScreenArea want;
  } cases[] = {
      {100, 100, first},
      {900, 100, second},    // mostly on the second screen
      {-1000, -800, first},  // waiting off the screen
      {1024, 700, first},    // below the second screen: on none
  };
  // The middle lies 200 right of and 150 below the corner: a left of 900 puts it at 1100, past the
  // first screen's edge at 1024.
  for (const auto& c : cases) {
    Window window(400, 300);
    window.SetLeft(c.left);
    window.SetTop(c.top);
    EXPECT_EQ(ScreenOf(window, desktop), c.want) << "at " << c.left << "," << c.top;
  }
}

}  // namespace
}  // namespace sys
