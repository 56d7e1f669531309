/*
 * Takes wall time from Qt and timer time from the standard library's steady clock.
 */
#include "system/clock.h"

#include <QDateTime>
#include <chrono>

namespace sys {

timing::LocalDateTime SystemLocalClock::Now() const {
  // Read once, so date and time cannot straddle midnight.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

int64_t MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace sys
