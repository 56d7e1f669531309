// Painting a form: a golden frame of the painting rules (pictures at their own size, stretched
// and centred, clipped to their control; a bitmap keyed by its bottom-left pixel; PNG alpha;
// labels; a shape; a hidden control), and the rules that a wrong baseline could hide, checked
// pixel by pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "forms/controls.h"
#include "forms/form.h"
#include "qt/form_painter.h"
#include "support/golden.h"

namespace {

// A 2-colour checker picture, so that position, clipping and scaling all show.
QImage Checker(int w, int h, QRgb a, QRgb b) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, ((x / 2 + y / 2) % 2) ? a : b);
  }
  return image;
}

constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr QRgb kKey = qRgb(0, 255, 0);

struct PaintForm : forms::Form {
  PaintForm() : forms::Form("PaintForm") {
    SetClientWidth(96);
    SetClientHeight(64);
    SetColor({128, 128, 128});
    // Drawn at its own size from the top-left, clipped to 12 x 10 of its 20 x 20.
    own.SetBounds({2, 2, 12, 10});
    own.SetPicture(forms::Picture::FromBitmap(Checker(20, 20, qRgb(255, 0, 0), qRgb(0, 0, 255))));
    stretched.SetBounds({18, 2, 24, 12});
    stretched.SetStretch(true);
    stretched.SetPicture(forms::Picture::FromBitmap(Checker(8, 8, qRgb(255, 255, 0), 0)));
    centred.SetBounds({46, 2, 16, 16});
    centred.SetCenter(true);
    centred.SetPicture(forms::Picture::FromBitmap(Checker(6, 6, qRgb(0, 255, 255), 0)));
    // A bitmap whose border is its bottom-left colour: only the cross inside shows.
    QImage cross(12, 12, QImage::Format_RGB32);
    cross.fill(kKey);
    for (int i = 2; i < 10; ++i) {
      cross.setPixel(i, 5, qRgb(255, 255, 255));
      cross.setPixel(5, i, qRgb(255, 255, 255));
    }
    keyed.SetBounds({66, 2, 12, 12});
    keyed.SetTransparent(true);
    keyed.SetPicture(forms::Picture::FromBitmap(cross));
    // Half-covering red over the grey, and a fully clear corner.
    QImage png(12, 12, QImage::Format_ARGB32);
    png.fill(qRgba(255, 0, 0, 128));
    png.setPixel(0, 0, qRgba(0, 0, 0, 0));
    alpha.SetBounds({80, 2, 12, 12});
    alpha.SetPicture(forms::Picture::FromImage(png));
    opaque_label.SetBounds({2, 22, 44, 18});
    opaque_label.SetTransparent(false);
    opaque_label.SetColor(forms::kNavy);
    opaque_label.SetFont({"Arial", 11, true, false, false, forms::kWhite});
    opaque_label.SetCaption("Play wide text");
    opaque_label.layout = forms::Layout::kCenter;
    clear_label.SetBounds({50, 22, 44, 18});
    clear_label.SetTransparent(true);
    clear_label.SetFont({"Arial", 12, false, true, true, forms::kYellow});
    clear_label.SetCaption("Go");
    clear_label.alignment = forms::Alignment::kRight;
    outline.SetBounds({2, 44, 40, 16});
    outline.pen_color = forms::kBlack;
    hidden.SetBounds({50, 44, 40, 16});
    hidden.SetPicture(forms::Picture::FromBitmap(Checker(40, 16, qRgb(255, 0, 255), 0)));
    hidden.SetVisible(false);
  }
  forms::Image own{*this, "own"};
  forms::Image stretched{*this, "stretched"};
  forms::Image centred{*this, "centred"};
  forms::Image keyed{*this, "keyed"};
  forms::Image alpha{*this, "alpha"};
  forms::Label opaque_label{*this, "opaque_label"};
  forms::Label clear_label{*this, "clear_label"};
  forms::Shape outline{*this, "outline"};
  forms::Image hidden{*this, "hidden"};
};

TEST(FormPainter, GoldenFrameOfThePaintingRules) {
  PaintForm form;
  morvik::test::ExpectMatchesGolden(qt::RenderForm(form), "tests/qt/golden/painting_rules.png");
}

TEST(FormPainter, PicturesSitWhereTheirControlsSayAndNoFurther) {
  PaintForm form;
  const QImage frame = qt::RenderForm(form);
  ASSERT_EQ(frame.size(), QSize(96, 64));
  // Own size: picture pixel (x, y) at control + (x, y), nothing past the control.
  EXPECT_EQ(frame.pixel(2, 2), qRgb(0, 0, 255));
  EXPECT_EQ(frame.pixel(4, 2), qRgb(255, 0, 0));
  EXPECT_EQ(frame.pixel(14, 2), kGrey) << "clipped at the control's right edge";
  EXPECT_EQ(frame.pixel(2, 12), kGrey) << "clipped at the control's bottom edge";
  // Stretched 8 x 8 to 24 x 12: each picture column is three wide.
  EXPECT_EQ(frame.pixel(18, 2), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(23, 2), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(24, 2), qRgb(255, 255, 0));
  EXPECT_EQ(frame.pixel(41, 13), qRgb(0, 0, 0));
  // Centred 6 x 6 in 16 x 16: from (46 + 5, 2 + 5).
  EXPECT_EQ(frame.pixel(50, 6), kGrey);
  EXPECT_EQ(frame.pixel(51, 7), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(53, 7), qRgb(0, 255, 255));
  EXPECT_EQ(frame.pixel(56, 12), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(57, 13), kGrey);
}

