// The colour-key mask: exactly the pixels of the key colour are left out.

#include <gtest/gtest.h>

#include <QImage>

#include "qt/window_mask.h"

namespace {

TEST(WindowMask, OnlyPixelsOfExactlyTheKeyColourAreSeeThrough) {
  const forms::Color key{255, 0, 255};
  QImage picture(5, 3, QImage::Format_RGB32);
  picture.fill(qRgb(255, 0, 255));
  picture.setPixel(1, 0, qRgb(0, 0, 0));
  picture.setPixel(2, 1, qRgb(254, 0, 255));  // one step off the key stays visible
  picture.setPixel(4, 2, qRgb(255, 255, 255));
  const QRegion visible = qt::VisibleRegion(picture, key);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool is_key = picture.pixel(x, y) == qRgb(255, 0, 255);
      EXPECT_EQ(visible.contains(QPoint(x, y)), !is_key) << "x=" << x << " y=" << y;
    }
  }
}

// What a translucent window is given: the key colour fully transparent, every other pixel of
// the part as it is and opaque.
TEST(WindowMask, TheSeeThroughPartIsTransparentExactlyWhereTheKeyIs) {
  const forms::Color key{255, 0, 255};
  QImage picture(6, 4, QImage::Format_RGB32);
  picture.fill(qRgb(255, 0, 255));
  picture.setPixel(2, 1, qRgb(254, 0, 255));  // one step off the key stays opaque
  picture.setPixel(3, 2, qRgb(10, 20, 30));
  picture.setPixel(0, 0, qRgb(0, 0, 0));  // outside the part
  const QRect area(1, 1, 4, 2);
  const QImage part = qt::SeeThroughPart(picture, key, area);
  ASSERT_EQ(part.size(), area.size());
  for (int y = 0; y < part.height(); ++y) {
    for (int x = 0; x < part.width(); ++x) {
      const QRgb in = picture.pixel(area.x() + x, area.y() + y);
      const QRgb out = part.pixel(x, y);
      if (in == qRgb(255, 0, 255)) {
        EXPECT_EQ(qAlpha(out), 0) << "x=" << x << " y=" << y;
      } else {
        EXPECT_EQ(out, in) << "x=" << x << " y=" << y;
      }
    }
  }
}

TEST(WindowMask, AnyImageFormatAndAnAllKeyPicture) {
  QImage argb(4, 4, QImage::Format_ARGB32);
  argb.fill(qRgb(255, 255, 255));
  EXPECT_TRUE(qt::VisibleRegion(argb, forms::kWhite).isEmpty());
  argb.setPixel(3, 3, qRgb(10, 20, 30));
  EXPECT_EQ(qt::VisibleRegion(argb, forms::kWhite), QRegion(3, 3, 1, 1));
  EXPECT_EQ(qt::VisibleRegion(argb, forms::kBlack), QRegion(0, 0, 4, 4));
}

TEST(WindowMask, AreaUpdateTouchesOnlyItsAreaAndReportsChanges) {
  const forms::Color key{255, 0, 255};
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 0));
  QImage mask = qt::VisibleMaskImage(picture, key);
  EXPECT_FALSE(qt::UpdateVisibleBits(mask, picture, key, picture.rect())) << "nothing changed";

  // The key painted over most of the picture, but only part of it brought up to date.
  picture.fill(qRgb(255, 0, 255));
  EXPECT_TRUE(qt::UpdateVisibleBits(mask, picture, key, QRect(3, 2, 9, 5)));
  // Regions are compared by what they cover (equal areas may be split into rectangles apart).
  EXPECT_TRUE(
      (qt::VisibleRegionIn(mask, mask.rect()) ^ (QRegion(0, 0, 20, 10) - QRegion(3, 2, 9, 5)))
          .isEmpty());
  EXPECT_TRUE(
      (qt::VisibleRegionIn(mask, QRect(0, 0, 5, 5)) ^ (QRegion(0, 0, 5, 5) - QRegion(3, 2, 2, 3)))
          .isEmpty());
  EXPECT_TRUE(qt::VisibleRegionIn(mask, QRect(25, 0, 5, 5)).isEmpty()) << "outside the mask";
}

}  // namespace
