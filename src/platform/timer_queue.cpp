#include "platform/timer_queue.h"

#include <algorithm>

namespace platform {

Timer::Timer(TimerQueue& queue, std::string name) : queue_(queue), name_(std::move(name)) {
  queue_.Add(this);
}

Timer::~Timer() { queue_.Remove(this); }

void Timer::SetInterval(int interval_ms) {
  if (interval_ms == interval_ms_) return;
  interval_ms_ = interval_ms;
  if (enabled_) {
    deadline_ms_ = queue_.NowMs() + Period();
    queue_.Changed();
  }
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) deadline_ms_ = queue_.NowMs() + Period();
  queue_.Changed();
}

void TimerQueue::Add(Timer* timer) {
  timer->order_ = next_order_++;
  timers_.push_back(timer);
}

void TimerQueue::Remove(Timer* timer) { std::erase(timers_, timer); }

void TimerQueue::Changed() {
  if (on_schedule_changed) on_schedule_changed();
}

std::optional<int64_t> TimerQueue::NextDeadline() const {
  std::optional<int64_t> next;
  for (const Timer* t : timers_) {
    if (t->enabled_ && (!next || t->deadline_ms_ < *next)) next = t->deadline_ms_;
  }
  return next;
}

Timer* TimerQueue::EarliestDueBy(int64_t limit_ms) const {
  Timer* best = nullptr;
  for (Timer* t : timers_) {
    if (!t->enabled_ || t->deadline_ms_ > limit_ms) continue;
    if (!best || t->deadline_ms_ < best->deadline_ms_ ||
        (t->deadline_ms_ == best->deadline_ms_ && t->order_ < best->order_)) {
      best = t;
    }
  }
  return best;
}

void TimerQueue::Fire(Timer* timer) {
  // The next deadline is set before the handler runs, so that a handler that gives its timer a
  // new interval or stops it overrides it, as the rules above say.
  int64_t next = timer->deadline_ms_ + timer->Period();
  if (next <= now_ms_) next = now_ms_ + timer->Period();
  timer->deadline_ms_ = next;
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

}  // namespace platform
