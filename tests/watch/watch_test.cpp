/*
 * Checks what the watch modes show: twelve-hour time, date, alarm, chronograph, the blinking colon
 * and the bell. Tests set the local clock, step through the modes with the Time button and read
 * the panel after exact advances of virtual time. The presses are held for 0 ms and take no
 * virtual time, so the first tick falls 1 ms after entry and the next ones every 500 ms; the
 * advances are chosen around those ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/unit_fixture.h"

namespace morvik {
namespace {

using Timers = std::set<std::string>;

class WatchTest : public test::UnitTest {
 protected:
  // From the switched-on unit, Time pressed `presses` times (1: time 1 ... 5: date).
  void EnterByTime(int presses) {
    // Starting again from mode 0 makes the count of presses absolute, so a test can call this
    // repeatedly in a loop whatever mode it was in.
    SwitchOn();
    for (int i = 0; i < presses; ++i) Click(&Unit::inp_time_down, &Unit::inp_time_up, 0);
  }
  // The colon every 250 ms from the first tick of the mode just entered.
  std::string ColonPattern() {
    std::string pattern;
    // Samples fall at 1, 251, 501 ms and so on up to 1751, two to each 500 ms tick, so a colon
    // toggled by every tick reads "||..||..".
    env.timers.Advance(1);
    for (int i = 0; i < 8; ++i) {
      pattern += form.im_panel_time_colon.Visible() ? '|' : '.';
      env.timers.Advance(250);
    }
    return pattern;
  }
};

TEST_F(WatchTest, TheTimeReadsTwelveHourWithAmOrPm) {
  // The cases sit on both sides of midnight, noon and the change between one and two hour digits:
  // hour 0 reads 12 AM, hour 12 reads 12 PM, and 13:05 reads " 105" with a blank in front.
  const struct {
    int hour;
    int minute;
    const char* digits;
    bool pm;
  } cases[] = {
      {0, 0, "1200", false},  {0, 59, "1259", false},  {1, 0, " 100", false},
      {9, 59, " 959", false}, {11, 59, "1159", false}, {12, 0, "1200", true},
      {12, 59, "1259", true}, {13, 5, " 105", true},   {23, 59, "1159", true},
  };
  for (const auto& c : cases) {
    // Set before entering, so that the first tick already reads this time; ten seconds past the
    // minute keeps the reading away from a minute change.
    env.clock.Set(2026, 6, 15, c.hour, c.minute, 10);
    EnterByTime(1);
    env.timers.Advance(1);
    EXPECT_EQ(DigitsShown(), c.digits) << c.hour << ":" << c.minute;
    EXPECT_EQ(form.im_panel_time_pm.Visible(), c.pm) << c.hour << ":" << c.minute;
    EXPECT_EQ(form.im_panel_time_am.Visible(), !c.pm) << c.hour << ":" << c.minute;
    EXPECT_TRUE(form.im_panel_time_1.Visible()) << c.hour << ":" << c.minute;
  }
}

TEST_F(WatchTest, TheHourGainsItsTensDigitAtTheFirstTickOfTheNewMinute) {
  env.clock.Set(2026, 6, 15, 9, 59, 59, 600);
  EnterByTime(1);
  env.timers.Advance(1);
  EXPECT_EQ(DigitsShown(), " 959");
  env.timers.Advance(399);  // 10:00:00.000, between two ticks
  EXPECT_EQ(DigitsShown(), " 959");
  // Reaches 501 ms, where the second tick reads 10:00:00.101 and brings the new hour.
  env.timers.Advance(101);
  EXPECT_EQ(DigitsShown(), "1000");
}

TEST_F(WatchTest, TheDateShowsMonthAndDayWithoutLeadingZeros) {
  // Month and day each fill two positions, with a blank for a missing tens digit: 10/9 gives "10
  // 9" and 2/28 gives " 228".
  const struct {
    int month;
    int day;
    const char* digits;
  } cases[] = {{1, 1, " 1 1"}, {12, 31, "1231"}, {10, 9, "10 9"}, {2, 28, " 228"}};
  for (const auto& c : cases) {
    env.clock.Set(2027, c.month, c.day, 8, 0);
    EnterByTime(5);
    env.timers.Advance(1);
    EXPECT_EQ(DigitsShown(), c.digits) << c.month << "/" << c.day;
    EXPECT_TRUE(form.im_panel_date.Visible()) << c.month << "/" << c.day;
    // Comparing the whole set also proves that the clock and alarm timers are off in date mode.
    EXPECT_EQ(RunningTimers(), Timers{"Timer_Date@500"}) << c.month << "/" << c.day;
  }
}

TEST_F(WatchTest, TheColonBlinksAtOneHertzInTimeAlarmAndDate) {
  for (int presses : {1, 3, 5}) {
    EnterByTime(presses);
    EXPECT_EQ(ColonPattern(), "||..||..") << "mode=" << form.unit.Gam_Mode;
  }
}

// A blink changes the colon and nothing else: the digits set again to what they show are not
// painted again.
TEST_F(WatchTest, ABlinkRepaintsOnlyTheColon) {
  // The three modes together take about six seconds, so the time stays at 10:30 and no digit has a
  // reason to change.
  env.clock.Set(2026, 6, 15, 10, 30, 10);
  for (int presses : {1, 3, 5}) {
    EnterByTime(presses);
    env.timers.Advance(1);
    // Discards the repaints of entering the mode and of its first tick, leaving the loop to see
    // one tick per 500 ms step.
    form.TakeDirty();
    for (int blink = 0; blink < 4; ++blink) {
      env.timers.Advance(500);
      EXPECT_EQ(form.TakeDirty(),
                (std::vector<forms::Rect>{form.ShownBounds(form.im_panel_time_colon)}))
          << "mode=" << form.unit.Gam_Mode << " blink " << blink;
    }
  }
}

TEST_F(WatchTest, TimeTwoSwapsOnlyTheIconAndKeepsTheClockRunning) {
  env.clock.Set(2026, 6, 15, 14, 7);
  EnterByTime(1);
  env.timers.Advance(700);  // ticks at 1 and 501: the colon is off again
  ASSERT_FALSE(form.im_panel_time_colon.Visible());
  // Pressed at 700 ms with no hold, so the advances below land exactly at 1000 and 1001 ms.
  Click(&Unit::inp_time_down, &Unit::inp_time_up, 0);
  EXPECT_EQ(form.unit.Gam_Mode, 2);
  EXPECT_TRUE(form.im_panel_time_2.Visible());
  EXPECT_FALSE(form.im_panel_time_1.Visible());
  EXPECT_EQ(DigitsShown(), " 207");
  EXPECT_TRUE(form.im_panel_time_pm.Visible());
  env.timers.Advance(300);  // a restarted clock would have ticked by now
  EXPECT_FALSE(form.im_panel_time_colon.Visible());
  env.timers.Advance(1);  // the tick due at 1001
  EXPECT_TRUE(form.im_panel_time_colon.Visible());
  EXPECT_EQ(RunningTimers(), Timers{"Timer_Clock@500"});
}

TEST_F(WatchTest, AlarmAndChronographReadingsStandStill) {
  // An evening time, so that "1200" with AM cannot be the current time shown by mistake.
  env.clock.Set(2026, 6, 15, 18, 45);
  EnterByTime(3);
  env.timers.Advance(10000);
  EXPECT_EQ(DigitsShown(), "1200");
  EXPECT_TRUE(form.im_panel_alarm.Visible());
  EXPECT_TRUE(form.im_panel_time_am.Visible());
  EXPECT_FALSE(form.im_panel_time_pm.Visible());
  EXPECT_EQ(RunningTimers(), Timers{"Timer_Alarm@500"});

  Click(&Unit::inp_time_down, &Unit::inp_time_up, 0);
  // The first pass checks before any time has gone by, so the reading must be right on entry as
  // well as later.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(DigitsShown(), "0000") << "after " << i << " s";
    EXPECT_TRUE(form.im_panel_time_colon.Visible()) << "after " << i << " s";
    EXPECT_TRUE(form.im_panel_chrono.Visible()) << "after " << i << " s";
    EXPECT_FALSE(form.im_panel_alarm.Visible()) << "after " << i << " s";
    env.timers.Advance(1000);
  }
  EXPECT_EQ(RunningTimers(), Timers{});
}

TEST_F(WatchTest, TheBellIsLitOnlyWithAllSegments) {
  SwitchOn();
  EXPECT_TRUE(form.im_panel_bell.Visible());
  env.clock.Set(2026, 6, 15, 0, 0);  // the alarm mode's 12:00 AM: nothing rings or lights
  for (int i = 0; i < 5; ++i) {
    Click(&Unit::inp_time_down, &Unit::inp_time_up, 0);
    // Looks at 0, 300, 600 and 900 ms in each mode, which covers both halves of a blink. All five
    // modes take 6 seconds, so the clock stays at 12:00 AM throughout.
    for (int step = 0; step < 4; ++step) {
      EXPECT_FALSE(form.im_panel_bell.Visible()) << "mode=" << form.unit.Gam_Mode;
      env.timers.Advance(300);
    }
  }
  // StartGame goes through SwitchOn, which lights the bell again, so this also checks that it goes
  // out on the way into a game.
  StartGame();
  env.timers.Advance(5000);
  EXPECT_FALSE(form.im_panel_bell.Visible()) << "mode=" << form.unit.Gam_Mode;
}

}  // namespace
}  // namespace morvik
