/*
 * Checks which rectangles a form reports for repainting after its controls change. Changes add
 * rectangles clipped to the client area, and TakeDirty hands the list over and empties it, so each
 * expectation covers only what happened since the previous call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "forms/controls.h"
#include "forms/form.h"

namespace {

using forms::Rect;

struct Canvas : forms::Form {
  Canvas() : forms::Form("canvas") {
    SetClientWidth(100);
    SetClientHeight(50);
    a.SetBounds({10, 10, 5, 5});
    // Reaches 10 pixels past the right and bottom edges of the 100 x 50 client area, to exercise
    // clipping.
    b.SetBounds({90, 40, 20, 20});
    // Drops what the setup itself marked, so each test starts with nothing dirty.
    TakeDirty();
  }
  forms::Image a{*this, "a"};
  forms::Image b{*this, "b"};
};

TEST(FormDirty, OnlyWhatChangedIsPaintedAgain) {
  Canvas f;
  EXPECT_FALSE(f.HasDirty());
  f.a.SetVisible(true);  // no change
  EXPECT_FALSE(f.HasDirty());
  f.a.SetVisible(false);
  EXPECT_EQ(f.TakeDirty(), (std::vector<Rect>{{10, 10, 5, 5}}));
  f.b.SetVisible(false);  // clipped to the client area
  EXPECT_EQ(f.TakeDirty(), (std::vector<Rect>{{90, 40, 10, 10}}));
  // The control is still hidden here, and moving it marks both places all the same.
  f.a.SetLeft(20);  // the old and the new place
  EXPECT_EQ(f.TakeDirty(), (std::vector<Rect>{{10, 10, 5, 5}, {20, 10, 5, 5}}));
}

TEST(FormDirty, ARectangleInsideOneAlreadyDirtyAddsNothing) {
  Canvas f;
  f.InvalidateAll();
  f.a.SetVisible(false);
  EXPECT_EQ(f.TakeDirty(), (std::vector<Rect>{{0, 0, 100, 50}}));
}

TEST(FormDirty, ManyPiecesFoldIntoTheirBoundingRectangle) {
  forms::Form f("f");
  f.SetClientWidth(1000);
  f.SetClientHeight(10);
  f.TakeDirty();
  // The pieces are 5 wide and 20 apart, so none contains another and only folding can bring 40
  // down to 33 or fewer. The last one starts at 780 and ends at 785.
  for (int i = 0; i < 40; ++i) f.Invalidate({i * 20, 0, 5, 5});
  const std::vector<Rect> dirty = f.TakeDirty();
  ASSERT_LE(dirty.size(), 33u);
  int left = 1000, right = 0;
  for (const Rect& r : dirty) {
    left = std::min(left, r.left);
    right = std::max(right, r.Right());
  }
  EXPECT_EQ(left, 0);  // nothing is lost in the folding
  EXPECT_EQ(right, 39 * 20 + 5);
}

// A damaged skin may give any position and size: the edges never wrap around, so such a control
// marks nothing outside the client area dirty and takes no pointer it does not lie under.
TEST(FormDirty, RectanglesAtTheEndsOfTheIntRangeDoNotWrapAround) {
  // The minimum is written as a subtraction because 2147483648 does not fit in an int.
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  // Sums past either end stop at that end: kMax + 100 stays kMax and -2 + kMin stays kMin. The
  // last row fits exactly, kMin + kMax being -1.
  const struct {
    Rect rect;
    int right, bottom;
  } cases[] = {
      {{kMax, 0, 100, 10}, kMax, 10}, {{0, kMax, 10, 100}, 10, kMax},
      {{-2, 0, kMin, 10}, kMin, 10},  {{kMin, kMin, -1, -1}, kMin, kMin},
      {{kMin, 0, kMax, 10}, -1, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rect.Right(), c.right) << "left=" << c.rect.left << " width=" << c.rect.width;
    EXPECT_EQ(c.rect.Bottom(), c.bottom) << "top=" << c.rect.top << " height=" << c.rect.height;
    EXPECT_FALSE(c.rect.Contains(5, 5)) << "left=" << c.rect.left << " width=" << c.rect.width;
    Canvas f;
    f.Invalidate(c.rect);
    f.a.SetBounds(c.rect);
    // The list need not be empty, since moving the control also marks its old place; every entry
    // just has to lie within the client area.
    for (const Rect& d : f.TakeDirty()) {
      EXPECT_TRUE(d.left >= 0 && d.top >= 0 && d.Right() <= 100 && d.Bottom() <= 50)
          << "left=" << c.rect.left << " width=" << c.rect.width << ": dirty " << d.left << ","
          << d.top << " " << d.width << "x" << d.height;
    }
    EXPECT_EQ(f.ControlAt(5, 5), nullptr) << "left=" << c.rect.left << " width=" << c.rect.width;
  }
}

// Only growth is required, not a particular step for each change.
TEST(FormDirty, PropertyChangesOfTheWindowAreCounted) {
  forms::Form f("f");
  const uint64_t before = f.Revision();
  f.SetLeft(5);
  f.SetTransparentColor(true);
  EXPECT_GT(f.Revision(), before);
}

}  // namespace
