#include "system/data_folders.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "system/paths.h"

namespace sys {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSubfolder = "morvik/";
// What makes the executable's folder a data folder of its own.
constexpr const char* kPortableMarks[] = {"Config.ini", "Graphics", "Sound"};

std::string AsFolder(std::string path) {
  if (!path.empty() && !path.ends_with('/')) path += '/';
  return path;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// A folder of the environment without "." and ".." steps or a final separator.
std::string Clean(const std::string& folder) {
  std::string clean = fs::path(folder).lexically_normal().string();
  while (clean.size() > 1 && clean.ends_with('/')) clean.pop_back();
  return clean;
}

// $XDG_DATA_HOME when it is an absolute folder, else ~/.local/share, as the desktop's base
// directories name it.
std::string XdgDataHome() {
  const std::string home = qgetenv("XDG_DATA_HOME").toStdString();
  if (home.starts_with('/')) return Clean(home);
  const std::string user = qgetenv("HOME").toStdString();
  return Clean((user.empty() ? std::string("/") : user) + "/.local/share");
}

// The absolute folders of $XDG_DATA_DIRS, each once, or /usr/local/share and /usr/share when it
// is unset or empty; the data home is already in the order before them.
std::vector<std::string> XdgDataDirs(const std::string& data_home) {
  const QByteArray listed = qgetenv("XDG_DATA_DIRS");
  std::vector<std::string> dirs;
  if (listed.isEmpty()) dirs = {"/usr/local/share", "/usr/share"};
  for (const QByteArray& entry : listed.split(':')) {
    if (!entry.startsWith('/')) continue;
    const std::string dir = Clean(entry.toStdString());
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  }
  std::erase(dirs, data_home);
  return dirs;
}

}  // namespace

std::vector<DataFolder> DataFolderOrder(const DataEnvironment& environment) {
  std::vector<DataFolder> order;
  if (!environment.data_dir.empty()) order.push_back({AsFolder(environment.data_dir), false});
  if (environment.program_dir_has_data && !environment.program_dir.empty()) {
    order.push_back({AsFolder(environment.program_dir), false});
  }
  if (!environment.data_home.empty()) {
    order.push_back({AsFolder(environment.data_home) + kSubfolder, false});
  }
  for (const std::string& dir : environment.data_dirs) {
    if (!dir.empty()) order.push_back({AsFolder(dir) + kSubfolder, true});
  }
  if (!environment.prefix_data_dir.empty()) {
    const DataFolder prefix{AsFolder(environment.prefix_data_dir), true};
    const auto same = [&](const DataFolder& folder) {
      return fs::path(folder.path).lexically_normal() == fs::path(prefix.path).lexically_normal();
    };
    if (std::none_of(order.begin(), order.end(), same)) order.push_back(prefix);
  }
  return order;
}

DataFolders::DataFolders(std::vector<DataFolder> folders, std::string user_folder)
    : folders_(std::move(folders)), user_folder_(AsFolder(std::move(user_folder))) {}

DataFolders DataFolders::Single(const std::string& folder) {
  return DataFolders({{AsFolder(folder), false}}, "");
}

DataFolders DataFolders::FromEnvironment(const std::string& program_dir) {
  return FromEnvironment(program_dir, MORVIK_BIN_TO_DATA);
}

DataFolders DataFolders::FromEnvironment(const std::string& program_dir,
                                         const std::string& to_data) {
  // Folders are taken from the environment as its bytes, never through text: a folder named in
  // bytes that are not UTF-8 would not survive the way there and back.
  DataEnvironment environment;
  if (const std::string dir = qgetenv("MORVIK_DATA_DIR").toStdString(); !dir.empty()) {
    std::error_code error;
    const fs::path absolute = fs::absolute(dir, error);
    environment.data_dir = Clean(error ? dir : absolute.string());
  }
  environment.program_dir = program_dir;
  // Not Config.ini alone: a portable folder that lost it must still find its sounds, so that
  // the user hears of the missing file once and the stored sound choice stays as it was.
  environment.program_dir_has_data =
      std::any_of(std::begin(kPortableMarks), std::end(kPortableMarks),
                  [&](const char* name) { return Exists(AsFolder(program_dir) + name); });
  environment.data_home = XdgDataHome();
  environment.data_dirs = XdgDataDirs(environment.data_home);
  // The build names where share/morvik lies from the installed program's folder.
  environment.prefix_data_dir =
      fs::path(AsFolder(program_dir) + to_data).lexically_normal().string();
  const std::string user =
      environment.data_home.empty() ? std::string() : AsFolder(environment.data_home) + kSubfolder;
  return DataFolders(DataFolderOrder(environment), user);
}

std::string DataFolders::Find(std::string_view name) const {
  std::string mapped(name);
  std::replace(mapped.begin(), mapped.end(), '\\', '/');
  if (folders_.empty() || mapped.starts_with('/')) return ResolvePath(mapped);
  for (const DataFolder& folder : folders_) {
    if (std::optional<std::string> path = ResolveExistingPath(folder.path + mapped)) return *path;
  }
  return ResolvePath(folders_.front().path + mapped);
}

EditTarget DataFolders::ForEditing(std::string_view name) const {
  const std::string found = Find(name);
  const auto in_installed = std::find_if(folders_.begin(), folders_.end(), [&](const auto& f) {
    return f.installed && found.starts_with(f.path);
  });
  if (in_installed == folders_.end() || !Exists(found)) return {found, ""};
  if (user_folder_.empty()) return {"", "No folder of your own to copy '" + found + "' to."};

  std::string relative(found.substr(in_installed->path.size()));
  const std::string copy = user_folder_ + relative;
  if (Exists(copy)) return {copy, ""};
  std::error_code error;
  fs::create_directories(fs::path(copy).parent_path(), error);
  if (!error) fs::copy_file(found, copy, error);
  if (error) return {"", "Could not copy '" + found + "' to '" + copy + "': " + error.message()};
  // The installed file may be read-only; the copy is the user's to change.
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                  error);
  return {copy, ""};
}

}  // namespace sys
