// Every file the program reads, with something at its place that is not a file it can read: a
// folder, a FIFO that no one writes, a link to a device that never ends, a link to nothing, or a
// file of a gigabyte (sparse, so the test costs no disk). Nothing waits, nothing fills the
// memory: a folder, FIFO, device or dangling link counts as the file missing, and a gigabyte is
// refused unread (a picture, with its reader's message naming it) or read only to the bound (an
// INI file).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "pictures/metafile/metafile_reader.h"
#include "pictures/picture_reader.h"
#include "program/program_fixture.h"
#include "settings/settings_store.h"
#include "skin/manual_form.h"
#include "system/ini_reader.h"
#include "windows/about_form.h"
#include "windows/splash_form.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

enum class Kind { kFolder, kFifo, kDeviceLink, kDanglingLink, kGigabyte };

constexpr Kind kKinds[] = {Kind::kFolder, Kind::kFifo, Kind::kDeviceLink, Kind::kDanglingLink,
                           Kind::kGigabyte};

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::kFolder:
      return "a folder";
    case Kind::kFifo:
      return "a FIFO without a writer";
    case Kind::kDeviceLink:
      return "a link to /dev/zero";
    case Kind::kDanglingLink:
      return "a link to nothing";
    case Kind::kGigabyte:
      return "a sparse file of 1 GB";
  }
  return "";
}

// Puts `kind` at `path`, in place of whatever was there.
void Make(const std::string& path, Kind kind) {
  fs::remove_all(path);
  fs::create_directories(fs::path(path).parent_path());
  switch (kind) {
    case Kind::kFolder:
      fs::create_directory(path);
      break;
    case Kind::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      break;
    case Kind::kDeviceLink:
      fs::create_symlink("/dev/zero", path);
      break;
    case Kind::kDanglingLink:
      fs::create_symlink(path + ".gone", path);
      break;
    case Kind::kGigabyte: {
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
      close(fd);
      break;
    }
  }
}

// The most memory the test process may have held: 100 MB (it holds under 40). The address
// sanitizer's build keeps freed memory aside (256 MB of it) and shadows what is allocated, so
// there the bound only tells a gigabyte read whole from none.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVIK_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MORVIK_TEST_UNDER_ASAN)
constexpr long kMaxResidentMb = 640;
#else
constexpr long kMaxResidentMb = 100;
#endif

// The most memory the test process has held so far.
long PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

bool IsPlaceholder(const forms::Picture& picture) {
  return picture.image == forms::MissingPicture().image;
}

bool HasError(const std::vector<std::string>& calls) {
  return std::any_of(calls.begin(), calls.end(),
                     [](const std::string& call) { return call.starts_with("Error:"); });
}

bool HasCall(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The readers themselves, given each kind by its path.
TEST(NotAFileTest, EachReaderRefusesWhatIsNotAFileWithoutReadingIt) {
  QTemporaryDir dir;
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(NameOf(kind));
    const bool gigabyte = kind == Kind::kGigabyte;
    const std::string ini = dir.filePath("Config.ini").toStdString();
    Make(ini, kind);
    const sys::IniFile read = sys::IniFile::Open(ini);
    // A gigabyte of zero bytes is read to the bound: a file, but one without sections.
    EXPECT_EQ(read.Exists(), gigabyte);
    EXPECT_EQ(read.ReadString("Common", "SkinDir", "default"), "default");

    const std::string wav = dir.filePath("Start.wav").toStdString();
    Make(wav, kind);
    EXPECT_FALSE(audio::ReadWav(wav));

    const std::string no_file = kind == Kind::kFolder         ? "Is a directory"
                                : kind == Kind::kDanglingLink ? "No such file or directory"
                                                              : "not a regular file";
    for (const char* name : {"im_background.png", "page.bmp", "photo.jpg", "icon.ico"}) {
      const std::string path = dir.filePath(name).toStdString();
      Make(path, kind);
      const std::string error =
          path + ": " + (gigabyte ? std::string("the file is too large (over 64 MB)") : no_file);
      EXPECT_EQ(pictures::ReadPicture(path).error, error);
      EXPECT_EQ(pictures::ReadPicture(path, pictures::Keep::kFileBytes).error, error);
      // The reader made for the time before the toolkit leaves every such file to the other.
      EXPECT_FALSE(pictures::ReadPictureWithoutToolkit(path)) << name;
      fs::remove_all(path);
    }
    const std::string wmf = dir.filePath("art.wmf").toStdString();
    Make(wmf, kind);
    EXPECT_EQ(pictures::ReadMetafile(wmf).error,
              wmf + ": " + (gigabyte ? "Invalid metafile: the file is too large" : no_file));
  }
  EXPECT_LT(PeakResidentMb(), kMaxResidentMb);
}

