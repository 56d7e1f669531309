#include "system/paths.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace sys {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// Names in bytes that are not UTF-8 match only as they are: as text they would all read alike,
// each such byte as the same replacement character.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const QString text_a = QString::fromStdString(a), text_b = QString::fromStdString(b);
  if (text_a.toStdString() != a || text_b.toStdString() != b) return false;
  return text_a.compare(text_b, Qt::CaseInsensitive) == 0;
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

std::string Mapped(const std::string& path) {
  std::string mapped = path;
  std::replace(mapped.begin(), mapped.end(), '\\', '/');
  return mapped;
}

// The walk of ResolvePath for a mapped path that does not exist as written; `found` tells whether
// every component was matched on disk.
std::string ResolveComponents(const std::string& mapped, bool& found) {
  found = false;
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
  found = true;
  return result;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  const std::string mapped = Mapped(path);
  if (mapped.empty() || Exists(mapped)) return mapped;
  bool found = false;
  return ResolveComponents(mapped, found);
}

std::optional<std::string> ResolveExistingPath(const std::string& path) {
  const std::string mapped = Mapped(path);
  if (mapped.empty()) return std::nullopt;
  if (Exists(mapped)) return mapped;
  bool found = false;
  std::string resolved = ResolveComponents(mapped, found);
  // A walk that ends on "." or ".." has not looked at its last step.
  if (!found || !Exists(resolved)) return std::nullopt;
  return resolved;
}

bool FileExists(const std::string& path) {
  // One look at the path as written, which is where nearly every file lies.
  const std::string mapped = Mapped(path);
  std::error_code error;
  const fs::file_status status = fs::status(mapped, error);
  if (fs::exists(status)) return fs::is_regular_file(status);
  if (mapped.empty()) return false;
  bool found = false;
  const std::string resolved = ResolveComponents(mapped, found);
  return found && fs::is_regular_file(resolved, error);
}

}  // namespace sys
