#pragma once
// What the windows are given from outside: the timer queue, the local clock, the random source,
// the desktop services and the folder of the executable. The program makes one; tests make
// their own with a virtual clock and a recording desktop.

#include <string>

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "platform/timer_queue.h"

namespace morvik {

struct Host {
  platform::TimerQueue& timers;
  platform::LocalClock& clock;
  platform::Random& random;
  platform::DesktopServices& desktop;
  std::string program_dir;  // the folder of the executable, ending in "/", where Config.ini lies
};

}  // namespace morvik
