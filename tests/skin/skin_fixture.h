#pragma once
// A main window in a temporary program folder that is also the current directory, on a
// 1024 x 768 screen, with helpers that write the skin's Config.ini and its pictures there.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "shell/tform1.h"
#include "support/test_env.h"

namespace morvik::test {

class SkinFixture : public ::testing::Test {
 protected:
  SkinFixture() : old_dir_(std::filesystem::current_path()) {
    env.desktop.screen = {1024, 768};
    std::filesystem::current_path(env.ProgramDir());
  }
  ~SkinFixture() override { std::filesystem::current_path(old_dir_); }

  void WriteConfig(const std::string& text) const { WriteFile("Config.ini", text); }

  // A file below the program folder; `relative` uses "/" and may name sub-folders.
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  // A picture of one colour, saved in the format its extension names.
  void SavePicture(const std::string& relative, int width_px, int height_px, QRgb colour) const;

  // Runs a load in the given layout.
  void Load(bool full_screen) {
    form.Vid_Fullscreen = full_screen;
    form.Gfx_Load_Skin();
  }

  TestEnv env;
  TForm1 form{env.host};

 private:
  std::filesystem::path old_dir_;
};

}  // namespace morvik::test
