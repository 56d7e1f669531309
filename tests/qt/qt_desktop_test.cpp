// The desktop services on Qt: the end of the program asked for before the loop runs, and the
// modal message box with the timers paused around it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/timer_queue.h"
#include "qt/qt_desktop.h"
#include "qt/timer_driver.h"

namespace {

TEST(QtDesktop, EndAskedForBeforeTheLoopEndsItAsSoonAsItRuns) {
  qt::QtDesktop desktop;
  desktop.EndProgram();
  EXPECT_TRUE(desktop.EndRequested());
  // Without the queued end this would never return.
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST(QtDesktop, MessageBoxIsModalWithTheTitleAndPausesTheTimers) {
  platform::TimerQueue queue;
  int64_t now_ms = 0;
  qt::TimerDriver driver(queue, [&] { return now_ms; });
  platform::Timer timer(queue, "timer");
  timer.SetInterval(10);
  timer.SetEnabled(true);
  qt::QtDesktop desktop;
  desktop.SetTimerDriver(&driver);
  desktop.SetApplicationTitle("Unit ");
  int synced = 0;
  desktop.before_modal = [&] { ++synced; };

  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    EXPECT_EQ(box->windowTitle(), "Unit ");
    EXPECT_EQ(box->text(), "Missing file");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_TRUE(driver.Paused());
    EXPECT_FALSE(driver.Timer().isActive());
    box->accept();
  });
  desktop.MessageBox("Missing file", platform::MessageIcon::kError);
  EXPECT_TRUE(seen);
  EXPECT_EQ(synced, 1);
  EXPECT_FALSE(driver.Paused());
  EXPECT_TRUE(driver.Timer().isActive());
}

}  // namespace
