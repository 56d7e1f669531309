// Placeholder definitions until these readers are built; each is replaced by the real one.

#include "platform/ini_reader.h"
#include "platform/paths.h"
#include "platform/picture_reader.h"

namespace platform {

IniFile IniFile::Open(const std::string&) { return {}; }
std::string IniFile::ReadString(std::string_view, std::string_view, std::string_view d) const {
  return std::string(d);
}
int32_t IniFile::ReadInteger(std::string_view, std::string_view, int32_t d) const { return d; }
std::string ResolvePath(const std::string& path) { return path; }
bool FileExists(const std::string&) { return false; }
PictureResult ReadPicture(const std::string&) { return {{}, "not built"}; }

}  // namespace platform
