#pragma once
// The default skin as files: the names of its pictures, the text of its Config.ini, a small
// reader for that text, the check of the committed files and the previews that put them
// together as the window would. `root` is the top of the repository; the skin lies in data/.

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace skin_art {

inline constexpr char kSkinDir[] = "data/Graphics/Skin/";
inline constexpr char kBackdropDir[] = "data/Graphics/Backdrops/";
inline constexpr char kBackdropFile[] = "desk.jpg";
inline constexpr char kLogoFile[] = "emblem.emf";
inline constexpr char kConfigFile[] = "data/Config.ini";

// The picture file of skin section `image_no`, or "nil" for a section with no picture.
std::string PictureFileName(int image_no);

// The scales every picture is drawn at (four times for a zoom of 400 % on a high-density screen
// and the like), and the file of a picture at a scale: the name itself at 1, "name@2x.png"
// beside "name.png" at 2.
inline constexpr int kArtScales[] = {1, 2, 3, 4};
std::string ScaledFileName(const std::string& name, int scale);

// The whole Config.ini, with Windows line ends.
std::string ConfigIniText();

// Sections by name as written, keys folded to lower case, values trimmed; the section names
// in file order. Lines starting with ';' are comments.
struct IniText {
  std::vector<std::string> section_order;
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::string Value(const std::string& section, const std::string& key) const;
};
IniText ParseIni(const std::string& text);

// The file `name` in `folder` (a Config.ini folder value, written with '\\') below data/.
QString DataPath(const QString& root, const std::string& folder, const std::string& name);

// Prints every rule the committed skin breaks; returns how many it broke.
int CheckSkin(const QString& root);

// Writes the previews (all segments lit; a moment of play; the full-screen layout, halved)
// into `out_dir`, each also at double size for a close look. False when a file is missing.
bool WritePreviews(const QString& root, const QString& out_dir);

}  // namespace skin_art
