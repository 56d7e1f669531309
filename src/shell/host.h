#pragma once
// What the windows are given from outside: the timer queue, the local clock, the random source,
// the desktop services and the folders the data files are found in. The program makes one; tests
// make their own with a virtual clock, a recording desktop and a folder of their own.

#include <string>

#include "platform/clock.h"
#include "platform/data_folders.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "platform/timer_queue.h"

namespace morvik {

struct Host {
  platform::TimerQueue& timers;
  platform::LocalClock& clock;
  platform::Random& random;
  platform::DesktopServices& desktop;
  platform::DataFolders data;  // where Config.ini and every file it names are looked up
};

}  // namespace morvik
