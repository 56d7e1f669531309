// Rectangles that touch only at an edge do not overlap (a logo or a zoomed unit may sit right
// beside another), and damaged sizes near the int range do not wrap into a false answer.

#include <gtest/gtest.h>

#include <climits>

#include "forms/types.h"

namespace {

using forms::Rect;

TEST(Rect, OverlapsOnlyWhereBothCoverTheSamePixels) {
  const Rect unit{100, 100, 50, 40};
  const struct {
    const char* name;
    Rect other;
    bool overlaps;
  } cases[] = {
      {"inside", {110, 110, 5, 5}, true},
      {"one pixel over the left edge", {51, 100, 50, 40}, true},
      {"touching the left edge", {50, 100, 50, 40}, false},
      {"touching the right edge", {150, 100, 10, 40}, false},
      {"touching the bottom edge", {100, 140, 50, 10}, false},
      {"one pixel over the bottom edge", {100, 139, 50, 10}, true},
      {"beside, on other rows", {160, 0, 10, 10}, false},
      {"wider than the int range from its left", {50, 100, INT_MAX, 10}, true},
      {"huge, ending before the origin", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unit.Overlaps(c.other), c.overlaps) << "case=" << c.name;
    EXPECT_EQ(c.other.Overlaps(unit), c.overlaps) << "case=" << c.name << " (reversed)";
  }
}

}  // namespace
