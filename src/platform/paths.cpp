#include "platform/paths.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The entry of `folder` whose name matches `name` without regard to case; when several do, the
// first by name, so the choice does not depend on the order the folder lists its entries.
std::optional<std::string> FindIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name)) matches.push_back(entry);
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  std::string mapped = path;
  std::replace(mapped.begin(), mapped.end(), '\\', '/');
  if (mapped.empty() || Exists(mapped)) return mapped;

  // Walk the components, keeping each one that exists as written and otherwise taking the
  // entry of the folder so far that matches it without regard to case.
  fs::path resolved = mapped.front() == '/' ? fs::path("/") : fs::path();
  size_t start = 0;
  while (start < mapped.size()) {
    size_t end = mapped.find('/', start);
    if (end == std::string::npos) end = mapped.size();
    const std::string component = mapped.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == "." || component == "..") {
      if (!component.empty()) resolved /= component;
      continue;
    }
    if (Exists(resolved / component)) {
      resolved /= component;
      continue;
    }
    const std::optional<std::string> match = FindIgnoringCase(resolved, component);
    if (!match) return mapped;
    resolved /= *match;
  }
  // A final separator names a folder; keep it, as callers join names behind folders.
  std::string result = resolved.string();
  if (mapped.back() == '/' && !result.ends_with('/')) result += '/';
  return result;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(ResolvePath(path), error);
}

}  // namespace platform
