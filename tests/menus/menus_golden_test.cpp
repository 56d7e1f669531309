// Golden frames of the menus. The unfolded game menu, with the pointer on the "Key settings" row:
// the panel, the rows' texts and check marks, and the hover bar. The skin is one without pictures
// on a blue screen, so that the frame shows the see-through panel and the bar, and nothing of the
// skin's art.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "qt/form_painter.h"
#include "qt/popup_menu_view.h"
#include "shell/program.h"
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

// The pop-up menu as the window shows it, with its Window submenu open beside it: the designed
// entries with their function keys, the bold default entry, the check marks, and the submenus
// after them. Every window option is on, so each shows its check mark.
TEST(MenusGolden, ThePopUpMenuWithTheWindowOptions) {
  test::TestEnv env;
  env.Store("FullscreenMode", "0");
  env.Store("SplashScreen", "1");
  for (const char* option : {"AlwaysOnTop", "RememberPlace", "PauseWhenInactive"}) {
    env.Store(option, "1");
  }
  QDir::setCurrent(QString::fromStdString(env.ProgramDir()));
  Program program(env.host);
  TForm1& form1 = program.Form1();
  ASSERT_EQ(form1.ContextMenu(), &form1.pm_0_menu);
  QWidget parent;
  QMenu* menu =
      qt::BuildMenu(form1.pm_0_menu, &parent, [](const std::function<void()>& call) { call(); });
  menu->ensurePolished();
  menu->adjustSize();
  QMenu* options = menu->actions().back()->menu();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(menu->actions().back()->text(), "Window");
  menu->setActiveAction(menu->actions().back());
  options->ensurePolished();
  options->adjustSize();
  const QImage main = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage sub = options->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Beside the Window entry, its top at the entry's, as the submenu unfolds.
  const int sub_top = menu->actionGeometry(menu->actions().back()).top();
  QImage frame(main.width() + sub.width(), std::max(main.height(), sub_top + sub.height()),
               QImage::Format_RGB32);
  frame.fill(qRgb(51, 102, 204));
  QPainter painter(&frame);
  painter.drawImage(0, 0, main);
  painter.drawImage(main.width(), sub_top, sub);
  painter.end();
  test::ExpectMatchesGolden(frame, "tests/menus/golden/popup_menu.png");
  delete menu;
}

}  // namespace
}  // namespace morvik
