#pragma once
// Where the program's data files are found: one list of folders, searched in order, the first
// folder that holds a name wins. Every file the program reads besides its settings store goes
// through it (Config.ini, Author.ini, the pictures Config.ini names, the manual pages, the
// sounds, the documents), so nothing depends on the current directory, which a launcher sets to
// anything. Names may be written the Windows way ("\" between names, any letter case).
//
// The order, from the environment: $MORVIK_DATA_DIR when set; the executable's folder when it
// holds Config.ini, Graphics/ or Sound/ (the portable layout, which keeps its other files when
// one of them is lost); $XDG_DATA_HOME/morvik (a user's own copy or skin);
// each $XDG_DATA_DIRS entry + /morvik (the installed share/morvik, never edited in place); last,
// the share/morvik of the prefix the executable was installed into, so that a program installed
// into a prefix the desktop does not list (/opt/morvik, ~/apps) still finds its own data.

#include <string>
#include <string_view>
#include <vector>

namespace sys {

struct DataFolder {
  std::string path;        // ends in "/"
  bool installed = false;  // a system folder the package owns: its files are never edited
  bool operator==(const DataFolder&) const = default;
};

// What the order is made from, so that it is a pure function of its inputs.
struct DataEnvironment {
  std::string data_dir;                // $MORVIK_DATA_DIR, empty when unset
  std::string program_dir;             // the executable's folder
  bool program_dir_has_data = false;   // whether Config.ini, Graphics/ or Sound/ lies there
  std::string data_home;               // $XDG_DATA_HOME (or its default ~/.local/share)
  std::vector<std::string> data_dirs;  // $XDG_DATA_DIRS (or its default)
  std::string prefix_data_dir;         // the installed share/morvik beside the executable's bin
};

// The folders in lookup order, each ending in "/"; empty entries are left out.
std::vector<DataFolder> DataFolderOrder(const DataEnvironment& environment);

// The file to open for editing a data file, or why there is none.
struct EditTarget {
  std::string path;
  std::string error;  // empty when `path` can be opened
};

class DataFolders {
 public:
  // No folders: names are taken as they are written (mapped and case-matched only).
  DataFolders() = default;
  // `user_folder` is where a copy for editing goes ($XDG_DATA_HOME/morvik); it may be empty.
  DataFolders(std::vector<DataFolder> folders, std::string user_folder);
  // One folder, as the portable layout and the tests have it.
  static DataFolders Single(const std::string& folder);
  // The order above, read from the environment, for an executable in `program_dir`.
  static DataFolders FromEnvironment(const std::string& program_dir);
  // The same for a program file that is installed elsewhere than bin/ (the libretro core in
  // lib/<multiarch>/libretro/): `to_data` leads from its folder to the installed share/morvik.
  static DataFolders FromEnvironment(const std::string& program_dir, const std::string& to_data);

  // The local path of `name` in the first folder that holds it (a file or a folder). A name found
  // nowhere comes back as it would lie in the first folder, so that a caller's existence check
  // fails and its message or placeholder follows as before. Absolute names are only resolved.
  std::string Find(std::string_view name) const;

  // The file to hand to an editor for `name`: the one Find gives, unless it lies in an installed
  // folder (which the package owns and a user cannot write); then a copy of it in the user
  // folder, made now unless one is already there (an existing copy is never overwritten). The
  // user folder comes before the installed ones, so the next lookup finds the copy.
  EditTarget ForEditing(std::string_view name) const;

  const std::vector<DataFolder>& Folders() const { return folders_; }
  const std::string& UserFolder() const { return user_folder_; }

 private:
  std::vector<DataFolder> folders_;
  std::string user_folder_;
};

}  // namespace sys
