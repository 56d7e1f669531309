/*
 * Drives the manual viewer with key and mouse events and checks the page, buttons and window place
 * that result. The fixture builds a program folder of single-colour pages, so one pixel tells
 * which page is shown; F4 on the main window opens the viewer, and later events go straight to it.
 * Start has to run first, since the accessors go through the program it creates. The three tests
 * outside the fixture build both forms by hand and call FormCreate, then Open. Desktop calls,
 * messages among them, are recorded in env.desktop.calls, where an empty list means that nothing
 * was reported.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <optional>
#include <string>

#include "startup/program.h"
#include "support/test_env.h"
#include "system/vk.h"

namespace morvik {
namespace {

// The red part alone tells the pages apart: 20 for page 1, 60 for page 3, 160 for page 8. qRgb
// sets full alpha, as QImage::pixel does for an RGB32 image, so the two compare equal without
// masking.
QRgb PageColour(int k) { return qRgb(20 * k, 100, 200); }

// ASSERT_TRUE needs a function that returns void, and it leaves this function alone: after a
// failed open the test counts as failed, but the caller goes on.
void WriteFile(const std::string& path, const std::string& text) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  // The length is passed explicitly, so zero bytes are written too; the cut-short test sends
  // binary page data through here as a string.
  file.write(text.data(), static_cast<qint64>(text.size()));
}

// A program folder of its own, which is also the current directory: a Config.ini with the
// [Manual] lines a test gives, and the pages 1.bmp to 8.bmp in "Pages", each of one colour.
class ManualTest : public ::testing::Test {
 protected:
  // Config.ini must be written before the Program is created, because the window takes its size
  // from it while the manual is still closed. The page files are not read until the first opening.
  // Page number 0 matches none of 1 to 8, so by default no page is missing or damaged.
  void Start(const std::string& manual_lines = "", int missing_page = 0, int damaged_page = 0) {
    const std::string dir = env.ProgramDir();
    QDir::setCurrent(QString::fromStdString(dir));
    // The setting names the folder with a backslash, while the folder is made below with a forward
    // slash; the viewer has to find the one by the other. The extra lines join the same [Manual]
    // section.
    WriteFile(dir + "Config.ini", "[Manual]\nManualDir=Pages\\\n" + manual_lines);
    QDir().mkpath(QString::fromStdString(dir + "Pages"));
    for (int k = 1; k <= 8; ++k) {
      const std::string path = dir + "Pages/" + std::to_string(k) + ".bmp";
      if (k == missing_page) continue;
      if (k == damaged_page) {
        WriteFile(path, "BM this is not a bitmap");
        continue;
      }
      QImage page(40, 30, QImage::Format_RGB32);
      page.fill(PageColour(k));
      ASSERT_TRUE(page.save(QString::fromStdString(path), "BMP"));
    }
    program = std::make_unique<Program>(env.host);
    // Drops whatever creating the program recorded, so that a test expecting no calls judges its
    // own steps.
    env.desktop.calls.clear();
  }

  TManualForm& Manual() { return program->ManualForm(); }

  // The page that im_page_top shows, by its colour; 0 for anything else.
  int PageOnTop() {
    // A null image has no pixel to read, so the null test stands first in the condition below and
    // the loop then ends in 0. One corner pixel is enough, as a fixture page has a single colour.
    const QImage& image = Manual().im_page_top.GetPicture().image;
    for (int k = 1; k <= 8; ++k) {
      if (!image.isNull() && image.pixel(0, 0) == PageColour(k)) return k;
    }
    return 0;
  }

  // Press and release are separate because the viewer reacts to both: the press shows the button
  // held down, the release acts.
  void Press(uint16_t key) { Manual().KeyDown(key, 0); }
  void Release(uint16_t key) { Manual().KeyUp(key, 0); }
  void Tap(uint16_t key) {
    Press(key);
    Release(key);
  }
  // The press lands in the middle of a 16 x 14 button, 8 right and 7 down from its corner. The
  // release point is free, so that a test can let go elsewhere.
  void ClickAt(const forms::Control& c, int release_x, int release_y) {
    Manual().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, c.Left() + 8, c.Top() + 7);
    Manual().MouseUp(forms::MouseButton::kLeft, 0, release_x, release_y);
  }

  // Members are destroyed in reverse order, so the program goes before the environment whose host
  // it was built with. Keep env above program.
  test::TestEnv env;
  std::unique_ptr<Program> program;
};

TEST_F(ManualTest, TheFirstOpeningShowsPageOneCentredAndSevenStepsReachPageEight) {
  Start();
  TManualForm& m = Manual();
  ASSERT_FALSE(m.Visible());
  program->Form1().KeyDown(sys::vk::kF4, 0);
  ASSERT_TRUE(m.Visible());
  EXPECT_EQ(m.Caption(), "Manual");
  // Config.ini gives no size here, so the window has its default 415 x 270 and is centred on the
  // screen by it.
  EXPECT_EQ(m.Left(), (env.desktop.screen.width_px - 415) / 2);
  EXPECT_EQ(m.Top(), (env.desktop.screen.height_px - 270) / 2);
  EXPECT_EQ(PageOnTop(), 1);
  EXPECT_FALSE(m.btn_left_up.Visible());
  EXPECT_FALSE(m.btn_left_down.Visible());
  EXPECT_TRUE(m.btn_right_up.Visible());

  // Page 1 plus seven taps is page 8. The left button shows from page 2 on, and the right one goes
  // at the last step, where page < 8 turns false.
  for (int page = 2; page <= 8; ++page) {
    Tap(sys::vk::kRight);
    EXPECT_EQ(m.Vid_Page, page);
    EXPECT_EQ(PageOnTop(), page);
    EXPECT_TRUE(m.btn_left_up.Visible()) << "page=" << page;
    EXPECT_EQ(m.btn_right_up.Visible(), page < 8) << "page=" << page;
  }
  EXPECT_FALSE(m.btn_right_down.Visible());
  EXPECT_TRUE(env.desktop.calls.empty());
}

// The pages are read on the manual's first opening, not at the start, and kept: a page file
// that goes after it changes nothing the manual shows.
TEST_F(ManualTest, ThePagesAreReadOnTheFirstOpeningAndKept) {
  Start();
  TManualForm& m = Manual();
  // The pages array is indexed from 1, like the file names.
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(m.pages[k]->GetPicture().Empty()) << k;
  program->Form1().KeyDown(sys::vk::kF4, 0);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(m.pages[k]->GetPicture().image.pixel(0, 0), PageColour(k));
  Tap(sys::vk::kEscape);
  ASSERT_FALSE(m.Visible());
  // Page 2 has not been on top yet, so finding it there after its file is gone shows that the
  // first opening loaded all pages, not just the visible one.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(env.ProgramDir() + "Pages/2.bmp")));
  program->Form1().KeyDown(sys::vk::kF4, 0);
  Tap(sys::vk::kRight);
  EXPECT_EQ(PageOnTop(), 2);
  EXPECT_TRUE(env.desktop.calls.empty());
}

TEST_F(ManualTest, HoldingRightTurnsExactlyOnePageOnTheRelease) {
  Start();
  program->Form1().KeyDown(sys::vk::kF4, 0);
  // Five presses with no release between them are what a held key's auto-repeat sends. They must
  // not add up: the page stays 1 until the single release makes it 2.
  for (int repeat = 0; repeat < 5; ++repeat) Press(sys::vk::kRight);
  EXPECT_EQ(Manual().Vid_Page, 1);
  EXPECT_FALSE(Manual().btn_right_up.Visible());
  EXPECT_TRUE(Manual().btn_right_down.Visible());
  Release(sys::vk::kRight);
  EXPECT_EQ(Manual().Vid_Page, 2);
  EXPECT_TRUE(Manual().btn_right_up.Visible());
}

TEST_F(ManualTest, TheArrowKeysDoNothingPastTheEnds) {
  Start();
  TManualForm& m = Manual();
  program->Form1().KeyDown(sys::vk::kF4, 0);
  Tap(sys::vk::kLeft);
  EXPECT_EQ(m.Vid_Page, 1);
  // Looks between press and release: with no page before the first, the held-down picture must not
  // appear either.
  Press(sys::vk::kLeft);
  EXPECT_FALSE(m.btn_left_down.Visible());
  Release(sys::vk::kLeft);

  // Sets the page directly; Vid_Show_Page then brings the picture and the buttons in line with it.
  m.Vid_Page = 8;
  m.Vid_Show_Page();
  Press(sys::vk::kRight);
  EXPECT_FALSE(m.btn_right_down.Visible());
  EXPECT_FALSE(m.btn_right_up.Visible());
  Release(sys::vk::kRight);
  EXPECT_EQ(m.Vid_Page, 8);
  EXPECT_EQ(PageOnTop(), 8);
}

TEST_F(ManualTest, APressOnAButtonTurnsThePageEvenWhenReleasedOutsideIt) {
  Start();
  TManualForm& m = Manual();
  program->Form1().KeyDown(sys::vk::kF4, 0);
  m.MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, m.btn_right_up.Left() + 8,
              m.btn_right_up.Top() + 7);
  EXPECT_FALSE(m.btn_right_up.Visible());
  // This point is in the page area, away from the corner buttons. Where the press began decides,
  // not where it ends.
  m.MouseUp(forms::MouseButton::kLeft, 0, 200, 100);
  EXPECT_EQ(m.Vid_Page, 2);

  // Only the left button works the buttons.
  m.MouseDown(forms::MouseButton::kRight, forms::kRightButton, m.btn_left_up.Left() + 8,
              m.btn_left_up.Top() + 7);
  // On page 2 the left button is visible, so it is the kind of mouse button, not a hidden control,
  // that keeps the page from turning.
  m.MouseUp(forms::MouseButton::kRight, 0, m.btn_left_up.Left() + 8, m.btn_left_up.Top() + 7);
  EXPECT_EQ(m.Vid_Page, 2);
  ClickAt(m.btn_left_up, 5, 5);
  EXPECT_EQ(m.Vid_Page, 1);
}

TEST_F(ManualTest, EscClosesOnItsReleaseAndReopeningKeepsThePageAndThePlace) {
  Start();
  TManualForm& m = Manual();
  program->Form1().KeyDown(sys::vk::kF4, 0);
  for (int step = 0; step < 4; ++step) Tap(sys::vk::kRight);
  ASSERT_EQ(m.Vid_Page, 5);

  // Dragged by its frame, 30 right and 10 up.
  const int left = m.Left(), top = m.Top();
  // The window moves by the pointer's way since the press: 130 - 100 is 30 right, 90 - 100 is 10
  // up. The last move comes after the release with no button held, so it must not drag the window
  // further.
  m.MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, 100, 100);
  m.MouseMove(forms::kLeftButton, 130, 90);
  m.MouseUp(forms::MouseButton::kLeft, 0, 130, 90);
  m.MouseMove(0, 200, 200);
  EXPECT_EQ(m.Left(), left + 30);
  EXPECT_EQ(m.Top(), top - 10);

  Press(sys::vk::kEscape);
  EXPECT_TRUE(m.Visible());
  EXPECT_FALSE(m.btn_close_up.Visible());
  Release(sys::vk::kEscape);
  EXPECT_FALSE(m.Visible());
  // The close button is back to its normal picture on closing, so the next opening does not show
  // it held down.
  EXPECT_TRUE(m.btn_close_up.Visible());

  program->Form1().KeyDown(sys::vk::kF4, 0);
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(PageOnTop(), 5);
  EXPECT_EQ(m.Left(), left + 30);
  EXPECT_EQ(m.Top(), top - 10);

  ClickAt(m.btn_close_up, m.btn_close_up.Left() + 1, m.btn_close_up.Top() + 1);
  EXPECT_FALSE(m.Visible());
}

// The 16 x 14 buttons keep 4 pixels from the edges. For a width of 600 that gives 600 - 16 - 4 =
// 580 on the right, and for a height of 400 it gives 400 - 14 - 4 = 382 at the bottom.
TEST_F(ManualTest, TheSkinSizesTheWindowAndTheButtonsKeepToTheCorners) {
  Start("ManualWidth=600\nManualHeight=400\n");
  TManualForm& m = Manual();
  EXPECT_EQ(m.ClientWidth(), 600);
  EXPECT_EQ(m.ClientHeight(), 400);
  const struct {
    const forms::Image& button;
    int left, top;
  } places[] = {{m.btn_close_up, 580, 4},   {m.btn_close_down, 580, 4},
                {m.btn_right_up, 580, 382}, {m.btn_right_down, 580, 382},
                {m.btn_left_up, 4, 382},    {m.btn_left_down, 4, 382}};
  for (const auto& p : places) {
    EXPECT_EQ(p.button.Bounds(), (forms::Rect{p.left, p.top, 16, 14})) << p.button.Name();
  }
  // An initializer list needs one element type, hence the casts to the common base class. The page
  // controls fill the whole client area.
  for (const forms::Control* c : {static_cast<const forms::Control*>(&m.im_page_top),
                                  static_cast<const forms::Control*>(&m.sh_page_top),
                                  static_cast<const forms::Control*>(&m.im_page_08)}) {
    EXPECT_EQ(c->Bounds(), (forms::Rect{0, 0, 600, 400})) << c->Name();
  }
}

TEST_F(ManualTest, AMissingPageShowsThePlaceholderOverPageOne) {
  Start("", 3);
  TManualForm& m = Manual();
  program->Form1().KeyDown(sys::vk::kF4, 0);
  // A page without a file gets a 10 x 10 picture, red in the middle and black in the corner,
  // instead of staying empty.
  const QImage& placeholder = m.im_page_03.GetPicture().image;
  ASSERT_EQ(placeholder.size(), QSize(10, 10));
  EXPECT_EQ(placeholder.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(placeholder.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_TRUE(m.im_page_01.Visible());
  // A missing file does not stop the loading: page 4 is read as usual, and no message appears.
  EXPECT_EQ(m.im_page_04.GetPicture().image.pixel(0, 0), PageColour(4));
  EXPECT_TRUE(env.desktop.calls.empty());
}

TEST(ManualDamaged, APageThatCannotBeReadIsReportedAndTheRestAreNotLoaded) {
  test::TestEnv env;
  const std::string dir = env.ProgramDir();
  QDir::setCurrent(QString::fromStdString(dir));
  WriteFile(dir + "Config.ini", "[Manual]\nManualDir=Pages\\\n");
  QDir().mkpath(QString::fromStdString(dir + "Pages"));
  QImage page(40, 30, QImage::Format_RGB32);
  page.fill(PageColour(1));
  ASSERT_TRUE(page.save(QString::fromStdString(dir + "Pages/1.bmp"), "BMP"));
  WriteFile(dir + "Pages/2.bmp", "BM this is not a bitmap");

  TForm1 form1(env.host);
  TManualForm manual(env.host, form1);
  manual.FormCreate();
  EXPECT_TRUE(env.desktop.calls.empty()) << "the pages are read on the first opening";
  // The message comes before the window shows: the window, kept on top, would hide it.
  std::optional<bool> shown_at_message;
  // The optional stays empty unless the callback runs, and an empty optional does not equal false.
  // The check after Open thus fails for a message that never came as well as for one that came too
  // late.
  env.desktop.on_message = [&] { shown_at_message = manual.Visible(); };
  manual.Open();
  EXPECT_EQ(shown_at_message, false);
  ASSERT_EQ(env.desktop.calls.size(), 1u);
  EXPECT_TRUE(env.desktop.calls[0].starts_with("Error:")) << env.desktop.calls[0];
  EXPECT_EQ(manual.im_page_01.GetPicture().image.pixel(0, 0), PageColour(1));
  // Pages 3 to 8 have no files here. Had loading gone on past page 2, they would hold the
  // placeholder; empty pictures show that it stopped there.
  for (const forms::Image* later : {&manual.im_page_02, &manual.im_page_03, &manual.im_page_08}) {
    EXPECT_TRUE(later->GetPicture().Empty()) << later->Name();
  }
  // The viewer still shows what it has, and a second opening tells nothing again.
  EXPECT_TRUE(manual.Visible());
  EXPECT_EQ(manual.im_page_top.GetPicture().image.pixel(0, 0), PageColour(1));
  manual.Close();
  manual.Open();
  EXPECT_EQ(env.desktop.calls.size(), 1u);
  // Turning still works onto a page that has no picture.
  manual.KeyDown(sys::vk::kRight, 0);
  manual.KeyUp(sys::vk::kRight, 0);
  EXPECT_EQ(manual.Vid_Page, 2);
}

// A shipped page cut to 500 bytes: the bitmap reader would fill the rest of it in.
TEST(ManualDamaged, APageCutShortIsReportedByNameAndTheRestAreNotLoaded) {
  test::TestEnv env;
  const std::string dir = env.ProgramDir();
  QDir::setCurrent(QString::fromStdString(dir));
  WriteFile(dir + "Config.ini", "[Manual]\nManualDir=Pages\\\n");
  QDir().mkpath(QString::fromStdString(dir + "Pages"));
  QFile shipped(QString::fromStdString(test::SourceDir() + "/data/Graphics/Manual/1.bmp"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray page = shipped.readAll();
  WriteFile(dir + "Pages/1.bmp", page.toStdString());
  // Page 2 keeps a valid beginning and loses the rest, unlike the test above, where the content is
  // no bitmap at all.
  WriteFile(dir + "Pages/2.bmp", page.left(500).toStdString());

  TForm1 form1(env.host);
  TManualForm manual(env.host, form1);
  manual.FormCreate();
  manual.Open();
  ASSERT_EQ(env.desktop.calls.size(), 1u);
  EXPECT_TRUE(env.desktop.calls[0].starts_with("Error:")) << env.desktop.calls[0];
  EXPECT_NE(env.desktop.calls[0].find("2.bmp: bitmap pixel data is cut short"), std::string::npos)
      << env.desktop.calls[0];
  EXPECT_FALSE(manual.im_page_01.GetPicture().Empty());
  EXPECT_TRUE(manual.im_page_02.GetPicture().Empty());
  EXPECT_TRUE(manual.im_page_03.GetPicture().Empty());
}

// With neither settings nor page files, the pages fall back to placeholders and nothing is
// reported. The close button's left edge is 415 - 16 - 4 = 395.
TEST(ManualDefaults, WithoutConfigIniTheViewerTakesItsDefaultsSilently) {
  test::TestEnv env;
  QDir::setCurrent(QString::fromStdString(env.ProgramDir()));
  TForm1 form1(env.host);
  TManualForm manual(env.host, form1);
  manual.FormCreate();
  EXPECT_EQ(manual.ClientWidth(), 415);
  EXPECT_EQ(manual.ClientHeight(), 270);
  EXPECT_EQ(manual.btn_close_up.Bounds(), (forms::Rect{395, 4, 16, 14}));
  manual.Open();
  EXPECT_EQ(manual.im_page_08.GetPicture().image.size(), QSize(10, 10));
  EXPECT_TRUE(env.desktop.calls.empty());
}

}  // namespace
}  // namespace morvik
