// The program: one Qt application showing the five windows of the unit. The windows are made
// in their fixed order by morvik::Program (the main window first; its creation may already ask
// the program to end, when the skin configuration is missing), shown by one view each, and run
// by the event loop with the timer queue driven from it.

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <system_error>

#include <malloc.h>

#include "platform/clock.h"
#include "platform/data_folders.h"
#include "platform/picture_prefetch.h"
#include "platform/random.h"
#include "platform/timer_queue.h"
#include "qt/held_keys.h"
#include "qt/qt_desktop.h"
#include "qt/timer_driver.h"
#include "qt/view_group.h"
#include "qt/x11_painting.h"
#include "shell/host.h"
#include "shell/program.h"
#include "shell/start_pictures.h"

namespace {
// Long enough for the start window to be mapped and painted first.
constexpr int kIconDelay_ms = 200;

// The executable's folder, as the system tells it before the application object exists; empty
// when it cannot tell.
std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}
}  // namespace

int main(int argc, char** argv) {
  qt::X11PaintingChoice painting;
  // The pictures the windows' creation reads are decoded on threads of their own from here on:
  // most while the toolkit starts up, the others as soon as it is up. Creation takes each where
  // it reaches it, so its order and messages stay what they are.
  auto prefetch = std::make_unique<platform::PicturePrefetch>();
  morvik::StartPictures start_pictures(*prefetch, ExecutableFolder());
  QApplication app(argc, argv);
  painting.Connected();
  // Windows are hidden and shown all the time (the start window goes before the main window
  // comes on screen); only closing the main window or the Exit command ends the program.
  QApplication::setQuitOnLastWindowClosed(false);
  // Docks, task bars and Wayland compositors match the windows to the desktop entry by this
  // name. The application's display name stays unset: it would be added to every window title.
  QGuiApplication::setDesktopFileName(QStringLiteral(MORVIK_APP_ID));
  // The icon is looked up in the desktop's icon theme, which reads the theme's index files, and
  // its own sizes are decoded: that is done once the first window is up, not before it. The
  // windows take the icon when it is set.
  // The icons' folder holds nothing but the icon's sizes, so the files are taken without a name
  // filter, which would bring in the regular expression library for this one look.
  // Then the memory that the decodes of start-up freed on their threads is handed back to the
  // system: the heaps of threads that have ended keep it otherwise.
  QTimer::singleShot(kIconDelay_ms, &app, [] {
    QIcon icon;
    for (QDirIterator it(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
      icon.addFile(it.next());
    }
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(MORVIK_APP_ID), icon));
    malloc_trim(0);
  });
  // A key held down stays held, however busy the machine is.
  qt::HoldKeysWithoutReleasePairs();

  qt::QtDesktop desktop;
  platform::SystemLocalClock clock;
  platform::Random random;
  platform::TimerQueue timers;
  qt::TimerDriver driver(timers);
  desktop.SetTimerDriver(&driver);
  morvik::Host host{
      timers, clock, random, desktop,
      platform::DataFolders::FromEnvironment(QCoreApplication::applicationDirPath().toStdString())};
  start_pictures.WithToolkit();

  int exit_code = 0;
  {
    auto reading_ahead = std::make_unique<platform::PicturePrefetch::Use>(*prefetch);
    morvik::Program program(host);
    // Creation is over: nothing takes from the read-ahead any more.
    reading_ahead.reset();
    // The read-ahead's threads are over once the windows are on show, or at once when there are
    // none, with whatever they read that creation did not take.
    const auto finish_start_up = [&] { prefetch.reset(); };
    if (!desktop.EndRequested()) {
      qt::ViewGroup views(&driver);
      qt::FormView& main_view = views.Add(program.Form1());
      main_view.main_window = true;
      views.Add(program.AboutForm());
      views.Add(program.KeysForm());
      views.Add(program.ManualForm());
      views.Add(program.SplashForm());
      desktop.SetMainWindow(&main_view);
      desktop.before_modal = [&views] { views.SyncAll(); };
      driver.after_run = [&views] { views.SyncAll(); };
      views.SyncAll();
      finish_start_up();
      exit_code = QApplication::exec();
      driver.after_run = nullptr;
      desktop.before_modal = nullptr;
      desktop.SetMainWindow(nullptr);
    } else {
      finish_start_up();
    }
  }
  return exit_code;
}
