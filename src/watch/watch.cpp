// The watch modes: what time 1, time 2, alarm, chronograph and date put on the panel when they
// are entered, and the 500 ms ticks that follow the local clock and blink the colon. The watch
// keeps no time of its own: every tick asks the clock.

#include "shell/tform1.h"

namespace morvik {

namespace {
constexpr int kWatchTickMs = 500;
}

void TForm1::EnterWatchMode() {
  switch (Gam_Mode) {
    case 1:
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      Vid_Show_Panel_Miss(0);
      im_panel_time_1.SetVisible(true);
      Timer_Clock.SetInterval(1);
      Timer_Clock.SetEnabled(true);
      break;
    case 2:
      // Only the indicator changes: the clock started in time 1 goes on without a break.
      im_panel_time_1.SetVisible(false);
      im_panel_time_2.SetVisible(true);
      break;
    case 3:
      // The alarm is fixed at 12:00 AM and never rings.
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      im_panel_alarm.SetVisible(true);
      Vid_Show_Panel_Score(1200, true);
      im_panel_time_am.SetVisible(true);
      Timer_Alarm.SetInterval(1);
      Timer_Alarm.SetEnabled(true);
      break;
    case 4:
      // The chronograph stands still at 00:00.
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      im_panel_chrono.SetVisible(true);
      im_panel_time_colon.SetVisible(true);
      for (int pos = 1; pos <= 4; ++pos) ShowDigit(pos, 0);
      break;
    case 5:
      Gam_Stop_All_Timers();
      Vid_Show_All(false);
      im_panel_date.SetVisible(true);
      Timer_Date.SetInterval(1);
      Timer_Date.SetEnabled(true);
      break;
    default:
      break;
  }
}

void TForm1::Timer_ClockTimer() {
  const platform::LocalDateTime now = host.clock.Now();
  int h = now.hour;
  const bool pm = h > 11;
  if (pm) h -= 12;
  im_panel_time_am.SetVisible(!pm);
  im_panel_time_pm.SetVisible(pm);
  if (h == 0) h = 12;
  if (h > 9)
    ShowDigit(1, h / 10);
  else
    BlankDigit(1);
  ShowDigit(2, h % 10);
  ShowDigit(3, now.minute / 10);
  ShowDigit(4, now.minute % 10);
  im_panel_time_colon.SetVisible(!im_panel_time_colon.Visible());
  Timer_Clock.SetInterval(kWatchTickMs);
}

void TForm1::Timer_AlarmTimer() {
  im_panel_time_colon.SetVisible(!im_panel_time_colon.Visible());
  Timer_Alarm.SetInterval(kWatchTickMs);
}

void TForm1::Timer_DateTimer() {
  const platform::LocalDateTime now = host.clock.Now();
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
  im_panel_time_colon.SetVisible(!im_panel_time_colon.Visible());
  Timer_Date.SetInterval(kWatchTickMs);
}

}  // namespace morvik
