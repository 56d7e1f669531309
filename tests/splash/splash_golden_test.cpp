// The start window as it first shows, widgets included, pinned as a golden frame: the four
// bands, the packaging picture, the texts in their fonts, the links, the empty list, the grey
// Play button beside the donation button and the check box on the navy band.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "program/program_fixture.h"
#include "qt/view/form_view.h"
#include "support/golden.h"
#include "windows/splash_form.h"

namespace morvik {
namespace {

using SplashGoldenTest = test::ProgramFixture;

TEST_F(SplashGoldenTest, TheFirstStartLooksAsDesigned) {
  // The shipped author settings, with the release line quoted so that its comma stays text.
  QTemporaryDir copy;
  const std::string dir = copy.path().toStdString() + "/";
  std::filesystem::copy(test::SourceDir() + "/data/", dir,
                        std::filesystem::copy_options::recursive);
  QFile author(QString::fromStdString(dir + "Author.ini"));
  ASSERT_TRUE(author.open(QIODevice::ReadOnly | QIODevice::Text));
  QString text = QString::fromUtf8(author.readAll());
  author.close();
  text.replace("ReleaseLine=Version 5.00 by the Morvik team, released 22 December 2026",
               "ReleaseLine=\"Version 5.00 by the Morvik team, released 22 December 2026\"");
  ASSERT_TRUE(author.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
  author.write(text.toUtf8());
  author.close();

  Start({}, dir);
  ASSERT_EQ(Splash().la_release_date.Caption(),
            "Version 5.00 by the Morvik team, released 22 December 2026");
  qt::FormView view(Splash());
  view.Sync();
  test::ExpectMatchesGolden(qt::GrabForm(view), "tests/splash/golden/first_start.png");
}

}  // namespace
}  // namespace morvik
