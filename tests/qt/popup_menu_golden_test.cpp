// A golden frame of the program's pop-up menu as the Qt front end shows it.

#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "qt/popup_menu_view.h"
#include "startup/program.h"
#include "support/golden.h"
#include "support/test_env.h"

namespace morvik {
namespace {

// The pop-up menu as the window shows it, with its Window submenu open beside it: the designed
// entries with their function keys, the bold default entry, the check marks, and the submenus
// after them. Every window option is on, so each shows its check mark.
TEST(PopupMenuGolden, ThePopUpMenuWithTheWindowOptions) {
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
  test::ExpectMatchesGolden(frame, "tests/qt/golden/popup_menu.png");
  delete menu;
}

}  // namespace
}  // namespace morvik
