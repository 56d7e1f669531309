#pragma once
// Paths written the Windows way in skins and settings: "\" becomes "/", and where a path does not
// exist as written its components are matched without regard to case, so that skins made on
// Windows load unchanged.

#include <optional>
#include <string>

namespace sys {

// The local form of a path: separators mapped, and the case of each component taken from what
// exists on disk. A path that matches nothing comes back with only its separators mapped.
std::string ResolvePath(const std::string& path);

// The same, when something lies at the path; nothing otherwise.
std::optional<std::string> ResolveExistingPath(const std::string& path);

// True when a regular file lies at the (resolved) path.
bool FileExists(const std::string& path);

}  // namespace sys
