// The timer driver on a clock the test sets: armed to the queue's next deadline, stopped when
// no timer runs or while paused, and running what is due when it fires.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "qt/timer_driver.h"
#include "timing/timer_queue.h"

namespace {

struct DriverTest : ::testing::Test {
  timing::TimerQueue queue;
  int64_t now_ms = 0;
  qt::TimerDriver driver{queue, [this] { return now_ms; }};
  timing::Timer tick{queue, "tick"};
  timing::Timer slow{queue, "slow"};
  int ticks = 0;
  int syncs = 0;

  void SetUp() override {
    tick.SetInterval(100);
    tick.on_timer = [this] { ++ticks; };
    slow.SetInterval(1000);
    driver.after_run = [this] { ++syncs; };
  }
  // Lets the event loop deliver a Qt timer that is due now.
  void Spin() {
    for (int i = 0; i < 10 && driver.Timer().isActive() && driver.Timer().remainingTime() == 0;
         ++i) {
      QCoreApplication::processEvents();
    }
  }
};

TEST_F(DriverTest, ArmsToTheEarliestDeadlineAndStopsWhenNothingRuns) {
  EXPECT_FALSE(driver.Timer().isActive()) << "no timer enabled, no wake-up";
  slow.SetEnabled(true);
  EXPECT_EQ(driver.ArmedDeadline(), 1000);
  tick.SetEnabled(true);
  EXPECT_EQ(driver.ArmedDeadline(), 100);
  EXPECT_TRUE(driver.Timer().isSingleShot());
  EXPECT_EQ(driver.Timer().timerType(), Qt::PreciseTimer);
  tick.SetEnabled(false);
  EXPECT_EQ(driver.ArmedDeadline(), 1000);
  slow.SetEnabled(false);
  EXPECT_FALSE(driver.Timer().isActive());
}

TEST_F(DriverTest, FiringRunsTheDueTicksSyncsAndRearms) {
  now_ms = 100;  // the queue last ran at 0, so the timer is due as soon as it is enabled
  tick.SetEnabled(true);
  ASSERT_EQ(driver.Timer().remainingTime(), 0);
  Spin();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(queue.NowMs(), 100);
  EXPECT_EQ(driver.ArmedDeadline(), 200);
}

TEST_F(DriverTest, HandlerThatStopsItsTimerLeavesNothingArmed) {
  tick.on_timer = [this] {
    ++ticks;
    tick.SetEnabled(false);
  };
  tick.SetEnabled(true);
  now_ms = 100;
  driver.CatchUp();
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(driver.Timer().isActive());
}

TEST_F(DriverTest, CatchUpBringsTheQueueToNowSoANewTimerStartsFromThere) {
  now_ms = 20000;
  driver.CatchUp();
  tick.SetEnabled(true);
  EXPECT_EQ(driver.ArmedDeadline(), 20100);
}

TEST_F(DriverTest, PausedRunsNothingAndResumesWithoutABurst) {
  tick.SetEnabled(true);
  driver.Pause();
  driver.Pause();
  EXPECT_FALSE(driver.Timer().isActive());
  now_ms = 1000;
  driver.CatchUp();
  EXPECT_EQ(ticks, 0);
  driver.Resume();
  EXPECT_FALSE(driver.Timer().isActive()) << "still paused once";
  driver.Resume();
  ASSERT_TRUE(driver.Timer().isActive());
  Spin();
  EXPECT_EQ(ticks, 1) << "ten late periods give one tick";
  EXPECT_EQ(driver.ArmedDeadline(), 1100);
}

}  // namespace
