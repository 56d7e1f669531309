/*
 * Drives the about window through a started program and checks its showing, its texts, its links
 * and the menu commands that open documents. Keys and clicks go in through the forms' own
 * handlers, and what would reach the desktop is read back as text from the call list in the test
 * environment. That list grows from call to call, so tests that compare it whole clear it first.
 * The tests outside the fixture write their own author settings, which must be on disk before the
 * forms are made.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "startup/program.h"
#include "support/test_env.h"
#include "system/vk.h"
#include "windows/about_form.h"
#include "windows/splash_form.h"

namespace morvik {
namespace {

// The program on its shipped data, run from the data folder as the program runs from its own.
class AboutTest : public ::testing::Test {
 protected:
  // The data folder and the current directory are set before the program is built, so it starts on
  // the shipped files. Clearing the calls last leaves the list empty for the test, whatever
  // starting up recorded. The current directory belongs to the whole process and is not put back
  // afterwards.
  AboutTest() {
    const std::string data = test::SourceDir() + "/data/";
    env.host.data = sys::DataFolders::Single(data);
    QDir::setCurrent(QString::fromStdString(data));
    program = std::make_unique<Program>(env.host);
    env.desktop.calls.clear();
  }

  // A left click at the middle of a control of the about window.
  void Click(const forms::Control& c) {
    TAboutForm& about = program->AboutForm();
    // The point goes to the form as it is, with no parent's offset added, so the control must lie
    // directly on the form.
    const int x = c.Left() + c.Width() / 2, y = c.Top() + c.Height() / 2;
    about.MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
    about.MouseUp(forms::MouseButton::kLeft, 0, x, y);
  }

  // Declared before the program, so destroyed after it: the program is built on this environment's
  // host.
  test::TestEnv env;
  std::unique_ptr<Program> program;
};

TEST_F(AboutTest, F1TwiceShowsTheWindowOnceAndThenOnlyBringsItForward) {
  TAboutForm& about = program->AboutForm();
  ASSERT_FALSE(about.Visible());
  program->Form1().KeyDown(sys::vk::kF1, 0);
  ASSERT_TRUE(about.Visible());
  // Centred, in integer division: a screen 1920 pixels wide would give (1920 - 397) / 2 = 761.
  EXPECT_EQ(about.Left(), (env.desktop.screen.width_px - 397) / 2);
  EXPECT_EQ(about.Top(), (env.desktop.screen.height_px - 176) / 2);
  EXPECT_TRUE(about.stay_on_top);

  // Where the user moved it, it stays: the second command does not show it anew.
  about.SetLeft(17);
  // Counted after the first showing, so that only what the second F1 adds is compared.
  const uint64_t requests = about.FrontRequests();
  program->Form1().KeyDown(sys::vk::kF1, 0);
  EXPECT_TRUE(about.Visible());
  EXPECT_EQ(about.Left(), 17);
  EXPECT_EQ(about.FrontRequests(), requests + 1);
}

TEST_F(AboutTest, ReopenedItComesBackWhereTheUserLeftIt) {
  TAboutForm& about = program->AboutForm();
  program->Form1().KeyDown(sys::vk::kF1, 0);
  about.SetLeft(40);
  about.SetTop(30);
  about.KeyDown(sys::vk::kEscape, 0);
  ASSERT_FALSE(about.Visible());
  program->Form1().KeyDown(sys::vk::kF1, 0);
  EXPECT_EQ(about.Left(), 40);
  EXPECT_EQ(about.Top(), 30);
}

TEST_F(AboutTest, TheDetailsComeFromTheAuthorSettings) {
  TAboutForm& about = program->AboutForm();
  // The rows hold references to the labels, so the texts are read when the loop runs. Equal tops
  // keep each value on the line of its caption.
  const struct {
    const forms::Label& caption;
    const char* caption_text;
    const forms::Label& value;
    const char* value_text;
  } rows[] = {{about.la_name_1, "Name:", about.la_name_2, "The Morvik team"},
              {about.la_birthplace_1, "Birthplace:", about.la_birthplace_2, "An open workshop"},
              {about.la_birthdate_1, "Birth date:", about.la_birthdate_2, "2026"},
              {about.la_job_1, "Occupation:", about.la_job_2, "Simulator makers"},
              {about.la_hobby_1, "Hobby:", about.la_hobby_2, "Pocket LCD games and watches"},
              {about.la_website_1, "Website:", about.la_website_2, "morvik.example.org"},
              {about.la_email_1, "Email:", about.la_email_2, "team@morvik.example.org"}};
  for (const auto& row : rows) {
    EXPECT_EQ(row.caption.Caption(), row.caption_text);
    EXPECT_EQ(row.value.Caption(), row.value_text) << "row=" << row.caption_text;
    EXPECT_EQ(row.caption.Top(), row.value.Top()) << "row=" << row.caption_text;
  }
}

TEST_F(AboutTest, EscHidesTheWindowAndOtherKeysDoNothing) {
  TAboutForm& about = program->AboutForm();
  program->Form1().KeyDown(sys::vk::kF1, 0);
  about.KeyDown(sys::vk::kReturn, 0);
  about.KeyDown(sys::vk::kA, 0);
  EXPECT_TRUE(about.Visible());
  about.KeyDown(sys::vk::kEscape, 0);
  EXPECT_FALSE(about.Visible());
  // Closing by key must not follow a link.
  EXPECT_TRUE(env.desktop.calls.empty());
}

TEST_F(AboutTest, FollowingALinkOpensItsAddressAndHidesTheWindow) {
  TAboutForm& about = program->AboutForm();
  const struct {
    const forms::Label& link;
    const char* opened;
  } links[] = {{about.la_website_2, "OpenAddress:https://morvik.example.org/"},
               {about.la_email_2, "OpenAddress:mailto:team@morvik.example.org"}};
  for (const auto& l : links) {
    env.desktop.calls.clear();
    // Shown anew in each round, since the click of the round before hid the window.
    program->Form1().KeyDown(sys::vk::kF1, 0);
    EXPECT_EQ(l.link.cursor, forms::Cursor::kHandPoint);
    Click(l.link);
    EXPECT_EQ(env.desktop.calls, std::vector<std::string>{l.opened});
    EXPECT_FALSE(about.Visible()) << l.opened;
  }
}

TEST(AboutLinks, ALinkThatCannotBeOpenedHidesTheWindowAllTheSame) {
  test::TestEnv env;
  QFile file(QString::fromStdString(env.ProgramDir() + "Author.ini"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Author]\nWebsite=ftp://morvik.example.org/\n");
  // Closed before the forms are made, so that the buffered text is in the file when the settings
  // are read.
  file.close();
  TForm1 form1(env.host);
  TAboutForm about(env.host, form1);
  about.FormCreate();
  about.Show();
  about.la_website_2Click();
  EXPECT_TRUE(env.desktop.calls.empty());
  EXPECT_FALSE(about.Visible());
}

// An address written with its scheme keeps it once, in the about window and the start window.
TEST(AboutLinks, AnEmailAddressWrittenWithItsSchemeOpensWithItOnce) {
  // A scheme is recognised in any letter case and the text then left as written, so MailTo: keeps
  // its capitals and a doubled mailto: stays doubled.
  const struct {
    const char* email;
    const char* opened;
  } rows[] = {{"x@y.example", "OpenAddress:mailto:x@y.example"},
              {"mailto:x@y.example", "OpenAddress:mailto:x@y.example"},
              {"MailTo:x@y.example?subject=Hi", "OpenAddress:MailTo:x@y.example?subject=Hi"},
              {"mailto:mailto:x@y.example", "OpenAddress:mailto:mailto:x@y.example"}};
  for (const auto& row : rows) {
    test::TestEnv env;
    QTemporaryDir copy;
    const std::string data = copy.path().toStdString() + "/";
    std::filesystem::copy(test::SourceDir() + "/data/", data,
                          std::filesystem::copy_options::recursive);
    // The unnamed stream closes at the end of this statement, so the new settings are complete
    // before the program starts.
    std::ofstream(data + "Author.ini", std::ios::trunc) << "[Author]\nEmail=" << row.email << "\n";
    env.host.data = sys::DataFolders::Single(data);
    QDir::setCurrent(QString::fromStdString(data));
    Program program(env.host);
    env.desktop.calls.clear();
    // One click in each window, hence the same address twice in the expected list.
    program.SplashForm().la_email_2Click();
    program.AboutForm().la_email_2Click();
    EXPECT_EQ(env.desktop.calls, (std::vector<std::string>{row.opened, row.opened})) << row.email;
  }
}

TEST_F(AboutTest, TheDocumentCommandsOpenTheirFilesInTheDataFolder) {
  TForm1& form1 = program->Form1();
  const std::string data = test::SourceDir() + "/data/";
  const struct {
    forms::MenuItem& entry;
    std::string opened;
  } commands[] = {{form1.pm_2_readme, "OpenDocument:" + data + "Readme.txt"},
                  {form1.pm_3_whatsnew, "OpenDocument:" + data + "Whatsnew.txt"},
                  {form1.pm_6_config, "OpenDocument:" + data + "Config.ini"}};
  for (const auto& c : commands) {
    env.desktop.calls.clear();
    // An entry with a shortcut is tried through the main form's key handler, which tests the key's
    // binding too; the others are clicked directly.
    if (c.entry.shortcut) {
      form1.KeyDown(c.entry.shortcut, 0);
    } else {
      c.entry.Click();
    }
    EXPECT_EQ(env.desktop.calls, std::vector<std::string>{c.opened});
  }
}

}  // namespace
}  // namespace morvik
