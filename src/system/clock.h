#pragma once
// The system's local time for the watch, and the monotonic time the timer queue runs on.

#include <cstdint>

#include "timing/clock.h"

namespace sys {

// The system's local time.
class SystemLocalClock : public timing::LocalClock {
 public:
  timing::LocalDateTime Now() const override;
};

// Milliseconds of a steady clock, for driving the timer queue in the program.
int64_t MonotonicMs();

}  // namespace sys
