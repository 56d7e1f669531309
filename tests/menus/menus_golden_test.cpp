// A golden frame of the unfolded game menu over the full-screen unit, with the pointer on the
// "Key settings" row: the panel, the rows' texts and check marks, and the hover bar.

#include <gtest/gtest.h>

#include <QDir>

#include "qt/form_painter.h"
#include "shell/program.h"
#include "support/golden.h"
#include "support/test_env.h"

namespace morvik {
namespace {

TEST(MenusGolden, TheUnfoldedGameMenu) {
  test::TestEnv env;
  env.Store("FullscreenMode", "1");
  env.Store("SplashScreen", "1");
  const std::string data = test::SourceDir() + "/data/";
  env.host.program_dir = data;
  QDir::setCurrent(QString::fromStdString(data));
  Program program(env.host);
  TForm1& form1 = program.Form1();
  form1.ContextMenu();
  form1.MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, 18, 16);
  form1.MouseUp(forms::MouseButton::kLeft, 0, 18, 16);
  ASSERT_TRUE(form1.Vid_Game_Menu_Open);
  form1.MouseMove(0, 100, 32 * 7 + 16);
  test::ExpectMatchesGolden(qt::RenderForm(form1).copy(0, 0, 320, 480),
                            "tests/menus/golden/game_menu.png");
}

}  // namespace
}  // namespace morvik
