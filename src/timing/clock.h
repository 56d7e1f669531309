#pragma once
// The local date and time the watch reads. The watch keeps no time of its own: every tick asks
// the clock again. The system's clock is in system/clock.h; tests give one of their own.

namespace timing {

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

}  // namespace timing
