#include "startup/start_up.h"

#include "settings/settings_store.h"
#include "shell/host.h"
#include "startup/start_pictures.h"
#include "system/clock.h"
#include "system/data_folders.h"
#include "system/freed_memory.h"
#include "timing/random.h"

namespace startup {

namespace {

// Long enough for the start window to be painted and the window icon set (main.cpp) first.
constexpr int kHandBackDelay_ms = 300;

}  // namespace

StartUp::StartUp(std::string program_dir)
    : program_dir_(std::move(program_dir)), workers_(sys::WorkerPool::DefaultThreads()) {}

int StartUp::Run(FrontEnd& front_end) {
  // --- Before the toolkit. The pictures the windows' creation reads are found here and decoded
  // on the workers while the toolkit starts; creation takes each where it reaches it, so its
  // order and messages stay what they are.
  const sys::DataFolders data = sys::DataFolders::FromEnvironment(program_dir_);
  read_ahead_ = std::make_unique<PicturePrefetch>(workers_);
  // The main window's layout, as its creation will read it: the full-screen dressing is read
  // ahead only for a full-screen start.
  const bool full_screen = morvik::SettingsStore().ReadBool("FullscreenMode", true);
  StartPictures start_pictures(*read_ahead_, data, full_screen);

  // --- With the toolkit. The pictures that need it are read ahead too, then the windows are
  // made in their fixed order; the main window's creation may already ask the program to end,
  // and then none is shown.
  sys::DesktopServices& desktop = front_end.StartToolkit(timers_);
  start_pictures.WithToolkit();
  sys::SystemLocalClock clock;
  timing::Random random;
  morvik::Host host{timers_, clock, random, desktop, data, workers_, read_ahead_.get()};
  morvik::Program program(host);
  host.read_ahead = nullptr;
  const bool ending = front_end.EndRequested();
  if (!ending) front_end.ShowWindows(program);

  // --- Windows shown. Nothing takes from the read-ahead any more: what creation did not take
  // goes. Once the windows are painted, the memory that start-up's decodes freed goes back to
  // the system.
  read_ahead_.reset();
  hand_back_.on_timer = [this] {
    hand_back_.SetEnabled(false);
    // What the decodes of start-up freed.
    sys::HandBackFreedMemory();
  };
  hand_back_.SetInterval(kHandBackDelay_ms);
  hand_back_.SetEnabled(true);
  return ending ? 0 : front_end.RunEventLoop();
}

}  // namespace startup