class NotAFileProgramTest : public test::ProgramFixture {
 protected:
  // A fresh copy of the shipped data folder for each start.
  std::string CopyOfData() {
    copy_ = std::make_unique<QTemporaryDir>();
    const std::string dir = copy_->path().toStdString() + "/";
    fs::copy(test::SourceDir() + "/data/", dir, fs::copy_options::recursive);
    return dir;
  }
  std::unique_ptr<QTemporaryDir> copy_;
};

// The whole program started with each of its files, in turn, replaced by each kind.
TEST_F(NotAFileProgramTest, EachFileReplacedByEachKindEndsAsTheFileMissingOrRefused) {
  constexpr const char* kConfigMissing =
      "Error:Configuration file (Config.ini) not found. Please reinstall the game.";
  constexpr const char* kSoundFailure =
      "Error:Sound folder unproperly installed. Please reinstall the game.";
  const std::string kTooLarge = ": the file is too large (over 64 MB)";
  const std::string store = env.SettingsFile();

  struct Row {
    const char* file;  // in the data folder; empty for the settings store
    std::function<void(Kind, const std::string& path)> check;
  };
  const Row rows[] = {
      {"Config.ini",
       [&](Kind kind, const std::string&) {
         if (kind != Kind::kGigabyte) {
           EXPECT_EQ(env.desktop.calls, (std::vector<std::string>{kConfigMissing, "EndProgram"}));
           return;
         }
         // Read to the bound, it has no sections: the unit takes the default size, and the
         // manual its own.
         EXPECT_FALSE(HasError(env.desktop.calls));
         EXPECT_EQ(Form1().Gfx_Game_Rect.width, 564);
         EXPECT_EQ(program->ManualForm().ClientWidth(), 415);
       }},
      {"Author.ini",
       [&](Kind, const std::string&) {
         EXPECT_FALSE(HasError(env.desktop.calls));
         EXPECT_TRUE(Splash().Visible());
         EXPECT_EQ(program->AboutForm().la_name_2.Caption(), "");
       }},
      {"Graphics/Skin/im_background.png",
       [&](Kind kind, const std::string& path) {
         if (kind == Kind::kGigabyte) {
           EXPECT_TRUE(HasCall(env.desktop.calls, "Error:" + path + kTooLarge));
         } else {
           EXPECT_FALSE(HasError(env.desktop.calls));
           EXPECT_TRUE(IsPlaceholder(Form1().im_background.GetPicture()));
         }
       }},
      {"Graphics/Manual/1.bmp",
       [&](Kind kind, const std::string& path) {
         // The pages are read on the manual's first opening.
         EXPECT_FALSE(HasError(env.desktop.calls));
         program->ManualForm().Open();
         if (kind == Kind::kGigabyte) {
           EXPECT_TRUE(HasCall(env.desktop.calls, "Error:" + path + kTooLarge));
         } else {
           EXPECT_FALSE(HasError(env.desktop.calls));
           EXPECT_TRUE(IsPlaceholder(program->ManualForm().pages[1]->GetPicture()));
         }
       }},
      {"Sound/Gameover.wav",
       [&](Kind, const std::string&) {
         EXPECT_FALSE(HasError(env.desktop.calls));
         Splash().cb_sound.UserSelect(0);
         Click(Splash(), Splash().btn_play);
         EXPECT_TRUE(HasCall(env.desktop.calls, kSoundFailure));
       }},
      {"",
       [&](Kind kind, const std::string& path) {
         // Every value reads as its default (the start window shows), and the file at the
         // store's place is kept as it was; only a link to nothing is a store not made yet.
         EXPECT_FALSE(HasError(env.desktop.calls));
         EXPECT_TRUE(Splash().Visible());
         EXPECT_EQ(Form1().Settings->ReadInteger("Key1", -5), kind == Kind::kDanglingLink ? 2 : -5);
         struct stat info {};
         ASSERT_EQ(lstat(path.c_str(), &info), 0);
         switch (kind) {
           case Kind::kFolder:
             EXPECT_TRUE(S_ISDIR(info.st_mode));
             break;
           case Kind::kFifo:
             EXPECT_TRUE(S_ISFIFO(info.st_mode));
             break;
           case Kind::kDeviceLink:
           case Kind::kDanglingLink:
             EXPECT_TRUE(S_ISLNK(info.st_mode));
             break;
           case Kind::kGigabyte:
             EXPECT_EQ(info.st_size, off_t{1} << 30);
             break;
         }
       }},
  };
  for (const Row& row : rows) {
    for (const Kind kind : kKinds) {
      const std::string dir = CopyOfData();
      const std::string path = *row.file ? dir + row.file : store;
      SCOPED_TRACE(std::string(*row.file ? row.file : "the settings store") + " as " +
                   NameOf(kind));
      Make(path, kind);
      env.desktop.calls.clear();
      Start({}, dir);
      row.check(kind, path);
      Stop();
      fs::remove_all(env.SettingsDir() + "/Halvorne");
    }
  }
  EXPECT_LT(PeakResidentMb(), kMaxResidentMb);
}

}  // namespace
}  // namespace morvik
