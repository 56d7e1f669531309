// The unit's picture composed without a window: the shipped skin loaded by itself, and the body
// with the lit segments drawn as the main window draws them, through a whole game; a skin that
// cannot be read says so.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "face/unit_skin.h"
#include "qt/form_painter.h"
#include "shell/tform1.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "unit/recorded_game.h"

namespace morvik {
namespace {

// The composed unit over the colour the window fills its see-through parts with.
QImage OverColour(const QImage& unit, QRgb colour) {
  QImage image(unit.size(), QImage::Format_RGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.drawImage(0, 0, unit);
  painter.end();
  return image;
}

class UnitPictureTest : public ::testing::Test {
 protected:
  UnitPictureTest() : old_dir_(std::filesystem::current_path()) {
    const std::string data_dir = test::SourceDir() + "/data/";
    std::filesystem::current_path(data_dir);
    env.host.data = sys::DataFolders::Single(data_dir);
  }
  ~UnitPictureTest() override { std::filesystem::current_path(old_dir_); }

  test::TestEnv env;

 private:
  std::filesystem::path old_dir_;
};

TEST_F(UnitPictureTest, TheShippedSkinWithEverySegmentLitIsTheWindowsGoldenFrame) {
  const face::UnitSkinLoad load = face::LoadUnitSkin(env.host.data, env.workers);
  ASSERT_EQ(load.error, "");
  EXPECT_EQ(QSize(load.skin.width, load.skin.height), QSize(564, 372));
  Unit unit(env.timers, env.clock, env.random);
  unit.SwitchOn();
  const QImage composed = face::ComposeUnit(load.skin, unit);
  // Outside the body nothing is drawn; the window shows its key colour there.
  EXPECT_EQ(qAlpha(composed.pixel(0, 0)), 0);
  test::ExpectMatchesGolden(OverColour(composed, qRgb(255, 0, 255)),
                            "tests/skin/golden/all_lit_windowed.png");
}

// The windowed main window and the composed picture of its unit, side by side at every press and
// release of the recorded Game B and at its end.
TEST_F(UnitPictureTest, TheComposedUnitIsWhatTheWindowShowsThroughAWholeGame) {
  env.Store("FullscreenMode", "0");
  TForm1 form(env.host);
  form.FormCreate();
  ASSERT_FALSE(form.Vid_Fullscreen);
  const face::UnitSkinLoad load = face::LoadUnitSkin(env.host.data, env.workers);
  ASSERT_EQ(load.error, "");
  const QRgb key = qt::ToQColor(form.TransparentColorValue()).rgb();
  int compared = 0;
  const auto compare = [&](const std::string& when) {
    const QImage window = qt::RenderForm(form).copy(0, 0, load.skin.width, load.skin.height);
    ASSERT_EQ(OverColour(face::ComposeUnit(load.skin, form.unit), key), window) << when;
    ++compared;
  };
  form.unit.SwitchOn();
  compare("switched on");
  const test::RecordedGame& game = test::RecordedGames().back();
  env.random.Seed(game.seed);
  form.UnitButton(Button::kTime, true);
  form.UnitButton(Button::kTime, false);
  const std::pair<char, Button> buttons[] = {{'A', Button::kGameA},
                                             {'B', Button::kGameB},
                                             {'T', Button::kTime},
                                             {'L', Button::kLeft},
                                             {'R', Button::kRight}};
  test::PlayScript(game, env.timers, [&](char letter, bool down) {
    for (const auto& [l, b] : buttons) {
      if (l == letter) form.UnitButton(b, down);
    }
    compare(std::string(1, letter) + (down ? "+" : "-") + " at " +
            std::to_string(env.timers.NowMs()));
  });
  compare("after the game");
  EXPECT_EQ(form.unit.Gam_Mode, 1);
  EXPECT_GT(compared, 100);
}

TEST_F(UnitPictureTest, ASkinThatCannotBeReadSaysWhy) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString() + "/";
  const auto data = sys::DataFolders::Single(folder);
  EXPECT_EQ(face::LoadUnitSkin(data, env.workers).error, face::kConfigMissing);

  // A picture that exists but is no picture stops the load there; the segments before it are
  // read, with their places.
  std::filesystem::create_directories(folder + "Graphics/Skin");
  std::ofstream(folder + "Graphics/Skin/broken.bmp") << "not a bitmap";
  std::ofstream(folder + "Config.ini") << "[Common]\nGameWidth=200\nGameHeight=100\n"
                                          "[Image2]\nFilename=missing.bmp\nLeft=5\nTop=6\n"
                                          "Width=7\nHeight=8\n"
                                          "[Image3]\nFilename=broken.bmp\nLeft=1\n";
  const face::UnitSkinLoad load = face::LoadUnitSkin(data, env.workers);
  EXPECT_NE(load.error.find("broken.bmp"), std::string::npos) << load.error;
  EXPECT_EQ(QSize(load.skin.width, load.skin.height), QSize(200, 100));
  const face::SegmentLook& missing = load.skin.segments[2];
  EXPECT_TRUE(missing.named);
  EXPECT_EQ(missing.picture.image, forms::MissingPicture().image);
  EXPECT_EQ(missing.place, (forms::Rect{5, 6, 7, 8}));
  EXPECT_FALSE(load.skin.segments[3].named);
  EXPECT_EQ(load.skin.segments[3].place, forms::Rect{});
}

}  // namespace
}  // namespace morvik
