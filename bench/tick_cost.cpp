// What one game tick costs in instructions, run under callgrind by bench/callgrind.sh: the
// unit in a running Game A with sound on SDL's disk driver, its timer queue advanced one tick
// interval at a time. "game" collects the ticks themselves (timer queue, game rules, display,
// sound call); "paint" collects what the window does after each tick (the dirty rectangles
// painted, the see-through mask, the repaint of the offscreen window). The hero is kept off the
// path so that every tick is a plain game tick, never a miss. A zoom (a percent step) shows the
// unit at that size on a 3840 x 2160 screen, where every step fits; "Fit" shows it as large as
// that screen holds, and "Fit:WxH" as large as a screen of that size holds.
// "watch" collects everything a 500 ms tick of time mode does, the colon's blink painted
// included: two of them are its second.
// With "full" after the zoom the unit is shown full screen on that screen, at that zoom.
// Usage: tick_cost game|paint|watch [ticks] [zoom|Fit|Fit:WxH] [full]

#include <unistd.h>
#include <valgrind/callgrind.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qt/view/form_view.h"
#include "shell/tform1.h"
#include "support/test_env.h"

int main(int argc, char** argv) {
  const bool paint = argc > 1 && std::strcmp(argv[1], "paint") == 0;
  const bool watch = argc > 1 && std::strcmp(argv[1], "watch") == 0;
  const int ticks = argc > 2 ? std::atoi(argv[2]) : 200;
  std::string zoom = argc > 3 ? argv[3] : "100";
  int screen_width = 3840, screen_height = 2160;
  if (zoom.rfind("Fit:", 0) == 0) {
    if (std::sscanf(zoom.c_str() + 4, "%dx%d", &screen_width, &screen_height) != 2) return 2;
    zoom = "Fit";
  }
  const bool full_screen = argc > 4 && std::strcmp(argv[4], "full") == 0;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  QApplication app(argc, argv);

  morvik::test::TestEnv env;
  env.host.data = sys::DataFolders::Single(std::string(MORVIK_DATA_DIR) + "/");
  if (chdir(MORVIK_DATA_DIR) != 0) return 1;
  // Windowed, the see-through mask is on; full screen, the unit is a zoomed layer of the screen.
  env.Store("FullscreenMode", full_screen ? "1" : "0");
  env.Store("Zoom", zoom);
  env.desktop.screen = {screen_width, screen_height};
  morvik::TForm1 form(env.host);
  form.FormCreate();
  const double unit_zoom = full_screen ? form.InnerZoom() : form.Scale();
  if (zoom != "Fit" && std::lround(unit_zoom * 100) != std::atoi(zoom.c_str())) return 2;
  form.snd.Snd_Init("Microsoft DirectSound", *form.Settings);
  form.SetLeft(0);
  form.SetTop(0);
  qt::FormView view(form);
  view.main_window = true;  // shown at its zoom, however small the offscreen screen
  view.Sync();
  if (view.Zoom() != form.Scale()) return 3;
  QApplication::processEvents();

  form.unit.Gam_Mode = 0;
  form.unit.Gam_Set_Mode();
  form.unit.inp_time_down();
  form.unit.inp_time_up();
  if (watch) {
    env.timers.Advance(1);
    view.Sync();
    QApplication::processEvents();
    if (form.unit.Gam_Mode != 1) return 1;
    for (int i = 0; i < ticks; ++i) {
      CALLGRIND_TOGGLE_COLLECT;
      env.timers.Advance(500);
      view.Sync();
      QApplication::processEvents();
      CALLGRIND_TOGGLE_COLLECT;
    }
    form.snd.Snd_Close();
    return 0;
  }
  form.unit.inp_game_a_down();
  env.timers.Advance(50);
  form.unit.inp_game_a_up();
  env.timers.Advance(3450);
  view.Sync();
  QApplication::processEvents();
  if (form.unit.Gam_Mode != 8) return 1;

  for (int i = 0; i < ticks; ++i) {
    form.unit.Gam_Wait_Count = 0;  // the hero never comes by himself
    const int interval_ms = form.unit.Timer_Game.Interval();
    if (!paint) CALLGRIND_TOGGLE_COLLECT;
    env.timers.Advance(interval_ms);
    if (!paint) CALLGRIND_TOGGLE_COLLECT;
    if (paint) CALLGRIND_TOGGLE_COLLECT;
    view.Sync();
    QApplication::processEvents();
    if (paint) CALLGRIND_TOGGLE_COLLECT;
  }
  if (form.unit.Gam_Mode != 8) return 1;
  form.snd.Snd_Close();
  return 0;
}
