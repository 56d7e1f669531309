#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "system/paths.h"

namespace sys {
namespace {

// A folder tree as a skin made on Windows might name it in other case, with the test inside it
// as the current directory, since relative skin paths are taken from there.
class PathsTest : public ::testing::Test {
 protected:
  PathsTest() : old_dir_(std::filesystem::current_path()) {
    root_ = dir_.path().toStdString();
    std::filesystem::create_directories(root_ + "/Graphics/Skin");
    std::ofstream(root_ + "/Graphics/Skin/Body.bmp") << "x";
    std::ofstream(root_ + "/Graphics/Readme.txt") << "x";
    std::filesystem::current_path(root_);
  }
  ~PathsTest() override { std::filesystem::current_path(old_dir_); }

  QTemporaryDir dir_;
  std::string root_;
  std::filesystem::path old_dir_;
};

TEST_F(PathsTest, MapsSeparatorsAndTheCaseOfEachComponent) {
  const struct {
    std::string written;
    std::string want;
  } cases[] = {
      {"Graphics\\Skin\\Body.bmp", "Graphics/Skin/Body.bmp"},
      {"graphics\\SKIN\\body.BMP", "Graphics/Skin/Body.bmp"},
      {"GRAPHICS/skin/", "Graphics/Skin/"},
      {".\\graphics\\readme.txt", "./Graphics/Readme.txt"},
      {"graphics\\skin\\..\\README.TXT", "Graphics/Skin/../Readme.txt"},
      {root_ + "\\GRAPHICS\\Skin\\body.bmp", root_ + "/Graphics/Skin/Body.bmp"},
      {"graphics\\skin\\missing.bmp", "graphics/skin/missing.bmp"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolvePath(c.written), c.want) << "path=" << c.written;
    // The same path when something lies there, and nothing for a path that names nothing.
    const bool names_nothing = c.want.empty() || c.want.ends_with("missing.bmp");
    EXPECT_EQ(ResolveExistingPath(c.written),
              names_nothing ? std::nullopt : std::optional<std::string>(c.want))
        << "path=" << c.written;
  }
}

TEST_F(PathsTest, FileExistsOnlyForRegularFilesWhateverTheCase) {
  EXPECT_TRUE(FileExists("graphics\\skin\\BODY.bmp"));
  EXPECT_TRUE(FileExists(root_ + "/Graphics/Readme.txt"));
  EXPECT_FALSE(FileExists("Graphics\\Skin\\"));
  EXPECT_FALSE(FileExists("Graphics\\Skin\\Head.bmp"));
  EXPECT_FALSE(FileExists(""));
}

// Two entries that differ only in case: the one written exactly wins, otherwise the first by name.
TEST_F(PathsTest, PrefersTheExactNameAndOtherwiseTheFirstByName) {
  std::ofstream(root_ + "/Graphics/logo.png") << "x";
  std::ofstream(root_ + "/Graphics/LOGO.png") << "x";
  EXPECT_EQ(ResolvePath("Graphics\\logo.png"), "Graphics/logo.png");
  EXPECT_EQ(ResolvePath("Graphics\\Logo.png"), "Graphics/LOGO.png");
}

// Names in bytes that are not UTF-8 are kept as they are, and matched only as they are: as text
// they would all read alike (0xFF 0xFE and 0xFE 0xFF both as two replacement characters).
TEST_F(PathsTest, NamesInBytesThatAreNotUtf8AreMatchedAsTheyAre) {
  std::filesystem::create_directories(root_ + "/Graphics/\xff\xfe");
  std::ofstream(root_ + "/Graphics/\xff\xfe/Body.bmp") << "x";
  EXPECT_EQ(ResolvePath("graphics\\\xff\xfe\\BODY.bmp"), "Graphics/\xff\xfe/Body.bmp");
  EXPECT_TRUE(FileExists("graphics/\xff\xfe/body.bmp"));
  EXPECT_EQ(ResolveExistingPath("Graphics/\xfe\xff/Body.bmp"), std::nullopt);
  EXPECT_FALSE(FileExists(root_ + "/graphics/\xfe\xff/Body.bmp"));
  // The temporary folder's own removal goes through text, and would miss this one.
  std::filesystem::remove_all(root_ + "/Graphics/\xff\xfe");
}

}  // namespace
}  // namespace sys
