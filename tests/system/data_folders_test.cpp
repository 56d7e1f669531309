/*
 * Checks in which order data folders are searched, how a name is resolved across them, and where a
 * file is opened for editing. The first test feeds environments straight to the ordering function;
 * the others work on real folders below a temporary root that is new for each test. Files placed
 * in a chosen folder decide what Find and ForEditing should return. The last two tests set
 * process-wide environment variables and remove them at the end, so later tests do not inherit
 * them.
 */
#include "system/data_folders.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sys {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& text) {
  // Parent folders are made first, because opening an output stream does not create them. An
  // existing file is replaced.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

std::string Read(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The flag in each expected folder is true for installed ones, whose files are copied before
// editing. Expected paths end in exactly one slash whether or not the input did: "/usr/share" and
// "/usr/share/" both lead to "/usr/share/morvik/". In the last row "/usr/bin/../share/morvik"
// comes down to a folder already listed, so it adds nothing.
TEST(DataFolderOrderTest, DataDirThenPortableFolderThenUserThenInstalled) {
  const struct {
    const char* name;
    DataEnvironment environment;
    std::vector<DataFolder> want;
  } cases[] = {
      {"everything set",
       {"/data", "/opt/bin", true, "/home/u/.local/share", {"/usr/local/share", "/usr/share/"}, ""},
       {{"/data/", false},
        {"/opt/bin/", false},
        {"/home/u/.local/share/morvik/", false},
        {"/usr/local/share/morvik/", true},
        {"/usr/share/morvik/", true}}},
      {"installed: no Config.ini beside the executable",
       {"", "/usr/bin", false, "/home/u/.local/share", {"/usr/share"}, ""},
       {{"/home/u/.local/share/morvik/", false}, {"/usr/share/morvik/", true}}},
      {"portable, nothing else",
       {"", "/home/u/Morvik/", true, "", {}, ""},
       {{"/home/u/Morvik/", false}}},
      {"empty entries are left out",
       {"", "", true, "/h", {"", "/usr/share"}, ""},
       {{"/h/morvik/", false}, {"/usr/share/morvik/", true}}},
      {"a prefix the desktop does not list comes last",
       {"", "/opt/m/bin", false, "/h", {"/usr/share"}, "/opt/m/share/morvik"},
       {{"/h/morvik/", false}, {"/usr/share/morvik/", true}, {"/opt/m/share/morvik/", true}}},
      {"a prefix already listed is not looked in twice",
       {"", "/usr/bin", false, "/h", {"/usr/share"}, "/usr/bin/../share/morvik"},
       {{"/h/morvik/", false}, {"/usr/share/morvik/", true}}},
  };
  // The row's name is printed on failure, and the remaining rows still run.
  for (const auto& c : cases) EXPECT_EQ(DataFolderOrder(c.environment), c.want) << c.name;
}

// Three data folders on disk: a portable one, the user's and an installed one.
class DataFoldersTest : public ::testing::Test {
 protected:
  // The user's folder is passed twice: in the search list, and as the place where editable copies
  // go.
  DataFoldersTest()
      : portable_(root_.path().toStdString() + "/portable/"),
        user_(root_.path().toStdString() + "/home/morvik/"),
        installed_(root_.path().toStdString() + "/share/morvik/"),
        folders_({{portable_, false}, {user_, false}, {installed_, true}}, user_) {
    for (const std::string& dir : {portable_, user_, installed_}) fs::create_directories(dir);
  }

  // Members are initialised in the order they are declared, so root_ must come before the paths
  // built from it, and those before folders_.
  QTemporaryDir root_;
  std::string portable_, user_, installed_;
  DataFolders folders_;
};

TEST_F(DataFoldersTest, EachNameIsTakenFromTheFirstFolderThatHoldsIt) {
  Write(user_ + "Config.ini", "user");
  Write(installed_ + "Config.ini", "installed");
  Write(installed_ + "Graphics/Skin/Body.png", "body");
  Write(user_ + "Graphics/Skin/Hero.png", "user hero");
  Write(installed_ + "Graphics/Skin/Hero.png", "installed hero");
  Write(portable_ + "Readme.txt", "readme");
  // A folder can be looked up like a file, so "Sound" is made without anything in it.
  fs::create_directories(installed_ + "Sound");

  const struct {
    const char* name;
    std::string want;
  } cases[] = {
      {"Config.ini", user_ + "Config.ini"},
      // A user's Config.ini may name pictures that only the installed folder holds.
      {"Graphics\\Skin\\Body.png", installed_ + "Graphics/Skin/Body.png"},
      {"graphics\\skin\\body.PNG", installed_ + "Graphics/Skin/Body.png"},
      {"Graphics/Skin/Hero.png", user_ + "Graphics/Skin/Hero.png"},
      {"Readme.txt", portable_ + "Readme.txt"},
      {"Sound", installed_ + "Sound"},
      // Found nowhere: where the first folder would hold it, so the caller's check fails.
      {"Graphics\\Skin\\Gone.png", portable_ + "Graphics/Skin/Gone.png"},
  };
  // Hero.png lies in both the user's and the installed folder, and the user's wins as it comes
  // earlier. Backslashes and wrong letter case in the asked name still lead to the name as it is
  // on disk.
  for (const auto& c : cases) EXPECT_EQ(folders_.Find(c.name), c.want) << "name=" << c.name;
}

TEST_F(DataFoldersTest, AnAbsoluteNameIsOnlyMappedAndCaseMatched) {
  Write(installed_ + "Logo.png", "logo");
  std::string written = installed_ + "logo.PNG";
  EXPECT_EQ(folders_.Find(written), installed_ + "Logo.png");
  // A DataFolders built without any folders gives the same answer, so an absolute name does not
  // depend on the search list.
  EXPECT_EQ(DataFolders().Find(written), installed_ + "Logo.png");
}

TEST_F(DataFoldersTest, AnInstalledFileIsCopiedForEditingAndTheCopyIsFoundFromThenOn) {
  Write(installed_ + "Config.ini", "[Common]\nGameWidth=600\n");
  // The source is made read-only so that the later permission check means something: a copy that
  // merely kept these permissions could not be written by its owner.
  fs::permissions(installed_ + "Config.ini", fs::perms::owner_read | fs::perms::group_read);

  // Asked for in another letter case, the copy still takes the installed file's own spelling,
  // Config.ini.
  const EditTarget target = folders_.ForEditing("config.INI");
  // ASSERT stops the test here, since the checks below need a copy that was really made.
  ASSERT_EQ(target.error, "");
  EXPECT_EQ(target.path, user_ + "Config.ini");
  EXPECT_EQ(Read(target.path), "[Common]\nGameWidth=600\n");
  EXPECT_NE(fs::status(target.path).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(folders_.Find("Config.ini"), user_ + "Config.ini");

  // Edited and asked for again, the copy is opened as it is.
  Write(user_ + "Config.ini", "edited");
  // A second copy from the installed folder would overwrite the user's edit; the text checks below
  // would show it.
  EXPECT_EQ(folders_.ForEditing("Config.ini").path, user_ + "Config.ini");
  EXPECT_EQ(Read(user_ + "Config.ini"), "edited");
  EXPECT_EQ(Read(installed_ + "Config.ini"), "[Common]\nGameWidth=600\n");
}

TEST_F(DataFoldersTest, AFileOutsideTheInstalledFoldersIsEditedWhereItLies) {
  Write(portable_ + "Config.ini", "portable");
  Write(installed_ + "Config.ini", "installed");
  // The portable folder comes first and is not an installed one, so its file is returned directly.
  EXPECT_EQ(folders_.ForEditing("Config.ini").path, portable_ + "Config.ini");
  // No copy may appear in the user's folder, even though an installed Config.ini exists as well.
  EXPECT_FALSE(fs::exists(user_ + "Config.ini"));
}

TEST_F(DataFoldersTest, ACopyThatCannotBeMadeIsAnErrorAndNothingIsOpened) {
  Write(installed_ + "Config.ini", "installed");
  // A user folder below a regular file cannot be made, whoever runs the test.
  Write(root_.path().toStdString() + "/blocked", "a file");
  const std::string blocked_user = root_.path().toStdString() + "/blocked/morvik/";
  const DataFolders blocked({{blocked_user, false}, {installed_, true}}, blocked_user);
  const EditTarget target = blocked.ForEditing("Config.ini");
  EXPECT_EQ(target.path, "");
  // Only the part naming the source file is compared, so the rest of the message may vary.
  EXPECT_NE(target.error.find("Could not copy '" + installed_ + "Config.ini'"), std::string::npos)
      << target.error;

  // With an empty user folder there is nowhere to put a copy, which has to be reported as an error
  // too.
  const DataFolders no_user({{installed_, true}}, "");
  EXPECT_EQ(no_user.ForEditing("Config.ini").path, "");
  EXPECT_NE(no_user.ForEditing("Config.ini").error, "");
}

TEST_F(DataFoldersTest, TheEnvironmentGivesTheOrder) {
  const std::string data_dir = root_.path().toStdString() + "/override";
  const std::string home = root_.path().toStdString() + "/home";
  const std::string share = root_.path().toStdString() + "/share";
  qputenv("XDG_DATA_HOME", home.c_str());
  // The second entry does not exist on disk but is still expected in the list: installed folders
  // are listed without being checked.
  qputenv("XDG_DATA_DIRS", (share + ":/nonexistent/share").c_str());

  qunsetenv("MORVIK_DATA_DIR");
  // The portable folder exists but is empty at this point, so it is not expected in the list.
  EXPECT_EQ(DataFolders::FromEnvironment(portable_).Folders(),
            (std::vector<DataFolder>{{home + "/morvik/", false},
                                     {share + "/morvik/", true},
                                     {"/nonexistent/share/morvik/", true}}));
  // A portable folder that lost its Config.ini is still one: its sounds are there.
  fs::create_directories(portable_ + "Sound");
  EXPECT_EQ(DataFolders::FromEnvironment(portable_).Folders().front(),
            (DataFolder{portable_, false}));
  // Taken away again so that Config.ini alone marks the folder as portable in the next step.
  fs::remove(portable_ + "Sound");

  Write(portable_ + "Config.ini", "portable");
  qputenv("MORVIK_DATA_DIR", data_dir.c_str());
  const DataFolders folders = DataFolders::FromEnvironment(portable_);
  // The override folder comes first, ahead of the portable one, although it was never created.
  EXPECT_EQ(folders.Folders(), (std::vector<DataFolder>{{data_dir + "/", false},
                                                        {portable_, false},
                                                        {home + "/morvik/", false},
                                                        {share + "/morvik/", true},
                                                        {"/nonexistent/share/morvik/", true}}));
  // Neither the override nor the portable folder changes where copies go; that remains the folder
  // below XDG_DATA_HOME.
  EXPECT_EQ(folders.UserFolder(), home + "/morvik/");
  qunsetenv("MORVIK_DATA_DIR");
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("XDG_DATA_DIRS");
}

// Folders named in bytes that are not UTF-8 (here 0xFF 0xFE), from the executable's place and
// from every variable, keep their names: a Config.ini there is found.
TEST_F(DataFoldersTest, FoldersNamedInBytesThatAreNotUtf8KeepTheirNames) {
  // These two bytes can never occur in valid UTF-8, so any conversion through text would lose or
  // replace them.
  const std::string odd = root_.path().toStdString() + "/\xff\xfe";
  const std::string program = odd + "/program/";
  Write(program + "Config.ini", "portable");
  qputenv("MORVIK_DATA_DIR", (odd + "/override").c_str());
  qputenv("XDG_DATA_HOME", (odd + "/home").c_str());
  qputenv("XDG_DATA_DIRS", (odd + "/share").c_str());
  const DataFolders folders = DataFolders::FromEnvironment(program);
  // The same odd bytes must come through four routes: the override, the program folder, the user's
  // folder and the installed one.
  EXPECT_EQ(folders.Folders(), (std::vector<DataFolder>{{odd + "/override/", false},
                                                        {program, false},
                                                        {odd + "/home/morvik/", false},
                                                        {odd + "/share/morvik/", true}}));
  qunsetenv("MORVIK_DATA_DIR");
  // Comparing paths is not enough: Find also has to reach the file on disk through the odd name.
  // The override is unset first, leaving the program folder at the front.
  EXPECT_EQ(DataFolders::FromEnvironment(program).Find("Config.ini"), program + "Config.ini");
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("XDG_DATA_DIRS");
  // The temporary folder's own removal goes through text, and would miss this one.
  fs::remove_all(odd);
}

}  // namespace
}  // namespace sys
