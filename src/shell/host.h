#pragma once
// What the windows are given from outside: the timer queue, the local clock, the random source,
// the desktop services, the folders the data files are found in, the worker pool their pictures
// are decoded on and, while the program starts, the pictures read ahead for their creation. The
// program makes one; tests make their own with a virtual clock, a recording desktop and a folder
// of their own.

#include <string>

#include "pictures/picture_batch.h"
#include "system/clock.h"
#include "system/data_folders.h"
#include "system/desktop.h"
#include "system/worker_pool.h"
#include "timing/random.h"
#include "timing/timer_queue.h"

namespace morvik {

struct Host {
  timing::TimerQueue& timers;
  timing::LocalClock& clock;
  timing::Random& random;
  sys::DesktopServices& desktop;
  sys::DataFolders data;  // where Config.ini and every file it names are looked up
  sys::WorkerPool& workers;
  // The pictures read ahead for the windows' creation; null once it is over, and in tests.
  pictures::PicturesReadAhead* read_ahead = nullptr;
};

}  // namespace morvik
