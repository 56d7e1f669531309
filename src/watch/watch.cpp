// The watch modes: what time 1, time 2, alarm, chronograph and date put on the panel when they
// are entered, and the 500 ms ticks that follow the local clock and blink the colon. The watch
// keeps no time of its own: every tick asks the clock.

#include "unit/unit.h"

namespace morvik {

namespace {
constexpr int kWatchTickMs = 500;
}

void Unit::EnterWatchMode() {
  switch (Gam_Mode) {
    case 1:
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      Vid_Show_Panel_Miss(0);
      Show(segment::kTime1, true);
      Timer_Clock.SetInterval(1);
      Timer_Clock.SetEnabled(true);
      break;
    case 2:
      // Only the indicator changes: the clock started in time 1 goes on without a break.
      Show(segment::kTime1, false);
      Show(segment::kTime2, true);
      break;
    case 3:
      // The alarm is fixed at 12:00 AM and never rings.
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      Show(segment::kAlarm, true);
      Vid_Show_Panel_Score(1200, true);
      Show(segment::kTimeAm, true);
      Timer_Alarm.SetInterval(1);
      Timer_Alarm.SetEnabled(true);
      break;
    case 4:
      // The chronograph stands still at 00:00.
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      Show(segment::kChrono, true);
      Show(segment::kTimeColon, true);
      for (int pos = 1; pos <= 4; ++pos) ShowDigit(pos, 0);
      break;
    case 5:
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      Show(segment::kDate, true);
      Timer_Date.SetInterval(1);
      Timer_Date.SetEnabled(true);
      break;
    default:
      break;
  }
}

void Unit::Timer_ClockTimer() {
  const timing::LocalDateTime now = clock_.Now();
  int h = now.hour;
  const bool pm = h > 11;
  if (pm) h -= 12;
  Show(segment::kTimeAm, !pm);
  Show(segment::kTimePm, pm);
  if (h == 0) h = 12;
  if (h > 9)
    ShowDigit(1, h / 10);
  else
    BlankDigit(1);
  ShowDigit(2, h % 10);
  ShowDigit(3, now.minute / 10);
  ShowDigit(4, now.minute % 10);
  Show(segment::kTimeColon, !Lit(segment::kTimeColon));
  Timer_Clock.SetInterval(kWatchTickMs);
}

void Unit::Timer_AlarmTimer() {
  Show(segment::kTimeColon, !Lit(segment::kTimeColon));
  Timer_Alarm.SetInterval(kWatchTickMs);
}

void Unit::Timer_DateTimer() {
  const timing::LocalDateTime now = clock_.Now();
  if (now.month > 9)
    ShowDigit(1, now.month / 10);
  else
    BlankDigit(1);
  ShowDigit(2, now.month % 10);
  if (now.day > 9)
    ShowDigit(3, now.day / 10);
  else
    BlankDigit(3);
  ShowDigit(4, now.day % 10);
  Show(segment::kTimeColon, !Lit(segment::kTimeColon));
  Timer_Date.SetInterval(kWatchTickMs);
}

}  // namespace morvik
