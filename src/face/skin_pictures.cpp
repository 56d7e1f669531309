/*
 * Turns the picture names in the ini file into paths on disk. Each lookup for the backdrop, the
 * logo or a control reads a folder and a name, then goes through Existing, which gives an empty
 * string for a picture that can't be read. All gathers these into fixed slots and InOrder flattens
 * them, dropping the empty ones. The object only refers to the ini file and data folders, so both
 * must outlive it.
 */
#include "face/skin_pictures.h"

#include "face/skin_values.h"
#include "system/paths.h"

namespace morvik::skin {

std::string SkinPictures::SkinDir() const {
  return FolderValue(ini_.ReadString("Common", "SkinDir", "Graphics\\Skin\\"));
}

std::string SkinPictures::Existing(const std::string& dir, const std::string& name) const {
  // Checked before joining, since an empty name would otherwise leave the path of the folder
  // itself.
  if (!NamesPicture(name)) return {};
  std::string path = PicturePath(data_, dir, name);
  return sys::FileExists(path) ? path : std::string();
}

std::string SkinPictures::BackdropDir() const {
  return FolderValue(ini_.ReadString("Fullscreen", "BackdropDir", "Graphics\\Backdrops\\"));
}

std::string SkinPictures::BackdropPath() const {
  return Existing(BackdropDir(), ini_.ReadString("Fullscreen", "BackdropFile", "nil"));
}

std::string SkinPictures::LogoPath() const {
  return Existing(BackdropDir(), ini_.ReadString("Fullscreen", "LogoFile", "nil"));
}

std::string SkinPictures::ControlPicturePath(int n) const {
  return Existing(SkinDir(), ini_.ReadString("Image" + std::to_string(n), "Filename", ""));
}

SkinPictures::Paths SkinPictures::All(bool full_screen) const {
  Paths paths;
  if (full_screen) {
    paths.backdrop = BackdropPath();
    paths.logo = LogoPath();
  }
  for (int n = 1; n <= 85; ++n) paths.controls[static_cast<size_t>(n)] = ControlPicturePath(n);
  return paths;
}

// Two sections naming the same file put its path in the list twice.
std::vector<std::string> SkinPictures::Paths::InOrder() const {
  std::vector<std::string> paths;
  for (const std::string& path : {backdrop, logo}) {
    if (!path.empty()) paths.push_back(path);
  }
  for (int n = 1; n <= 85; ++n) {
    if (const std::string& path = controls[static_cast<size_t>(n)]; !path.empty()) {
      paths.push_back(path);
    }
  }
  return paths;
}

std::vector<std::string> ManualPagePaths(const sys::IniFile& ini, const sys::DataFolders& data) {
  std::string dir = ini.ReadString("Manual", "ManualDir", "Graphics\\Manual\\");
  if (!dir.ends_with('\\')) dir += '\\';
  std::vector<std::string> paths;
  // Missing pages are kept, so page k stays at index k - 1; dropping one would shift those after
  // it.
  for (int k = 1; k <= 8; ++k) paths.push_back(data.Find(dir + std::to_string(k) + ".bmp"));
  return paths;
}

}  // namespace morvik::skin
