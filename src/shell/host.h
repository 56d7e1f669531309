#pragma once
// What the windows are given from outside: the timer queue, the local clock, the random source,
// the desktop services and the folders the data files are found in. The program makes one; tests
// make their own with a virtual clock, a recording desktop and a folder of their own.

#include <string>

#include "system/clock.h"
#include "system/data_folders.h"
#include "system/desktop.h"
#include "system/random.h"
#include "system/timer_queue.h"

namespace morvik {

struct Host {
  platform::TimerQueue& timers;
  platform::LocalClock& clock;
  platform::Random& random;
  platform::DesktopServices& desktop;
  platform::DataFolders data;  // where Config.ini and every file it names are looked up
};

}  // namespace morvik
