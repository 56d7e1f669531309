// The zoom of the unit: the steps and what fits, the stored value, the keys and the wheel, the
// window that grows about its centre, the full-screen layout at a zoom and the logo kept clear
// of the unit. All in design pixels; the window's Scale says how large it is shown.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "skin/zoom_steps.h"
#include "skin_fixture.h"
#include "system/vk.h"

namespace morvik {
namespace {

namespace vk = sys::vk;
using skin::kZoomFit;

TEST(ZoomStepsTest, StoredTextReadsAsAStepFitOr100) {
  const struct {
    const char* text;
    int zoom;
  } rows[] = {{"200", 200},      {"125", 125}, {"400", 400}, {"Fit", kZoomFit},
              {"fit", kZoomFit}, {"", 100},    {"175", 100}, {"0", 100},
              {"-200", 100},     {"2x", 100},  {"$C8", 200}};
  for (const auto& r : rows) EXPECT_EQ(skin::ParseZoom(r.text), r.zoom) << "text=" << r.text;
  EXPECT_EQ(skin::ZoomText(150), "150");
  EXPECT_EQ(skin::ZoomText(kZoomFit), "Fit");
}

TEST(ZoomStepsTest, StepsGoUpToTheLargestThatFitsThenFit) {
  // 1280 x 800: 200 % (1128 x 744) fits, 250 % does not; fit is 800 / 372 = 2.15.
  EXPECT_EQ(skin::LargestFittingStep(564, 372, 1280, 800), 200);
  EXPECT_EQ(skin::LargestFittingStep(564, 372, 1128, 744), 200) << "exactly the size fits";
  EXPECT_EQ(skin::LargestFittingStep(564, 372, 3840, 2160), 400);
  EXPECT_EQ(skin::LargestFittingStep(564, 372, 640, 400), 100) << "100 % always counts";
  EXPECT_DOUBLE_EQ(skin::FitScale(564, 372, 1280, 800), 800.0 / 372);

  const struct {
    int from;
    int direction;
    int to;
  } rows[] = {{100, 1, 125},           {125, 1, 150},       {150, 1, 200},  {200, 1, kZoomFit},
              {kZoomFit, 1, kZoomFit}, {kZoomFit, -1, 200}, {200, -1, 150}, {100, -1, 100},
              {400, -1, 150},          {400, 1, kZoomFit}};
  for (const auto& r : rows) {
    EXPECT_EQ(skin::StepZoom(r.from, r.direction, 564, 372, 1280, 800), r.to)
        << "from=" << r.from << " direction=" << r.direction;
  }
  // Where the largest step already fills the area, fit adds no step of its own.
  EXPECT_EQ(skin::StepZoom(200, 1, 564, 372, 1128, 744), 200);
  // A screen too small for the unit at 100 % (640 x 300 logical): fit is the step below it.
  EXPECT_EQ(skin::StepZoom(100, -1, 564, 372, 640, 300), kZoomFit);
  EXPECT_EQ(skin::StepZoom(kZoomFit, -1, 564, 372, 640, 300), kZoomFit);
  EXPECT_EQ(skin::StepZoom(kZoomFit, 1, 564, 372, 640, 300), 100);
  EXPECT_EQ(skin::StepZoom(100, 1, 564, 372, 640, 300), 100);
  EXPECT_DOUBLE_EQ(skin::ZoomScale(400, 564, 372, 1280, 800), 2.0) << "too large falls back";
  EXPECT_DOUBLE_EQ(skin::ZoomScale(kZoomFit, 564, 372, 1280, 800), 800.0 / 372);
}

TEST(ZoomStepsTest, TheLogoTakesTheNearestCornerClearOfTheUnit) {
  const struct {
    int wanted;
    forms::Rect unit;
    int corner;
  } rows[] = {
      {1, {230, 198, 564, 372}, 1},  // clear where it is
      {1, {400, 0, 564, 372}, 3},    // the unit lies under the top right: bottom right is nearer
      {0, {0, 0, 564, 372}, 2},      // top left taken: bottom left (728 away) before top right
      {3, {0, 400, 1024, 368}, 1},   // the bottom row is taken: straight up
      {1, {38, 14, 948, 740}, -1},   // every corner under the unit: no logo
  };
  for (const auto& r : rows) {
    EXPECT_EQ(skin::LogoCorner(r.wanted, 100, 40, 1024, 768, r.unit), r.corner)
        << "wanted=" << r.wanted << " unit at " << r.unit.left << "," << r.unit.top;
  }
  EXPECT_EQ(skin::LogoRect(3, 100, 40, 1024, 768), (forms::Rect{924, 728, 100, 40}));
}

constexpr const char* kPictures =
    "[Image1]\nFilename=body.png\nWidth=564\nHeight=372\n"
    "[Image13]\nLeft=470\nTop=170\nWidth=40\nHeight=40\n";  // btn_right_top

class ZoomTest : public test::SkinFixture {
 protected:
  ZoomTest() {
    env.desktop.screen = {1280, 800};
    SavePicture("Graphics/Skin/body.png", 564, 372, qRgb(200, 200, 200));
    SavePicture("Graphics/Backdrops/logo.png", 64, 64, qRgb(90, 0, 0));
    WriteConfig(Skin(""));
  }
  static std::string Skin(const std::string& full_screen) {
    return "[Fullscreen]\nLogoFile=logo.png\n" + full_screen + kPictures;
  }
  // Creation and the start window's Play, windowed: the window centred on the screen.
  void StartWindowed() {
    env.Store("FullscreenMode", "0");
    form.FormCreate();
    form.SetLeft((1280 - form.ShownWidth()) / 2);
    form.SetTop((800 - form.ShownHeight()) / 2);
  }
  void Key(uint16_t key, forms::ShiftState shift, bool down = true) {
    if (down) {
      form.KeyDown(key, shift);
    } else {
      form.KeyUp(key, shift);
    }
  }
};

TEST_F(ZoomTest, NothingStoredMeansTheDesignedSizeAndNothingIsWritten) {
  StartWindowed();
  EXPECT_EQ(form.Vid_Zoom, 100);
  EXPECT_EQ(form.Scale(), 1.0);
  EXPECT_EQ(form.ShownWidth(), 564);
  EXPECT_EQ(env.StoredText("Zoom"), "<missing>");
}

TEST_F(ZoomTest, CtrlPlusGrowsTheWindowAboutItsCentreAndStoresEachStep) {
  StartWindowed();
  ASSERT_EQ(form.Left(), 358);
  const char* stored[] = {"125", "150", "200"};
  for (const char* text : stored) {
    Key(vk::kOemPlus, forms::kCtrl | forms::kShift);
    Key(vk::kOemPlus, forms::kCtrl | forms::kShift, false);
    EXPECT_EQ(env.StoredText("Zoom"), text);
  }
  EXPECT_EQ(form.ShownWidth(), 1128);
  EXPECT_EQ(form.ShownHeight(), 744);
  EXPECT_EQ(form.Left(), 76);
  EXPECT_EQ(form.Top(), 28);
  EXPECT_EQ(form.ClientWidth(), 564) << "the unit keeps its design size";
  EXPECT_EQ(form.im_background.Bounds(), (forms::Rect{0, 0, 564, 372}));

  // Past 200 % only fit is left, which fills the height; then nothing more.
  Key(vk::kAdd, forms::kCtrl);
  EXPECT_EQ(env.StoredText("Zoom"), "Fit");
  EXPECT_EQ(form.ShownHeight(), 800);
  EXPECT_EQ(form.Top(), 0);
  Key(vk::kOemPlus, forms::kCtrl);
  EXPECT_EQ(form.ShownHeight(), 800);

  Key(vk::kOemMinus, forms::kCtrl);
  EXPECT_EQ(env.StoredText("Zoom"), "200");
  Key(vk::k0, forms::kCtrl);
  EXPECT_EQ(env.StoredText("Zoom"), "100");
  EXPECT_EQ(form.ShownWidth(), 564);
  EXPECT_EQ(form.Left(), 358);
  EXPECT_EQ(form.Top(), 214);
}

TEST_F(ZoomTest, AWindowNearTheEdgeStaysOnItsScreenAndOneOffItStaysOff) {
  StartWindowed();
  form.SetLeft(900);
  form.SetTop(500);
  form.Vid_Set_Zoom(200);
  EXPECT_EQ(form.Left(), 1280 - 1128);
  EXPECT_EQ(form.Top(), 800 - 744);
  // Before Play the window waits off the screen; a zoom must not bring it on.
  form.SetLeft(-1280);
  form.SetTop(-800);
  form.Vid_Set_Zoom(150);
  EXPECT_EQ(form.Left(), -1280);
  EXPECT_EQ(form.ShownWidth(), 846);
}

// Who takes a key pressed with Ctrl: a key assigned to a button is always the button's, and a
// Ctrl assigned to a button is that button's key, never the zoom's; the zoom keys and the wheel
// work where they are free. Each row starts at 125 % in time mode, presses its keys in order
// (and turns the wheel with Ctrl held), then lets them go in the opposite order.
struct ZoomKeyRow {
  const char* name;
  std::vector<std::pair<const char*, const char*>> stored;
  std::vector<std::pair<uint16_t, forms::ShiftState>> presses;
  int wheel_steps;
  int zoom;          // afterwards
  const char* held;  // the buttons shown pressed while the keys are held: A, T or L
};

void PrintTo(const ZoomKeyRow& row, std::ostream* out) { *out << row.name; }

class ZoomKeyTest : public ZoomTest, public ::testing::WithParamInterface<ZoomKeyRow> {};

TEST_P(ZoomKeyTest, AnAssignedKeyIsTheButtonsAndTheZoomTakesOnlyFreeKeys) {
  const ZoomKeyRow& row = GetParam();
  env.Store("Zoom", "125");
  for (const auto& [name, value] : row.stored) env.Store(name, value);
  StartWindowed();
  form.unit.Gam_Mode = 1;
  for (const auto& [key, shift] : row.presses) Key(key, shift);
  if (row.wheel_steps != 0) form.MouseWheel(forms::kCtrl, row.wheel_steps, 100, 100);
  EXPECT_EQ(form.Vid_Zoom, row.zoom);
  const std::string held = row.held;
  EXPECT_EQ(form.btn_game_a_down.Visible(), held.find('A') != std::string::npos);
  EXPECT_EQ(form.btn_time_down.Visible(), held.find('T') != std::string::npos);
  EXPECT_EQ(form.btn_left_down.Visible(), held.find('L') != std::string::npos);
  for (auto it = row.presses.rbegin(); it != row.presses.rend(); ++it) {
    Key(it->first, it->second, false);
  }
  EXPECT_FALSE(form.btn_game_a_down.Visible()) << "every button lets go with its key";
  EXPECT_FALSE(form.btn_time_down.Visible()) << "every button lets go with its key";
  EXPECT_FALSE(form.btn_left_down.Visible()) << "every button lets go with its key";
}

const ZoomKeyRow kZoomKeyRows[] = {
    {"CtrlZeroFree", {}, {{vk::k0, forms::kCtrl}}, 0, 100, ""},
    {"CtrlZeroOnGameA", {{"Key1", "1"}}, {{vk::k0, forms::kCtrl}}, 0, 125, "A"},
    {"CtrlKeypadZeroWithZeroOnGameA", {{"Key1", "1"}}, {{vk::kNumpad0, forms::kCtrl}}, 0, 100, ""},
    {"CtrlPlusFree", {}, {{vk::kOemPlus, forms::kCtrl}}, 0, 150, ""},
    {"CtrlMinusFree", {}, {{vk::kSubtract, forms::kCtrl}}, 0, 100, ""},
    {"CtrlOnTimeWithZeroPlusAndMinus",
     {{"Key3", "42"}},
     {{vk::kControl, forms::kCtrl},
      {vk::k0, forms::kCtrl},
      {vk::kOemPlus, forms::kCtrl},
      {vk::kOemMinus, forms::kCtrl}},
     0,
     125,
     "T"},
    {"CtrlOnTimeAndZeroOnGameA",
     {{"Key1", "1"}, {"Key3", "42"}},
     {{vk::kControl, forms::kCtrl}, {vk::k0, forms::kCtrl}},
     0,
     125,
     "AT"},
    {"CtrlOnTimeWithTheWheel", {{"Key3", "42"}}, {{vk::kControl, forms::kCtrl}}, 1, 125, "T"},
    {"CtrlFreeWithTheWheel", {}, {}, 1, 150, ""},
    {"ShiftOnLeftWithCtrlPlus",
     {{"Key4", "43"}},
     {{vk::kShift, forms::kShift}, {vk::kOemPlus, forms::kCtrl | forms::kShift}},
     0,
     150,
     "L"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ZoomKeyTest, ::testing::ValuesIn(kZoomKeyRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoomTest, CtrlWheelOverTheUnitSteps) {
  StartWindowed();
  form.MouseWheel(0, 1, 100, 100);
  EXPECT_EQ(form.Vid_Zoom, 100) << "without Ctrl the wheel does nothing";
  form.MouseWheel(forms::kCtrl, 2, 100, 100);
  EXPECT_EQ(form.Vid_Zoom, 150);
  form.MouseWheel(forms::kCtrl, -1, 100, 100);
  EXPECT_EQ(form.Vid_Zoom, 125);
  EXPECT_EQ(env.StoredText("Zoom"), "125");
}

TEST_F(ZoomTest, AStoredZoomComesBackAndOneTooLargeShowsTheLargestThatFits) {
  env.Store("Zoom", "400");
  StartWindowed();
  EXPECT_EQ(form.Vid_Zoom, 400);
  EXPECT_EQ(form.Scale(), 2.0);
  EXPECT_EQ(env.StoredText("Zoom"), "400") << "a larger screen gets it back";
  form.pm_0_menuPopup();
  EXPECT_TRUE(form.pm_zoom_200.checked);
  EXPECT_TRUE(form.pm_zoom_200.enabled);
  EXPECT_FALSE(form.pm_zoom_250.enabled);
  EXPECT_FALSE(form.pm_zoom_100.checked);
  EXPECT_TRUE(form.pm_zoom_fit.enabled);
}

TEST_F(ZoomTest, DraggingAZoomedWindowKeepsThePressedPointUnderThePointer) {
  env.Store("Zoom", "200");
  StartWindowed();
  const int left = form.Left(), top = form.Top();
  form.MouseDown(forms::MouseButton::kLeft, 0, 10, 10);
  form.MouseMove(forms::kLeftButton, 15, 7);
  EXPECT_EQ(form.Left(), left + 10);
  EXPECT_EQ(form.Top(), top - 6);
}

TEST_F(ZoomTest, FullScreenZoomsOnlyTheUnitOverAScreenInItsOwnPixels) {
  env.Store("Zoom", "200");
  form.FormCreate();
  ASSERT_TRUE(form.Vid_Fullscreen);
  EXPECT_EQ(form.Scale(), 1.0);
  EXPECT_EQ(form.InnerZoom(), 2.0);
  EXPECT_EQ(form.ClientWidth(), 1280);
  EXPECT_EQ(form.ClientHeight(), 800);
  // The unit's controls stay in design pixels, centred: 1128 x 744 on the screen at (76, 28).
  EXPECT_EQ(form.im_background.Bounds(), (forms::Rect{38, 14, 564, 372}));
  EXPECT_EQ(form.ShownBounds(form.im_background), (forms::Rect{76, 28, 1128, 744}));
  EXPECT_EQ(form.Gfx_Game_Rect, (forms::Rect{38, 14, 564, 372}));
  // Backdrop, logo and game menu at their own size, in screen pixels; the logo in its corner,
  // clear of the unit (which ends at 1204).
  EXPECT_EQ(form.ShownBounds(form.im_backdrop), (forms::Rect{0, 0, 1280, 800}));
  EXPECT_TRUE(form.im_backdrop_logo.Visible());
  EXPECT_EQ(form.ShownBounds(form.im_backdrop_logo), (forms::Rect{1216, 0, 64, 64}));
  EXPECT_EQ(form.ShownBounds(form.btn_game_menu_top), (forms::Rect{0, 0, 36, 32}));
  EXPECT_EQ(form.ShownBounds(form.btn_game_menu_background), (forms::Rect{0, 0, 36, 32}));
  // The pointer on the screen reaches the Right button at twice its size, and the menu button.
  const forms::Rect right = form.ShownBounds(*form.Gfx_Skin_Table[13]);
  EXPECT_EQ(right, (forms::Rect{2 * (38 + 470), 2 * (14 + 170), 80, 80}));
  EXPECT_EQ(form.ControlAt(right.left + 70, right.top + 70), form.Gfx_Skin_Table[13]);
  EXPECT_EQ(form.ControlAt(30, 20), &form.btn_game_menu_top);
  form.MouseDown(forms::MouseButton::kLeft, 0, 30, 20);
  form.MouseUp(forms::MouseButton::kLeft, 0, 30, 20);
  EXPECT_TRUE(form.Vid_Game_Menu_Open);
  ASSERT_FALSE(form.game_menu_rows.empty());
  EXPECT_EQ(form.ShownBounds(*form.game_menu_rows.front()), form.game_menu_rows.front()->Bounds())
      << "the unfolded rows in screen pixels too";

  form.Vid_Set_Zoom(100);
  EXPECT_EQ(form.InnerZoom(), 1.0);
  EXPECT_EQ(form.ClientWidth(), 1280);
  EXPECT_EQ(form.im_background.Left(), 358);
  EXPECT_EQ(form.im_backdrop_logo.Bounds(), (forms::Rect{1216, 0, 64, 64}));

  // Fit: 2.15 times, 1213 pixels wide from x = 32: no corner has 64 pixels beside the unit.
  form.Vid_Set_Zoom(kZoomFit);
  EXPECT_DOUBLE_EQ(form.InnerZoom(), 800.0 / 372);
  EXPECT_EQ(form.ClientHeight(), 800);
  EXPECT_EQ(form.im_background.Bounds(), (forms::Rect{15, 0, 564, 372}));
  EXPECT_FALSE(form.im_backdrop_logo.Visible());
  EXPECT_EQ(form.ShownBounds(form.btn_game_menu_top), (forms::Rect{0, 0, 36, 32}));

  // Leaving full screen keeps the zoom and centres the zoomed window.
  form.Vid_Set_Zoom(150);
  form.pm_10_fullscreenClick();
  EXPECT_EQ(form.InnerZoom(), 1.0);
  EXPECT_EQ(form.Scale(), 1.5);
  EXPECT_EQ(form.ShownWidth(), 846);
  EXPECT_EQ(form.Left(), (1280 - 846) / 2);
  EXPECT_EQ(form.Top(), (800 - 558) / 2);
}

TEST_F(ZoomTest, ANumericOffsetIsScaledWithTheUnitAndTheLogoMovesClearOfIt) {
  WriteConfig(Skin("GameOffsetX=80\nGameOffsetY=20\n"));
  env.Store("Zoom", "125");
  form.FormCreate();
  EXPECT_EQ(form.im_background.Bounds(), (forms::Rect{80, 20, 564, 372}));
  EXPECT_EQ(form.ShownBounds(form.im_background), (forms::Rect{100, 25, 705, 465}));
  // The top right is clear: the unit ends at 805 of 1280.
  EXPECT_EQ(form.im_backdrop_logo.Bounds(), (forms::Rect{1216, 0, 64, 64}));
  // 420 design pixels are 525 on the screen: the unit reaches 1230, so the logo goes down.
  WriteConfig(Skin("GameOffsetX=420\nGameOffsetY=1\n"));
  form.Vid_Set_Zoom(125);
  EXPECT_EQ(form.ShownBounds(form.im_background), (forms::Rect{525, 1, 705, 466}));
  EXPECT_EQ(form.im_backdrop_logo.Bounds(), (forms::Rect{1216, 736, 64, 64}));
}

TEST_F(ZoomTest, TheZoomEntriesSitBelowTheDesignedOnesAndTheGameMenuKeepsThirteen) {
  form.FormCreate();
  const auto& items = form.pm_0_menu.Items();
  ASSERT_EQ(items.size(), 16u);
  EXPECT_EQ(items[12], &form.pm_14_exit);
  EXPECT_TRUE(items[13]->IsSeparator());
  EXPECT_EQ(items[14]->submenu, &form.pm_zoom_menu);
  EXPECT_EQ(items[15]->submenu, &form.pm_window_menu) << "the window options follow the zoom";
  EXPECT_EQ(form.Vid_Game_Menu_Items.back(), &form.pm_14_exit);
  EXPECT_EQ(form.pm_zoom_menu.Items().size(), 8u);
  form.pm_zoom_150.Click();
  EXPECT_EQ(env.StoredText("Zoom"), "150");
  EXPECT_EQ(form.InnerZoom(), 1.5);
}

}  // namespace
}  // namespace morvik
