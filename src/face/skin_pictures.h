#pragma once
// Which picture files a load of Config.ini reads, in the order it reads them: the backdrop and
// the logo (full screen only), the 85 pictures of Image1 to Image85, the eight manual pages. A
// name that names no picture, or whose file is missing, reads nothing. The loaders take their
// paths from here, and so does the start of the program, which has them decoded while the
// toolkit starts up.

#include <array>
#include <string>
#include <vector>

#include "system/data_folders.h"
#include "system/ini_reader.h"

namespace morvik::skin {

class SkinPictures {
 public:
  SkinPictures(const sys::IniFile& ini, const sys::DataFolders& data) : ini_(ini), data_(data) {}

  std::string SkinDir() const;
  // Each path, or empty when the load reads nothing for it.
  std::string BackdropPath() const;
  std::string LogoPath() const;
  std::string ControlPicturePath(int n) const;

  // Each path of one load, found once.
  struct Paths {
    std::string backdrop, logo;            // empty unless full screen
    std::array<std::string, 86> controls;  // Image1 to Image85 at 1 to 85
    // Every path the load reads, in order.
    std::vector<std::string> InOrder() const;
  };
  Paths All(bool full_screen) const;
  // Every path a load reads, in order.
  std::vector<std::string> Read(bool full_screen) const { return All(full_screen).InOrder(); }

 private:
  std::string Existing(const std::string& dir, const std::string& name) const;
  std::string BackdropDir() const;

  const sys::IniFile& ini_;
  const sys::DataFolders& data_;
};

// The manual's page files, pages 1 to 8 at index 0 to 7, whether they exist or not.
std::vector<std::string> ManualPagePaths(const sys::IniFile& ini, const sys::DataFolders& data);

}  // namespace morvik::skin
