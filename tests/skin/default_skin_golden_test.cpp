#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qt/form_painter.h"
#include "qt/scaled_canvas.h"
#include "shell/tform1.h"
#include "support/golden.h"
#include "support/test_env.h"

namespace morvik {
namespace {

// The shipped skin on a 1024 x 768 screen with every segment lit, in each layout.
class DefaultSkinGoldenTest : public ::testing::TestWithParam<bool> {
 protected:
  DefaultSkinGoldenTest() : old_dir_(std::filesystem::current_path()) {
    const std::string data_dir = test::SourceDir() + "/data/";
    std::filesystem::current_path(data_dir);
    env.desktop.screen = {1024, 768};
    env.host.data = sys::DataFolders::Single(data_dir);
    env.Store("FullscreenMode", GetParam() ? "1" : "0");
  }
  ~DefaultSkinGoldenTest() override { std::filesystem::current_path(old_dir_); }

  test::TestEnv env;

 private:
  std::filesystem::path old_dir_;
};

TEST_P(DefaultSkinGoldenTest, AllSegmentsLit) {
  TForm1 form(env.host);
  form.FormCreate();
  ASSERT_EQ(form.Vid_Fullscreen, GetParam());
  ASSERT_TRUE(env.desktop.calls.empty());
  // Full screen, the backdrop is drawn from its file's bytes (kept instead of its pixels).
  EXPECT_EQ(form.im_backdrop.GetPicture().HeldBytes() != nullptr, GetParam());
  form.unit.Vid_Show_All(true);
  const QImage frame = qt::RenderForm(form);
  if (!GetParam()) {
    // Windowed, the body's surroundings are the key colour: the window takes the unit's outline.
    const QRgb key = qt::ToQColor(form.TransparentColorValue()).rgb();
    EXPECT_TRUE(form.TransparentColor());
    EXPECT_EQ(frame.pixel(0, 0), key);
    EXPECT_EQ(frame.pixel(frame.width() - 1, frame.height() - 1), key);
  }
  test::ExpectMatchesGolden(frame, GetParam() ? "tests/skin/golden/all_lit_full_screen.png"
                                              : "tests/skin/golden/all_lit_windowed.png");
}

// The shipped skin in its window at the zoom steps, as a 1920 x 1200 screen shows it: drawn
// from the sharper pictures beside the skin's own (150 % from the ones twice the size).
class DefaultSkinZoomGoldenTest : public ::testing::TestWithParam<int> {
 protected:
  DefaultSkinZoomGoldenTest() : old_dir_(std::filesystem::current_path()) {
    const std::string data_dir = test::SourceDir() + "/data/";
    std::filesystem::current_path(data_dir);
    env.desktop.screen = {1920, 1200};
    env.host.data = sys::DataFolders::Single(data_dir);
    env.Store("FullscreenMode", "0");
    env.Store("Zoom", std::to_string(GetParam()));
  }
  ~DefaultSkinZoomGoldenTest() override { std::filesystem::current_path(old_dir_); }

  test::TestEnv env;

 private:
  std::filesystem::path old_dir_;
};

TEST_P(DefaultSkinZoomGoldenTest, AllSegmentsLit) {
  TForm1 form(env.host);
  form.FormCreate();
  ASSERT_TRUE(env.desktop.calls.empty());
  ASSERT_DOUBLE_EQ(form.Scale(), GetParam() / 100.0);
  form.unit.Vid_Show_All(true);
  const QImage frame = qt::RenderFormScaled(form, form.Scale());
  EXPECT_EQ(frame.size(), QSize(564, 372) * form.Scale());
  test::ExpectMatchesGolden(
      frame, "tests/skin/golden/all_lit_zoom_" + std::to_string(GetParam()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Steps, DefaultSkinZoomGoldenTest, ::testing::Values(150, 200, 300),
                         [](const auto& info) { return "Zoom" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Layouts, DefaultSkinGoldenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FullScreen" : "Windowed"; });

}  // namespace
}  // namespace morvik
