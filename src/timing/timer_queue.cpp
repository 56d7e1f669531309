#include "timing/timer_queue.h"

#include <algorithm>

namespace timing {

Timer::Timer(TimerQueue& queue, std::string name) : queue_(queue), name_(std::move(name)) {
  queue_.Add(this);
}

Timer::~Timer() { queue_.Remove(this); }

void Timer::SetInterval(int interval_ms) {
  if (interval_ms == interval_ms_) return;
  interval_ms_ = interval_ms;
  if (paused_) {
    left_ms_ = Period();
    return;
  }
  if (enabled_) {
    deadline_ms_ = queue_.NowMs() + Period();
    queue_.Reorder(this);
    queue_.Changed();
  }
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (paused_) {
    left_ms_ = Period();
    return;
  }
  if (enabled_) {
    deadline_ms_ = queue_.NowMs() + Period();
    queue_.Arm(this);
  } else {
    queue_.Disarm(this);
  }
  queue_.Changed();
}

void Timer::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!enabled_) return;
  if (paused_) {
    left_ms_ = std::max<int64_t>(deadline_ms_ - queue_.NowMs(), 0);
    queue_.Disarm(this);
  } else {
    deadline_ms_ = queue_.NowMs() + left_ms_;
    queue_.Arm(this);
  }
  queue_.Changed();
}

void Timer::Restore(int interval_ms, bool enabled, int64_t deadline_ms) {
  const bool armed = enabled_ && !paused_;
  interval_ms_ = interval_ms;
  deadline_ms_ = deadline_ms;
  enabled_ = enabled;
  paused_ = false;
  left_ms_ = 0;
  if (armed && !enabled_) {
    queue_.Disarm(this);
  } else if (!armed && enabled_) {
    queue_.Arm(this);
  } else if (enabled_) {
    queue_.Reorder(this);
  }
  queue_.Changed();
}

bool TimerQueue::DueBefore(const Timer* a, const Timer* b) {
  return a->deadline_ms_ != b->deadline_ms_ ? a->deadline_ms_ < b->deadline_ms_
                                            : a->order_ < b->order_;
}

void TimerQueue::Add(Timer* timer) { timer->order_ = next_order_++; }

void TimerQueue::Remove(Timer* timer) {
  if (timer->enabled_ && !timer->paused_) Disarm(timer);
}

void TimerQueue::Arm(Timer* timer) {
  armed_.push_back(timer);
  Reorder(timer);
}

void TimerQueue::Disarm(Timer* timer) { std::erase(armed_, timer); }

// Moves a timer whose deadline has just changed to its place among the others. Only a handful
// of timers run at once, so stepping past its neighbours is cheaper than any search.
void TimerQueue::Reorder(Timer* timer) {
  size_t i = 0;
  while (armed_[i] != timer) ++i;  // an enabled timer is always armed; a firing one is first
  while (i > 0 && DueBefore(armed_[i], armed_[i - 1])) {
    std::swap(armed_[i], armed_[i - 1]);
    --i;
  }
  while (i + 1 < armed_.size() && DueBefore(armed_[i + 1], armed_[i])) {
    std::swap(armed_[i], armed_[i + 1]);
    ++i;
  }
}

void TimerQueue::Changed() {
  if (on_schedule_changed) on_schedule_changed();
}

std::optional<int64_t> TimerQueue::NextDeadline() const {
  if (armed_.empty()) return std::nullopt;
  return armed_.front()->deadline_ms_;
}

void TimerQueue::Fire(Timer* timer) {
  // The next deadline is set before the handler runs, so that a handler that gives its timer a
  // new interval or stops it overrides it, as the rules above say.
  int64_t next = timer->deadline_ms_ + timer->Period();
  if (next <= now_ms_) next = now_ms_ + timer->Period();
  timer->deadline_ms_ = next;
  Reorder(timer);
  if (timer->on_timer) timer->on_timer();
}

void TimerQueue::Advance(int64_t ms) {
  const int64_t target = now_ms_ + std::max<int64_t>(ms, 0);
  while (Timer* t = EarliestDueBy(target)) {
    now_ms_ = std::max(now_ms_, t->deadline_ms_);
    Fire(t);
  }
  now_ms_ = target;
}

void TimerQueue::RunUntil(int64_t now_ms) {
  now_ms_ = std::max(now_ms_, now_ms);
  // A fired timer's next deadline always lies after now, so each due timer ticks once here: a
  // late one is not made to catch up.
  while (Timer* t = EarliestDueBy(now_ms_)) Fire(t);
  Changed();
}

}  // namespace timing
