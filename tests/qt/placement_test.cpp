// Where a window other than the unit is placed: inside the free part of the screen that holds
// most of it, frame included, shown smaller when it cannot fit, and left alone off the screens.

#include "qt/view/placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qt::ScreenAreas;

// One 1024x768 screen with a 30-pixel panel at the top.
const std::vector<ScreenAreas> kOneScreen{{QRect(0, 0, 1024, 768), QRect(0, 30, 1024, 738)}};
// The same, with a second 800x600 screen to its right and no panel on it.
const std::vector<ScreenAreas> kTwoScreens{kOneScreen[0],
                                           {QRect(1024, 0, 800, 600), QRect(1024, 0, 800, 600)}};
const QMargins kTitleBar(4, 30, 4, 4);
const QMargins kNoFrame;

struct Case {
  const char* name;
  QPoint wanted;
  QSize size;
  QMargins frame;
  const std::vector<ScreenAreas>* screens;
  QPoint corner;
  double fit;
};

TEST(PlacementTest, KeepsTheWindowAndItsFrameInsideTheFreePartOfItsScreen) {
  const Case cases[] = {
      {"already inside", {100, 100}, {300, 200}, kTitleBar, &kOneScreen, {100, 100}, 1.0},
      {"under the panel", {100, 10}, {300, 200}, kTitleBar, &kOneScreen, {100, 30}, 1.0},
      // The frame's corner: the window and its 8-pixel-wide, 34-pixel-high frame end at the
      // screen's edges.
      {"past the bottom right", {900, 700}, {300, 200}, kTitleBar, &kOneScreen, {716, 534}, 1.0},
      {"past the left", {-50, 300}, {300, 200}, kTitleBar, &kOneScreen, {0, 300}, 1.0},
      {"frameless at the edge", {900, 700}, {300, 200}, kNoFrame, &kOneScreen, {724, 568}, 1.0},
      // (1024 - 8) / 2000 = 0.508 across, (738 - 34) / 1000 = 0.704 down: 1016x508 in the middle
      // it was given, (492, 246) in, then pulled back inside the free area.
      {"too wide", {0, 0}, {2000, 1000}, kTitleBar, &kOneScreen, {0, 226}, 0.508},
      {"too tall, middle kept", {300, 0}, {400, 1408}, kTitleBar, &kOneScreen, {400, 30}, 0.5},
      {"wholly off the screens",
       {3000, 3000},
       {300, 200},
       kTitleBar,
       &kOneScreen,
       {3000, 3000},
       1.0},
      {"off to the right of one",
       {1500, 100},
       {300, 200},
       kTitleBar,
       &kOneScreen,
       {1500, 100},
       1.0},
      // Most of it lies on the second screen, which has no panel: its own edges hold.
      {"mostly on the second", {1000, 500}, {300, 200}, kTitleBar, &kTwoScreens, {1024, 366}, 1.0},
      {"mostly on the first", {800, 10}, {300, 200}, kTitleBar, &kTwoScreens, {716, 30}, 1.0},
      // A frame wider than the free area leaves nothing to fit into; the size stays.
      {"frame wider than the area",
       {0, 0},
       {300, 200},
       QMargins(600, 30, 600, 4),
       &kOneScreen,
       {0, 30},
       1.0},
  };
  for (const Case& c : cases) {
    const qt::Placement placement = qt::FitToWorkArea(c.wanted, c.size, c.frame, *c.screens);
    EXPECT_EQ(placement.frame_corner, c.corner) << c.name;
    EXPECT_NEAR(placement.fit, c.fit, 1e-9) << c.name;
  }
}

TEST(PlacementTest, AWindowIsOnAScreenWhenAnyPixelOfItIs) {
  EXPECT_TRUE(qt::OnAScreen(QRect(1023, 767, 50, 50), kOneScreen));
  EXPECT_FALSE(qt::OnAScreen(QRect(1024, 0, 50, 50), kOneScreen));
  EXPECT_TRUE(qt::OnAScreen(QRect(1024, 0, 50, 50), kTwoScreens));
  EXPECT_FALSE(qt::OnAScreen(QRect(-50, -50, 50, 50), kTwoScreens));
}

}  // namespace
