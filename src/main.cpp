// The program: start-up (startup/start_up.h) with the Qt front end's steps. The front end makes
// the application object, gives the desktop services and the timer driver, shows each of the
// five windows with a view of its own and runs the event loop.

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "gamepad/event_devices.h"
#include "qt/display_platform.h"
#include "qt/file_icon.h"
#include "qt/pad_input.h"
#include "qt/qt_desktop.h"
#include "qt/timer_driver.h"
#include "qt/view_group.h"
#include "startup/start_up.h"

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

// The window icon: looked up in the desktop's icon theme, which reads the theme's index files,
// with the program's own sizes beside it, read from the resources whenever a window takes them
// and kept decoded nowhere (qt/file_icon.h). The icons' folder holds nothing but the icon's
// sizes, so the files are taken without a name filter, which would bring in the regular
// expression library for this one look.
void SetWindowIcon() {
  QStringList files;
  for (QDirIterator it(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    files.append(it.next());
  }
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(MORVIK_APP_ID), qt::FileIcon(files)));
}

class QtFrontEnd : public startup::FrontEnd {
 public:
  QtFrontEnd(int& argc, char** argv) : argc_(argc), argv_(argv) {}

  sys::DesktopServices& StartToolkit(timing::TimerQueue& timers) override {
    app_.emplace(argc_, argv_);
    // On X11 this also keeps a key held down held, however busy the machine is.
    platform_.Connected();
    // Windows are hidden and shown all the time (the start window goes before the main window
    // comes on screen); only closing the main window or the Exit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Docks, task bars and Wayland compositors match the windows to the desktop entry by this
    // name. The application's display name stays unset: it would be added to every window
    // title.
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVIK_APP_ID));
    driver_.emplace(timers);
    desktop_.SetTimerDriver(&*driver_);
    return desktop_;
  }

  bool EndRequested() const override { return desktop_.EndRequested(); }

  void ShowWindows(morvik::Program& program) override {
    views_ = std::make_unique<qt::ViewGroup>(&*driver_);
    qt::FormView& main_view = views_->Add(program.Form1());
    main_view.main_window = true;
    views_->Add(program.AboutForm());
    views_->Add(program.KeysForm());
    views_->Add(program.ManualForm());
    qt::FormView& start_view = views_->Add(program.SplashForm());
    desktop_.SetMainWindow(&main_view);
    desktop_.before_modal = [this] { views_->SyncAll(); };
    driver_->after_run = [this] { views_->SyncAll(); };
    views_->SyncAll();
    // Gamepads work the unit's buttons as their keys do, and Start is Play in the start window.
    pad_devices_.emplace();
    pads_ = std::make_unique<qt::PadInput>(*pad_devices_, main_view, start_view,
                                           [&program](int n, bool down) {
                                             if (down) {
                                               program.Form1().PadButtonDown(n);
                                             } else {
                                               program.Form1().PadButtonUp(n);
                                             }
                                           });
    pads_->Start(gamepad::EventDevices::ExtraPaths());
    // The windows take the icon when it is set, once the first of them is up.
    QTimer::singleShot(kIconDelay_ms, &*app_, SetWindowIcon);
  }

  int RunEventLoop() override {
    const int exit_code = QApplication::exec();
    driver_->after_run = nullptr;
    desktop_.before_modal = nullptr;
    desktop_.SetMainWindow(nullptr);
    pads_.reset();
    views_.reset();
    return exit_code;
  }

 private:
  int& argc_;
  char** argv_;
  // Before the application is made: the platform is chosen, and on X11 the painting, before it
  // connects.
  qt::DisplayPlatform platform_;
  std::optional<QApplication> app_;
  qt::QtDesktop desktop_;
  std::optional<qt::TimerDriver> driver_;
  std::unique_ptr<qt::ViewGroup> views_;
  std::optional<gamepad::EventDevices> pad_devices_;
  std::unique_ptr<qt::PadInput> pads_;
};

}  // namespace

int main(int argc, char** argv) {
  startup::StartUp start_up(ExecutableFolder());
  QtFrontEnd front_end(argc, argv);
  return start_up.Run(front_end);
}
