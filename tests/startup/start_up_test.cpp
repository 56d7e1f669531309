// The program's start: its phases come in their order, each doing its part, and the pictures
// read ahead change nothing that the windows' creation shows, nor the messages it gives.

#include "startup/start_up.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "face/skin_pictures.h"
#include "pictures/picture_reader.h"
#include "program/program_fixture.h"
#include "startup/start_pictures.h"
#include "system/ini_reader.h"
#include "system/paths.h"

// Read by the leak checker of a sanitizer build, ignored otherwise: Qt keeps the settings files
// its settings objects read in a cache of its own to the end of the process, and only a full
// unwind of each allocation names it for the checker's list of system libraries' leaks.
extern "C" const char* __lsan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace startup {
namespace {

namespace fs = std::filesystem;
using morvik::test::SourceDir;

const std::string kGameMenu = ":/design/game_menu.png";

// The toolkit's side as a test sees it: what start-up asked of it, in order, and what
// start-up held at each step.
class RecordingFrontEnd : public FrontEnd {
 public:
  RecordingFrontEnd(const StartUp& start_up, morvik::test::TestEnv& env)
      : start_up_(start_up), env_(env) {}

  sys::DesktopServices& StartToolkit(timing::TimerQueue&) override {
    calls.push_back("toolkit");
    menu_read_ahead_at_toolkit =
        start_up_.ReadAhead() && start_up_.ReadAhead()->Holds(kGameMenu, pictures::Keep::kPixels);
    return env_.desktop;
  }
  bool EndRequested() const override { return env_.desktop.ended; }
  void ShowWindows(morvik::Program& program) override {
    calls.push_back("show");
    program_ = &program;
    menu_taken_by_creation =
        start_up_.ReadAhead() && !start_up_.ReadAhead()->Holds(kGameMenu, pictures::Keep::kPixels);
    menu_shown = !program.Form1().btn_game_menu_background.GetPicture().Empty();
    key_stored = env_.StoredText("Key1");
  }
  int RunEventLoop() override {
    calls.push_back("run");
    read_ahead_at_run = start_up_.ReadAhead() != nullptr;
    // A load while the program runs, the layout toggled by the user, finds no read-ahead: the
    // one of creation is gone.
    morvik::TForm1& form = program_->Form1();
    host_read_ahead_at_run = form.host.read_ahead != nullptr;
    env_.desktop.calls.clear();
    form.pm_10_fullscreenClick();
    layout_toggled = !form.Vid_Fullscreen && env_.desktop.calls.empty() &&
                     !form.Gfx_Skin_Table[1]->GetPicture().Empty();
    return 7;
  }

  std::vector<std::string> calls;
  bool menu_read_ahead_at_toolkit = false;
  bool menu_taken_by_creation = false;
  bool menu_shown = false;
  std::string key_stored;
  bool read_ahead_at_run = true;
  bool host_read_ahead_at_run = true;
  bool layout_toggled = false;

 private:
  morvik::Program* program_ = nullptr;
  const StartUp& start_up_;
  morvik::test::TestEnv& env_;
};

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    fs::copy(SourceDir() + "/data", Dir(), fs::copy_options::recursive);
    QDir::setCurrent(QString::fromStdString(Dir()));
  }
  std::string Dir() const { return copy_.path().toStdString() + "/"; }

  morvik::test::TestEnv env;

 private:
  QTemporaryDir copy_;
};

// Before the toolkit the pictures are being read ahead; creation, with the toolkit up, takes
// them and stores the keys; the windows are shown; then the read-ahead is gone and the event
// loop runs, whose code the program ends with.
TEST_F(StartUpTest, ThePhasesComeInTheirOrderEachDoingItsPart) {
  StartUp start_up(Dir());
  RecordingFrontEnd front_end(start_up, env);
  EXPECT_EQ(start_up.Run(front_end), 7);
  EXPECT_EQ(front_end.calls, (std::vector<std::string>{"toolkit", "show", "run"}));
  EXPECT_TRUE(front_end.menu_read_ahead_at_toolkit);
  EXPECT_TRUE(front_end.menu_taken_by_creation);
  EXPECT_TRUE(front_end.menu_shown);
  EXPECT_EQ(front_end.key_stored, "2");
  EXPECT_FALSE(front_end.read_ahead_at_run);
  EXPECT_FALSE(front_end.host_read_ahead_at_run) << "the windows would take from a freed one";
  EXPECT_TRUE(front_end.layout_toggled);
  EXPECT_TRUE(env.desktop.calls.empty());
}

