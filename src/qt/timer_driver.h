#pragma once
// Drives the timer queue from the Qt event loop with one precise single-shot timer, armed to
// the queue's next deadline whenever the schedule changes and after every run. With no timer
// enabled nothing is armed, so a waiting program gets no wake-up at all. While a modal message
// box is open the driver is paused, so that no tick runs inside the box's own event loop.

#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "timing/timer_queue.h"

namespace qt {

class TimerDriver {
 public:
  // `now_ms` gives the queue's time; by default the monotonic clock since the driver was made.
  explicit TimerDriver(timing::TimerQueue& queue, std::function<int64_t()> now_ms = {});
  ~TimerDriver();
  TimerDriver(const TimerDriver&) = delete;
  TimerDriver& operator=(const TimerDriver&) = delete;

  // Runs after each run of the queue (the program syncs its windows there).
  std::function<void()> after_run;

  // Brings the queue to now, running what is due, before an event reaches the windows.
  void CatchUp();

  // Pauses count: every Pause needs its Resume.
  void Pause();
  void Resume();
  bool Paused() const { return pause_depth_ > 0; }

  // The deadline the Qt timer is armed for, or nothing when it is stopped.
  std::optional<int64_t> ArmedDeadline() const;
  const QTimer& Timer() const { return timer_; }

 private:
  void Arm();
  void Run();

  timing::TimerQueue& queue_;
  std::function<int64_t()> now_ms_;
  QTimer timer_;
  std::optional<int64_t> armed_deadline_;
  int pause_depth_ = 0;
};

}  // namespace qt
