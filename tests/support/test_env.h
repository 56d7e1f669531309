#pragma once
// What a test needs to run the windows without a display: a virtual-time timer queue, a local
// clock that follows it, a seeded random source, a recording desktop, a settings store in a
// temporary folder and a temporary program folder.

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "shell/host.h"
#include "support/recording_desktop.h"
#include "system/clock.h"
#include "system/desktop.h"
#include "timing/random.h"
#include "timing/timer_queue.h"

namespace morvik::test {

// Local time that starts at a set moment and runs with the timer queue's virtual time.
class QueueClock : public timing::LocalClock {
 public:
  explicit QueueClock(const timing::TimerQueue& queue) : queue_(queue) {}
  // Sets the local time as it is now on the queue.
  void Set(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0);
  timing::LocalDateTime Now() const override;

 private:
  const timing::TimerQueue& queue_;
  int64_t base_ms_ = 0;  // milliseconds since 2000-01-01 00:00 at queue time base_queue_ms_
  int64_t base_queue_ms_ = 0;
};

class TestEnv {
 public:
  TestEnv();
  ~TestEnv();

  timing::TimerQueue timers;
  QueueClock clock{timers};
  timing::Random random{12345};
  RecordingDesktop desktop;
  sys::WorkerPool workers{2};
  Host host{timers, clock, random, desktop, {}, workers};

  // The folder the settings file lives in, and the file itself.
  std::string SettingsDir() const;
  std::string SettingsFile() const;
  // The raw text of a stored value as it lies on disk, or "<missing>".
  std::string StoredText(const std::string& name) const;
  // Writes a value the way a user editing the store would.
  void Store(const std::string& name, const std::string& text);
  // The program folder (the first data folder, where Config.ini is looked for), ending in "/".
  std::string ProgramDir() const { return host.data.Folders().front().path; }

 private:
  QTemporaryDir settings_dir_;
  QTemporaryDir program_dir_;
};

// The folder of the project's sources (for shipped data and golden frames).
std::string SourceDir();

}  // namespace morvik::test