// Before the toolkit only the pictures that need none of it are read: the metafile logo waits for
// the toolkit, and is read, whole, once it is up. The backdrop and the logo, which only the
// full-screen layout shows, are read for a full-screen start alone. The manual's pages, which
// wait for the manual's first showing, are never read ahead.
TEST(StartPicturesTest, PicturesOnlyTheToolkitReadsAreReadOnceItIsUp) {
  const sys::DataFolders data = sys::DataFolders::Single(SourceDir() + "/data/");
  const sys::IniFile ini = sys::IniFile::Open(data.Find("Config.ini"));
  const morvik::skin::SkinPictures::Paths skin = morvik::skin::SkinPictures(ini, data).All(true);
  ASSERT_FALSE(skin.backdrop.empty());
  ASSERT_FALSE(skin.logo.empty());
  for (const bool full_screen : {true, false}) {
    SCOPED_TRACE(full_screen ? "full screen" : "windowed");
    const std::vector<std::string> pages = morvik::skin::ManualPagePaths(ini, data);
    std::vector<std::string> toolkit_only;
    if (full_screen) toolkit_only.push_back(skin.logo);
    sys::WorkerPool reading(1);
    PicturePrefetch prefetch(reading);
    StartPictures start(prefetch, data, full_screen);
    reading.Run([] {}).wait();
    EXPECT_EQ(prefetch.Holds(skin.backdrop, pictures::Keep::kFileBytes), full_screen);
    EXPECT_TRUE(prefetch.Holds(skin.controls[1], pictures::Keep::kPixels)) << skin.controls[1];
    for (const std::string& path : toolkit_only) {
      EXPECT_FALSE(prefetch.Holds(path, pictures::Keep::kPixels)) << path;
    }
    start.WithToolkit();
    reading.Run([] {}).wait();
    EXPECT_EQ(prefetch.Holds(skin.logo, pictures::Keep::kPixels), full_screen);
    for (const std::string& page : pages) {
      ASSERT_TRUE(sys::FileExists(page)) << page;
      EXPECT_FALSE(prefetch.Holds(page, pictures::Keep::kPixels)) << page;
    }
    for (const std::string& path : toolkit_only) {
      const std::optional<pictures::PictureResult> read =
          prefetch.Take(path, pictures::Keep::kPixels);
      ASSERT_TRUE(read.has_value()) << path;
      EXPECT_TRUE(read->Ok()) << read->error;
      EXPECT_FALSE(read->picture.Empty()) << path;
    }
  }
}

// Without the skin configuration creation shows its message and asks to end: no window is
// shown and no event loop runs.
TEST_F(StartUpTest, ACreationThatAsksToEndShowsNoWindow) {
  fs::remove(Dir() + "Config.ini");
  StartUp start_up(Dir());
  RecordingFrontEnd front_end(start_up, env);
  EXPECT_EQ(start_up.Run(front_end), 0);
  EXPECT_EQ(front_end.calls, std::vector<std::string>{"toolkit"});
  EXPECT_EQ(env.desktop.calls,
            (std::vector<std::string>{
                "Error:Configuration file (Config.ini) not found. Please reinstall the game.",
                "EndProgram"}));
  EXPECT_EQ(start_up.ReadAhead(), nullptr);
}

// What a picture shows, whether it is kept as pixels or as its file's bytes.
QImage Pixels(const forms::Picture& picture) {
  return picture.HeldBytes() ? pictures::DecodeHeld(picture) : picture.image;
}

// What the windows' creation showed: its messages, and every picture it gave a control; then
// the messages of the manual's first opening, which reads its pages.
struct Created {
  std::vector<std::string> calls;
  std::vector<QImage> pictures;
  std::vector<std::string> manual_calls;
};

class ReadAheadTest : public morvik::test::ProgramFixture {
 protected:
  ReadAheadTest() {
    fs::copy(SourceDir() + "/data", copy_.path().toStdString(), fs::copy_options::recursive);
  }

  std::string Dir() const { return copy_.path().toStdString() + "/"; }

  void CutShort(const std::string& file) {
    fs::resize_file(Dir() + file, fs::file_size(Dir() + file) / 2);
  }

