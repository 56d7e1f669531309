// A golden frame of the manual viewer on its first opening: page 1 of the shipped manual, the
// frame, the next-page and close buttons.

#include <gtest/gtest.h>

#include <QDir>

#include "qt/form_painter.h"
#include "startup/program.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "system/vk.h"

namespace morvik {
namespace {

TEST(ManualGolden, TheFirstPage) {
  test::TestEnv env;
  const std::string data = test::SourceDir() + "/data/";
  env.host.data = sys::DataFolders::Single(data);
  QDir::setCurrent(QString::fromStdString(data));
  Program program(env.host);
  program.Form1().pm_4_manual.Click();
  ASSERT_TRUE(program.ManualForm().Visible());
  test::ExpectMatchesGolden(qt::RenderForm(program.ManualForm()), "tests/manual/golden/page_1.png");
}

}  // namespace
}  // namespace morvik