// Qt keeps a rectangle's right edge as left + width - 1: a stretched picture with a damaged size
// at the end of the int range must paint nowhere rather than over everything.
TEST(FormPainter, RectanglesAtTheEndsOfTheIntRangePaintNothing) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  for (const forms::Rect& rect : {forms::Rect{-2, -2, kMin, kMin}, forms::Rect{kMax, 0, 100, 10},
                                  forms::Rect{kMin, kMin, -5, 100}}) {
    forms::Form form("f");
    form.SetClientWidth(16);
    form.SetClientHeight(8);
    form.SetColor({128, 128, 128});
    forms::Image wide(form, "wide");
    wide.SetStretch(true);
    wide.SetBounds(rect);
    wide.SetPicture(forms::Picture::FromImage(Checker(4, 4, qRgb(255, 0, 0), qRgb(0, 0, 255))));
    const QImage frame = qt::RenderForm(form);
    EXPECT_EQ(frame.pixel(0, 0), kGrey) << "left=" << rect.left << " width=" << rect.width;
    EXPECT_EQ(frame.pixel(15, 7), kGrey) << "left=" << rect.left << " width=" << rect.width;
    EXPECT_TRUE(qt::ToQRect(rect).isEmpty()) << "left=" << rect.left << " width=" << rect.width;
  }
}

TEST(FormPainter, SeeThroughPartsAndAlphaShowWhatLiesBelow) {
  PaintForm form;
  const QImage frame = qt::RenderForm(form);
  EXPECT_EQ(frame.pixel(66, 2), kGrey) << "the key colour of a transparent bitmap";
  EXPECT_EQ(frame.pixel(71, 7), qRgb(255, 255, 255));
  EXPECT_EQ(frame.pixel(80, 2), kGrey) << "a clear PNG pixel";
  const QColor blended(frame.pixel(85, 7));
  EXPECT_NEAR(blended.red(), 191, 1);
  EXPECT_NEAR(blended.green(), 64, 1);
  // The same bitmap drawn opaque shows its key colour.
  form.keyed.SetTransparent(false);
  EXPECT_EQ(qt::RenderForm(form).pixel(66, 2), kKey);
}

TEST(FormPainter, LabelsShapesAndHiddenControls) {
  PaintForm form;
  const QImage frame = qt::RenderForm(form);
  const QRgb navy = qRgb(8, 41, 82);
  EXPECT_EQ(frame.pixel(2, 22), navy);
  EXPECT_EQ(frame.pixel(45, 39), navy) << "the text is clipped, the fill is not";
  bool white_text = false;
  for (int x = 2; x < 46; ++x) white_text |= frame.pixel(x, 31) == qRgb(255, 255, 255);
  EXPECT_TRUE(white_text) << "the caption is drawn, vertically centred";
  EXPECT_EQ(frame.pixel(50, 22), kGrey) << "a transparent label has no fill";
  EXPECT_EQ(frame.pixel(2, 44), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(41, 59), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(3, 45), kGrey) << "a shape's inside is clear";
  for (int x = 50; x < 90; ++x) {
    for (int y = 44; y < 60; ++y) ASSERT_EQ(frame.pixel(x, y), kGrey) << x << "," << y;
  }
}

// Text has smooth edges in shades of grey, the same on every screen: no jagged two-tone
// letters, and no coloured fringes that would depend on the screen's sub-pixel order.
TEST(FormPainter, TextIsSmoothAndGrey) {
  forms::Form form("TextForm");
  form.SetClientWidth(200);
  form.SetClientHeight(20);
  form.SetColor(forms::kWhite);
  forms::Label label{form, "label"};
  label.SetBounds({0, 0, 200, 20});
  label.SetFont({"Arial", 12, false, false, false, forms::kBlack});
  label.SetCaption("Version 5.00 MultiMedia");
  const QImage frame = qt::RenderForm(form);
  int inked = 0, partial = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb p = frame.pixel(x, y);
      ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << "colour at " << x << "," << y;
      if (qRed(p) < 255) ++inked;
      if (qRed(p) > 0 && qRed(p) < 255) ++partial;
    }
  }
  ASSERT_GT(inked, 100) << "the caption is drawn";
  EXPECT_GT(partial, inked / 4) << "the letters' edges are shaded";
}

TEST(FormPainter, PaintingAClipLeavesTheRestAlone) {
  PaintForm form;
  QImage canvas(96, 64, QImage::Format_RGB32);
  canvas.fill(qRgb(1, 2, 3));
  QPainter painter(&canvas);
  qt::PaintForm(form, painter, QRect(0, 0, 10, 10));
  painter.end();
  EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 255));
  EXPECT_EQ(canvas.pixel(10, 2), qRgb(1, 2, 3));
  EXPECT_EQ(canvas.pixel(5, 10), qRgb(1, 2, 3));
}

}  // namespace
