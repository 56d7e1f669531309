#include <gtest/gtest.h>

#include <string>

#include "metafile_writer.h"
#include "qt/form_painter.h"
#include "skin_fixture.h"
#include "support/golden.h"

namespace morvik {
namespace {

using metafile_writer::Emf;
using metafile_writer::Ref;
using metafile_writer::Wmf;

constexpr QRgb kKey = qRgb(255, 0, 255);
constexpr QRgb kCase = qRgb(70, 110, 170);
constexpr QRgb kGlass = qRgb(190, 200, 170);
constexpr QRgb kInk = qRgb(30, 36, 50);
constexpr QRgb kDesk = qRgb(120, 80, 50);

// A skin of metafiles: the body an EMF, one segment a WMF, the backdrop a WMF and the logo an
// EMF, on a 240 x 160 unit.
class MetafileSkinTest : public test::SkinFixture {
 protected:
  MetafileSkinTest() {
    env.desktop.screen = {480, 320};
    const std::string skin = env.ProgramDir() + "Graphics/Skin/";
    const std::string backdrops = env.ProgramDir() + "Graphics/Backdrops/";
    WriteFile("Graphics/Skin/.keep", "");
    WriteFile("Graphics/Backdrops/.keep", "");
    WriteBody(skin + "body.emf");
    WriteSegment(skin + "game_a.wmf");
    WriteBackdrop(backdrops + "desk.wmf");
    WriteLogo(backdrops + "logo.emf");
    WriteConfig(
        "[Common]\nGameWidth=240\nGameHeight=160\n"
        "[Fullscreen]\nBackdropFile=desk.wmf\nBackdropStretch=1\nBgColor=$00000000\n"
        "LogoFile=logo.emf\nLogoPosition=1\n"
        "[VideoMode]\nTranspColor=$00ff00ff\n"
        "[Image1]\nFilename=body.emf\nLeft=0\nTop=0\nWidth=240\nHeight=160\n"
        "[Image14]\nFilename=game_a.wmf\nLeft=70\nTop=40\nWidth=40\nHeight=20\n");
  }

  // A rounded case with a glass; its corners are left undrawn.
  static void WriteBody(const std::string& path) {
    Emf e(path, {240, 160});
    uint32_t pen = 0, brush = 0;
    e.Add(createpen_set(&pen, e.Handles(), logpen_set(U_PS_NULL, point32_set(0, 0), Ref(kInk))));
    e.Add(selectobject_set(pen, e.Handles()));
    e.Add(createbrushindirect_set(&brush, e.Handles(), logbrush_set(U_BS_SOLID, Ref(kCase), 0)));
    e.Add(selectobject_set(brush, e.Handles()));
    e.Add(U_EMRROUNDRECT_set(U_RECTL{0, 0, 240, 160}, sizel_set(60, 60)));
    e.Add(createbrushindirect_set(&brush, e.Handles(), logbrush_set(U_BS_SOLID, Ref(kGlass), 0)));
    e.Add(selectobject_set(brush, e.Handles()));
    e.Add(U_EMRRECTANGLE_set(U_RECTL{50, 24, 190, 120}));
    ASSERT_TRUE(e.Finish());
  }

  // An LCD segment: a dark bar with pointed ends.
  static void WriteSegment(const std::string& path) {
    Wmf w(path, {40, 20}, 96, true);
    w.Add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    w.Add(U_WMRSETWINDOWEXT_set(point16_set(40, 20)));
    uint32_t brush = 0;
    w.Add(wcreatebrushindirect_set(&brush, w.Handles(), U_WLOGBRUSH_set(U_BS_SOLID, Ref(kInk), 0)));
    w.Add(wselectobject_set(brush, w.Handles()));
    const U_POINT16 bar[] = {point16_set(0, 10),  point16_set(8, 2),   point16_set(32, 2),
                             point16_set(40, 10), point16_set(32, 18), point16_set(8, 18)};
    w.Add(U_WMRPOLYGON_set(6, bar));
    ASSERT_TRUE(w.Finish());
  }

