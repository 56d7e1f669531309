#pragma once
// The whole program started on the shipped data folder, as a user starts it, with chosen values
// in the settings store beforehand. Sound goes to SDL's dummy output. Closing the main window at
// the end releases the sound library, so every test starts from a closed one.

#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "audio/fsound.h"
#include "startup/program.h"
#include "support/sound_calls.h"
#include "support/test_env.h"

namespace morvik::test {

class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  ~ProgramFixture() override { Stop(); }

  using Stored = std::initializer_list<std::pair<const char*, const char*>>;

  // Starts the program from `dir` (the shipped data folder unless given), which is both the
  // executable's folder and the current directory.
  void Start(Stored stored = {}, std::string dir = "") {
    for (const auto& [name, text] : stored) env.Store(name, text);
    if (dir.empty()) dir = SourceDir() + "/data/";
    env.host.data = sys::DataFolders::Single(dir);
    QDir::setCurrent(QString::fromStdString(dir));
    test::ClearSoundCalls();
    program = std::make_unique<Program>(env.host);
  }

  // Closes the main window, as the user ending the program does, and drops the windows.
  void Stop() {
    if (program && program->Form1().Settings) program->Form1().Close();
    program.reset();
  }

  TForm1& Form1() { return program->Form1(); }
  TSplashForm& Splash() { return program->SplashForm(); }

  // A left click in the middle of a control of `form`.
  static void Click(forms::Form& form, const forms::Control& control) {
    const int x = control.Left() + control.Width() / 2;
    const int y = control.Top() + control.Height() / 2;
    form.MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
    form.MouseUp(forms::MouseButton::kLeft, 0, x, y);
  }

  TestEnv env;
  std::unique_ptr<Program> program;
};

}  // namespace morvik::test
