/*
 * Holds the skin in data/ to the design, first as bare data and then through the main window. Two
 * tests read Config.ini themselves, build paths with the skin helpers and decode the pictures
 * named there, so a failure points at one section, key or page. The last lets TForm1 do the whole
 * load in both layouts and looks at the controls that result. The fixture's paths and ini file are
 * only read, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "face/skin_design.h"
#include "face/skin_values.h"
#include "pictures/picture_reader.h"
#include "shell/tform1.h"
#include "support/test_env.h"
#include "system/ini_reader.h"
#include "system/paths.h"

namespace morvik {
namespace {

// The skin that ships in data/, read from there as the program reads it from its data folder.
class ShippedSkinTest : public ::testing::Test {
 protected:
  // Stays first: data_ and ini_ are built from it, and members are initialised in the order they
  // are declared.
  const std::string data_dir_ = test::SourceDir() + "/data/";
  const sys::DataFolders data_ = sys::DataFolders::Single(data_dir_);
  const sys::IniFile ini_ = sys::IniFile::Open(data_dir_ + "Config.ini");
};

// Every rectangle is the design rectangle of its control, and every picture the file names is
// there, readable, and exactly as large as its rectangle.
TEST_F(ShippedSkinTest, EveryPictureExistsAndHasTheSizeOfItsRectangle) {
  // Stops here without the file, because the reads below have fallbacks: an absent GameWidth
  // counts as 564 and would pass.
  ASSERT_TRUE(ini_.Exists());
  const std::string skin_dir =
      skin::FolderValue(ini_.ReadString("Common", "SkinDir", "Graphics\\Skin\\"));
  EXPECT_EQ(ini_.ReadInteger("Common", "GameWidth", 564), 564);
  EXPECT_EQ(ini_.ReadInteger("Common", "GameHeight", 372), 372);
  const auto& design = SkinDesign();
  for (int n = 1; n <= 85; ++n) {
    const std::string section = "Image" + std::to_string(n);
    const forms::Rect rect{
        ini_.ReadInteger(section, "Left", 0), ini_.ReadInteger(section, "Top", 0),
        ini_.ReadInteger(section, "Width", 0), ini_.ReadInteger(section, "Height", 0)};
    EXPECT_EQ(rect, design[n].rect) << section << " " << design[n].name;
    const std::string name = ini_.ReadString(section, "Filename", "");
    // Comes after the rectangle check, so a section without a picture still has its position and
    // size compared.
    if (!skin::NamesPicture(name)) continue;
    const std::string path = skin::PicturePath(data_, skin_dir, name);
    // Asserts here, because the size of a picture that was not read says nothing; the first bad
    // file ends the test.
    ASSERT_TRUE(sys::FileExists(path)) << section << " " << path;
    const pictures::PictureResult read = pictures::ReadPicture(path);
    ASSERT_TRUE(read.Ok()) << section << " " << path << ": " << read.error;
    EXPECT_EQ(read.picture.Width(), rect.width) << section << " " << path;
    EXPECT_EQ(read.picture.Height(), rect.height) << section << " " << path;
  }
}

TEST_F(ShippedSkinTest, TheFullScreenPicturesAndTheManualPagesExist) {
  const std::string backdrop_dir =
      skin::FolderValue(ini_.ReadString("Fullscreen", "BackdropDir", "Graphics\\Backdrops\\"));
  for (const char* key : {"BackdropFile", "LogoFile"}) {
    // The fallback is itself a name for no picture, so an absent key is skipped like an explicit
    // nil.
    const std::string name = ini_.ReadString("Fullscreen", key, "nil");
    if (!skin::NamesPicture(name)) continue;
    const pictures::PictureResult read =
        pictures::ReadPicture(skin::PicturePath(data_, backdrop_dir, name));
    EXPECT_TRUE(read.Ok()) << key << "=" << name << ": " << read.error;
  }
  const std::string manual_dir =
      skin::FolderValue(ini_.ReadString("Manual", "ManualDir", "Graphics\\Manual\\"));
  for (int page = 1; page <= 8; ++page) {
    const pictures::PictureResult read =
        pictures::ReadPicture(skin::PicturePath(data_, manual_dir, std::to_string(page) + ".bmp"));
    ASSERT_TRUE(read.Ok()) << "page=" << page << ": " << read.error;
    EXPECT_EQ(read.picture.Width(), ini_.ReadInteger("Manual", "ManualWidth", 415))
        << "page=" << page;
    EXPECT_EQ(read.picture.Height(), ini_.ReadInteger("Manual", "ManualHeight", 270))
        << "page=" << page;
  }
}

TEST_F(ShippedSkinTest, LoadsInBothLayoutsWithoutAMessage) {
  for (bool full_screen : {false, true}) {
    // New for each layout, so messages and pictures left by the windowed load cannot count for the
    // full-screen one.
    test::TestEnv env;
    env.desktop.screen = {1024, 768};
    env.host.data = sys::DataFolders::Single(data_dir_);
    TForm1 form(env.host);
    form.Vid_Fullscreen = full_screen;
    form.Gfx_Load_Skin();
    EXPECT_TRUE(env.desktop.calls.empty()) << "full_screen=" << full_screen;
    for (int n = 1; n <= 85; ++n) {
      const forms::Image& c = *form.Gfx_Skin_Table[n];
      if (c.GetPicture().Empty()) continue;  // a section without a picture of its own
      EXPECT_EQ(c.GetPicture().Width(), c.Width()) << c.Name() << " full_screen=" << full_screen;
      EXPECT_EQ(c.GetPicture().Height(), c.Height()) << c.Name() << " full_screen=" << full_screen;
    }
  }
}

}  // namespace
}  // namespace morvik