  // A desk of boards, 120 x 80, stretched over the screen.
  static void WriteBackdrop(const std::string& path) {
    Wmf w(path, {1200, 800}, 960, true);
    w.Add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    w.Add(U_WMRSETWINDOWEXT_set(point16_set(1200, 800)));
    uint32_t brush = 0;
    w.Add(
        wcreatebrushindirect_set(&brush, w.Handles(), U_WLOGBRUSH_set(U_BS_SOLID, Ref(kDesk), 0)));
    w.Add(wselectobject_set(brush, w.Handles()));
    w.Add(U_WMRRECTANGLE_set(U_RECT16{0, 0, 1200, 800}));
    uint32_t pen = 0;
    w.Add(wcreatepenindirect_set(&pen, w.Handles(), U_PEN_set(U_PS_SOLID, 10, Ref(kInk))));
    w.Add(wselectobject_set(pen, w.Handles()));
    for (int16_t y = 200; y < 800; y += 200) {
      w.Add(U_WMRMOVETO_set(point16_set(0, y)));
      w.Add(U_WMRLINETO_set(point16_set(1200, y)));
    }
    ASSERT_TRUE(w.Finish());
  }

  // A 32 x 32 disc, see-through around it.
  static void WriteLogo(const std::string& path) {
    Emf e(path, {32, 32});
    uint32_t brush = 0;
    e.Add(createbrushindirect_set(&brush, e.Handles(), logbrush_set(U_BS_SOLID, Ref(kGlass), 0)));
    e.Add(selectobject_set(brush, e.Handles()));
    e.Add(U_EMRELLIPSE_set(U_RECTL{0, 0, 32, 32}));
    ASSERT_TRUE(e.Finish());
  }
};

TEST_F(MetafileSkinTest, LoadsAndShowsWindowed) {
  env.Store("FullscreenMode", "0");
  form.FormCreate();
  ASSERT_TRUE(env.desktop.calls.empty()) << env.desktop.calls.front();
  form.unit.Vid_Show_All(true);
  EXPECT_EQ(form.im_background.GetPicture().Width(), 240);
  EXPECT_EQ(form.im_panel_game_a.GetPicture().Height(), 20);
  const QImage frame = qt::RenderForm(form);
  // What the body does not draw takes the key colour: the window has the unit's outline.
  EXPECT_EQ(frame.pixel(0, 0), kKey);
  EXPECT_EQ(frame.pixel(239, 159), kKey);
  EXPECT_EQ(frame.pixel(20, 80), kCase);
  EXPECT_EQ(frame.pixel(60, 100), kGlass);
  EXPECT_EQ(frame.pixel(90, 50), kInk);    // the segment on the glass
  EXPECT_EQ(frame.pixel(71, 41), kGlass);  // and the glass beside its point
  test::ExpectMatchesGolden(frame, "tests/skin/golden/metafile_skin_windowed.png");
}

TEST_F(MetafileSkinTest, LoadsAndShowsFullScreen) {
  env.Store("FullscreenMode", "1");
  form.FormCreate();
  ASSERT_TRUE(env.desktop.calls.empty()) << env.desktop.calls.front();
  form.unit.Vid_Show_All(true);
  const QImage frame = qt::RenderForm(form);
  ASSERT_EQ(frame.size(), QSize(480, 320));
  // The backdrop fills the screen; the unit sits in the middle, the desk showing at its corners.
  EXPECT_EQ(frame.pixel(60, 10), kDesk);
  EXPECT_EQ(frame.pixel(118, 100), kDesk);
  EXPECT_EQ(frame.pixel(120 + 20, 80 + 80), kCase);
  EXPECT_EQ(frame.pixel(120 + 90, 80 + 50), kInk);
  // The stretched backdrop is drawn anew at the screen's size: its one-pixel border stays one
  // pixel wide, as it would not in an enlarged picture.
  EXPECT_EQ(frame.pixel(0, 120), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(1, 120), kDesk);
  // The logo at the top right corner, the desk around its disc.
  EXPECT_EQ(frame.pixel(480 - 16, 16), kGlass);
  EXPECT_EQ(frame.pixel(480 - 31, 6), kDesk);
  test::ExpectMatchesGolden(frame, "tests/skin/golden/metafile_skin_full_screen.png");
}

}  // namespace
}  // namespace morvik
