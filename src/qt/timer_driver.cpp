/*
 * Turns the queue's next deadline into a Qt timeout, and the timeout back into a queue run.
 * Schedule changes, pausing and resuming all go through Arm, which alone starts or stops the
 * timer; Run and CatchUp advance the queue by the same clock, and neither does while paused.
 */
#include "qt/timer_driver.h"

#include <algorithm>
#include <limits>

#include "system/clock.h"

namespace qt {

TimerDriver::TimerDriver(timing::TimerQueue& queue, std::function<int64_t()> now_ms)
    : queue_(queue), now_ms_(std::move(now_ms)) {
  if (!now_ms_) {
    // Time goes on from the queue's own: with the clock at 5000 and the queue at 200, start_ms is
    // 4800, so a reading at 5000 gives 200.
    const int64_t start_ms = sys::MonotonicMs() - queue_.NowMs();
    now_ms_ = [start_ms] { return sys::MonotonicMs() - start_ms; };
  }
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Run(); });
  queue_.on_schedule_changed = [this] { Arm(); };
  Arm();
}

TimerDriver::~TimerDriver() { queue_.on_schedule_changed = nullptr; }

void TimerDriver::CatchUp() {
  if (Paused()) return;
  queue_.RunUntil(now_ms_());
}

void TimerDriver::Pause() {
  ++pause_depth_;
  Arm();
}

void TimerDriver::Resume() {
  if (pause_depth_ > 0) --pause_depth_;
  Arm();
}

std::optional<int64_t> TimerDriver::ArmedDeadline() const {
  return timer_.isActive() ? armed_deadline_ : std::nullopt;
}

void TimerDriver::Arm() {
  const std::optional<int64_t> next = Paused() ? std::nullopt : queue_.NextDeadline();
  if (!next) {
    timer_.stop();
    armed_deadline_.reset();
    return;
  }
  // Re-arming to the deadline it already waits for costs a timer registration for nothing.
  if (timer_.isActive() && armed_deadline_ == next) return;
  armed_deadline_ = next;
  // An overdue deadline gives 0; one beyond int's range wakes early, and Run then arms again for
  // the rest.
  const int64_t delay_ms =
      std::clamp<int64_t>(*next - now_ms_(), 0, std::numeric_limits<int>::max());
  timer_.start(static_cast<int>(delay_ms));
}

void TimerDriver::Run() {
  armed_deadline_.reset();
  if (Paused()) return;
  // RunUntil reports the new schedule when it is done, which arms the next wake-up.
  queue_.RunUntil(now_ms_());
  if (after_run) after_run();
  Arm();
}

}  // namespace qt
