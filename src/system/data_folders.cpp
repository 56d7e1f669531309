#include "system/data_folders.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "system/paths.h"

namespace platform {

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
  DataEnvironment environment;
  if (const QString dir = qEnvironmentVariable("MORVIK_DATA_DIR"); !dir.isEmpty()) {
    environment.data_dir = QFileInfo(dir).absoluteFilePath().toStdString();
  }
  environment.program_dir = program_dir;
  // Not Config.ini alone: a portable folder that lost it must still find its sounds, so that
  // the user hears of the missing file once and the stored sound choice stays as it was.
  environment.program_dir_has_data =
      std::any_of(std::begin(kPortableMarks), std::end(kPortableMarks),
                  [&](const char* name) { return Exists(AsFolder(program_dir) + name); });
  environment.data_home =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  // The standard locations start with the writable one, which is already in the order.
  for (const QString& dir :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    if (dir.toStdString() != environment.data_home)
      environment.data_dirs.push_back(dir.toStdString());
  }
  // The build names where share/morvik lies from the installed executable's folder.
  environment.prefix_data_dir =
      fs::path(AsFolder(program_dir) + MORVIK_BIN_TO_DATA).lexically_normal().string();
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

}  // namespace platform