  // The windows made from the copy, with their pictures read ahead as the program reads them
  // or not. `before_creation` runs once every read ahead is over.
  Created Create(bool read_ahead, const std::function<void()>& before_creation = {}) {
    // One thread reads in order: a job given after the reads ends after them.
    sys::WorkerPool reading(1);
    PicturePrefetch prefetch(reading);
    std::optional<StartPictures> start;
    if (read_ahead) {
      start.emplace(prefetch, sys::DataFolders::Single(Dir()), true);
      start->WithToolkit();
    }
    reading.Run([] {}).wait();
    if (before_creation) before_creation();
    env.desktop.calls.clear();
    EXPECT_EQ(prefetch.Holds(kGameMenu, pictures::Keep::kPixels), read_ahead);
    env.host.read_ahead = &prefetch;
    Start({}, Dir());
    env.host.read_ahead = nullptr;
    EXPECT_FALSE(prefetch.Holds(kGameMenu, pictures::Keep::kPixels))
        << "taken by the main window's creation";
    Created created{env.desktop.calls, {}, {}};
    for (const forms::Image* image :
         {&Form1().im_backdrop, &Form1().im_backdrop_logo, &Form1().btn_game_menu_background,
          &program->AboutForm().im_picture, &Splash().im_background, &Splash().btn_play,
          &Splash().btn_paypal}) {
      created.pictures.push_back(Pixels(image->GetPicture()));
    }
    for (int n = 1; n <= 85; ++n) {
      created.pictures.push_back(Pixels(Form1().Gfx_Skin_Table[n]->GetPicture()));
    }
    env.desktop.calls.clear();
    program->ManualForm().Open();
    created.manual_calls = env.desktop.calls;
    for (int k = 1; k <= morvik::kManualPageCount; ++k) {
      created.pictures.push_back(Pixels(program->ManualForm().pages[k]->GetPicture()));
    }
    Stop();
    return created;
  }

  void ExpectSame(const Created& ahead, const Created& not_ahead) {
    EXPECT_EQ(ahead.calls, not_ahead.calls);
    EXPECT_EQ(ahead.manual_calls, not_ahead.manual_calls);
    ASSERT_EQ(ahead.pictures.size(), not_ahead.pictures.size());
    for (size_t i = 0; i < ahead.pictures.size(); ++i) {
      EXPECT_EQ(ahead.pictures[i], not_ahead.pictures[i]) << "picture " << i;
    }
  }

 private:
  QTemporaryDir copy_;
};

// Creation shows the same pictures whether they were read ahead or not, and for a damaged skin
// the same messages in the same order. A damaged manual page is told of when the manual is
// first opened, not at the start, and the manual opens with the pages before it.
TEST_F(ReadAheadTest, PicturesReadAheadChangeNothingCreationShows) {
  const Created intact = Create(false);
  EXPECT_TRUE(intact.calls.empty());
  EXPECT_TRUE(intact.manual_calls.empty());
  EXPECT_FALSE(intact.pictures.front().isNull()) << "the backdrop";
  ExpectSame(Create(true), intact);

  CutShort("Graphics/Manual/3.bmp");
  CutShort("Graphics/Skin/im_hero_05.png");
  const Created damaged = Create(false);
  ASSERT_EQ(damaged.calls.size(), 1u);
  EXPECT_NE(damaged.calls[0].find("im_hero_05.png"), std::string::npos) << damaged.calls[0];
  ASSERT_EQ(damaged.manual_calls.size(), 1u);
  EXPECT_TRUE(damaged.manual_calls[0].starts_with("Error:")) << damaged.manual_calls[0];
  EXPECT_NE(damaged.manual_calls[0].find("Manual/3.bmp: "), std::string::npos)
      << damaged.manual_calls[0];
  const size_t page_2 = damaged.pictures.size() - morvik::kManualPageCount + 1;
  EXPECT_FALSE(damaged.pictures[page_2].isNull()) << "page 2";
  EXPECT_TRUE(damaged.pictures[page_2 + 1].isNull()) << "page 3";
  ExpectSame(Create(true), damaged);

  CutShort("Graphics/Backdrops/desk.jpg");
  const Created no_backdrop = Create(false);
  // The skin's load stops at its first damaged picture, now the backdrop.
  ASSERT_EQ(no_backdrop.calls.size(), 1u);
  EXPECT_NE(no_backdrop.calls[0].find("desk.jpg"), std::string::npos) << no_backdrop.calls[0];
  ExpectSame(Create(true), no_backdrop);
}

// A skin picture written over after it was read ahead (a user's new body picture, its file's
// time set apart from the read's) shows as it is now; the picture beside it, unchanged, shows
// as read ahead.
TEST_F(ReadAheadTest, APictureChangedAfterItWasReadAheadIsReadAgain) {
  const std::string body = Dir() + "Graphics/Skin/im_background.png";
  const std::string screen = Dir() + "Graphics/Skin/im_background_screen_top.png";
  const Created created = Create(true, [&] {
    fs::copy_file(screen, body, fs::copy_options::overwrite_existing);
    fs::last_write_time(body, fs::last_write_time(body) - std::chrono::hours(1));
  });
  EXPECT_EQ(created.pictures[7], pictures::ReadPicture(screen).picture.image);
  EXPECT_EQ(created.pictures[8], pictures::ReadPicture(screen).picture.image);
}

}  // namespace
}  // namespace startup
