#pragma once
// The local date and time the watch reads, and the monotonic time the timer queue runs on.
// The watch keeps no time of its own: every tick asks the clock again.

#include <cstdint>

namespace platform {

struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;   // 0-23
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The system's local time.
class SystemLocalClock : public LocalClock {
 public:
  LocalDateTime Now() const override;
};

// Milliseconds of a steady clock, for driving the timer queue in the program.
int64_t MonotonicMs();

}  // namespace platform
