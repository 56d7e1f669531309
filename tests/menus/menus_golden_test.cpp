// A golden frame of the unfolded game menu, with the pointer on the "Key settings" row: the
// panel, the rows' texts and check marks, and the hover bar. The skin is one without pictures on
// a blue screen, so that the frame shows the see-through panel and the bar, and nothing of the
// skin's art.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>

#include "qt/form_painter.h"
#include "startup/program.h"
#include "support/golden.h"
#include "support/test_env.h"

namespace morvik {
namespace {

TEST(MenusGolden, TheUnfoldedGameMenu) {
  test::TestEnv env;
  env.Store("FullscreenMode", "1");
  env.Store("SplashScreen", "1");
  QFile config(QString::fromStdString(env.ProgramDir() + "Config.ini"));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write("[Fullscreen]\nBgColor=$00A05020\n");
  config.close();
  QDir::setCurrent(QString::fromStdString(env.ProgramDir()));
  Program program(env.host);
  TForm1& form1 = program.Form1();
  form1.ContextMenu();
  form1.MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, 18, 16);
  form1.MouseUp(forms::MouseButton::kLeft, 0, 18, 16);
  ASSERT_TRUE(form1.Vid_Game_Menu_Open);
  form1.MouseMove(0, 100, 32 * 7 + 16);
  test::ExpectMatchesGolden(qt::RenderForm(form1).copy(0, 0, 256, 448),
                            "tests/menus/golden/game_menu.png");

  // Every row's text, check mark included, fits its 256 x 32 row in a 16-pixel character cell.
  for (const forms::Label* row : form1.game_menu_rows) {
    if (row->Caption().empty()) continue;
    const QFontMetrics metrics(qt::ToQFont(row->GetFont()));
    EXPECT_LE(metrics.height(), 16) << row->Caption();
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(row->Caption())), 256)
        << row->Caption();
  }
}

}  // namespace
}  // namespace morvik
