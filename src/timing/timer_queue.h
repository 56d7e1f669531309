#pragma once
// The interval timers of every window, on one clock. Enabling a stopped timer starts its period
// then; a different interval restarts the period then; the interval or enabled state a timer
// already has changes nothing; a handler that stops its own timer gets no further tick. Ticks are
// drift-free but never burst, and timers due together tick in the order they were created.
// A timer can be paused: it keeps what was left of its period and goes on from there when it is
// resumed, so a group of timers paused together keeps its rhythm.
// Single-threaded: the program drives it from the event loop, tests from a virtual clock.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace timing {

class TimerQueue;

class Timer {
 public:
  Timer(TimerQueue& queue, std::string name);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& Name() const { return name_; }
  int Interval() const { return interval_ms_; }
  bool Enabled() const { return enabled_; }
  void SetInterval(int interval_ms);
  void SetEnabled(bool enabled);
  // A paused timer ticks no more and keeps the time left to its next tick; resumed, it ticks once
  // that time has passed, then at its interval again. Enabled() and Interval() are unchanged by a
  // pause. Enabling it or giving it a new interval while it is paused starts its period afresh
  // at the resume; stopping it is kept too.
  bool Paused() const { return paused_; }
  void SetPaused(bool paused);
  // When an enabled timer ticks next, on the queue's clock.
  int64_t Deadline() const { return deadline_ms_; }
  // Puts the timer back as a saved state had it: its interval, whether it runs and when it is due
  // next, with no new period started and no handler run; a restored timer is not paused.
  void Restore(int interval_ms, bool enabled, int64_t deadline_ms);

  // The handler of the tick (OnTimer); runs on the queue's thread.
  std::function<void()> on_timer;

 private:
  friend class TimerQueue;
  // An interval below 1 ms ticks as soon as the event loop is free, like 1 ms.
  int Period() const { return interval_ms_ < 1 ? 1 : interval_ms_; }
  TimerQueue& queue_;
  std::string name_;
  int interval_ms_ = 1;
  bool enabled_ = false;
  bool paused_ = false;
  int64_t deadline_ms_ = 0;
  int64_t left_ms_ = 0;  // while paused and enabled: the time left to the next tick
  uint64_t order_ = 0;
};

class TimerQueue {
 public:
  TimerQueue() = default;
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  // The queue's own time in milliseconds: virtual in tests, the monotonic clock in the program.
  int64_t NowMs() const { return now_ms_; }

  // Runs exactly the ticks that the next `ms` milliseconds bring, at once (tests).
  void Advance(int64_t ms);

  // Moves time to `now_ms` (never backwards) and runs every tick that is due by then (program).
  void RunUntil(int64_t now_ms);

  // Sets the queue's time as a saved state had it, earlier or later; the state's timers are put
  // back with Timer::Restore.
  void RestoreNow(int64_t now_ms) { now_ms_ = now_ms; }

  // The earliest deadline of an enabled timer, or nothing when no timer runs.
  std::optional<int64_t> NextDeadline() const;

  // Called whenever a deadline may have moved, so the program can re-arm its wake-up.
  std::function<void()> on_schedule_changed;

 private:
  friend class Timer;
  void Add(Timer* timer);
  void Remove(Timer* timer);
  void Arm(Timer* timer);
  void Disarm(Timer* timer);
  void Reorder(Timer* timer);
  static bool DueBefore(const Timer* a, const Timer* b);
  void Changed();
  Timer* EarliestDueBy(int64_t limit_ms) const {
    return armed_.empty() || armed_.front()->deadline_ms_ > limit_ms ? nullptr : armed_.front();
  }
  void Fire(Timer* timer);

  // The enabled timers in the order they are due (deadline, then creation), so the next tick is
  // always the first: a game tick finds its timer without looking at the others.
  std::vector<Timer*> armed_;
  uint64_t next_order_ = 0;
  int64_t now_ms_ = 0;
};

}  // namespace timing
