#pragma once
// The program's start, in its three phases, from the first line of main to the event loop:
// before the toolkit (the pictures of the windows' creation are found and decoded on the worker
// pool), with the toolkit (the rest of them, then the five windows made), and with the windows
// shown (what was read ahead and not taken goes, and the event loop runs). The toolkit's own
// steps are the front end's, which StartUp calls at their places.

#include <memory>
#include <string>

#include "startup/picture_prefetch.h"
#include "startup/program.h"
#include "system/desktop.h"
#include "system/worker_pool.h"
#include "timing/timer_queue.h"

namespace startup {

// What the toolkit's side does at start-up, called in this order.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Makes the application object and gives the desktop services, which drive `timers` from the
  // event loop and live as long as the front end.
  virtual sys::DesktopServices& StartToolkit(timing::TimerQueue& timers) = 0;
  // Whether the windows' creation asked the program to end (no skin configuration): nothing is
  // shown then.
  virtual bool EndRequested() const = 0;
  // Puts the windows of `program` on show.
  virtual void ShowWindows(morvik::Program& program) = 0;
  // Runs the event loop until the program ends and takes the windows off show; gives the
  // program's exit code.
  virtual int RunEventLoop() = 0;
};

class StartUp {
 public:
  // `program_dir` is the executable's folder, as the system tells it before the toolkit is up.
  explicit StartUp(std::string program_dir);

  // The whole start and run of the program, with `front_end` doing the toolkit's steps; gives
  // the exit code. The timer queue and the workers are this object's, for the program's whole
  // run: the front end, which drives the queue, is to be made after it.
  int Run(FrontEnd& front_end);

  // The pictures read ahead for the windows' creation: there from before the toolkit starts
  // until the windows are shown, none before and after.
  const PicturePrefetch* ReadAhead() const { return read_ahead_.get(); }

 private:
  std::string program_dir_;
  timing::TimerQueue timers_;
  // Once the first windows are painted, the memory start-up freed goes back to the system.
  timing::Timer hand_back_{timers_, "HandBackFreedMemory"};
  sys::WorkerPool workers_;
  std::unique_ptr<PicturePrefetch> read_ahead_;
};

}  // namespace startup
