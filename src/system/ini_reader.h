#pragma once
// Reads INI files by the Windows private-profile rules: section and key names match without
// regard to case, values are trimmed, lose matching quotes around them and are cut at 2047
// characters, the first section and the first key of a name win, other lines (comments
// included) are ignored. The bytes are Windows-1252 and come out as UTF-8 (a file that starts
// with the UTF-8 mark is read as UTF-8). The path is resolved as ResolvePath does. The file is
// read once, when it is opened; nothing is cached between opens. Only its first kMaxFileBytes
// are read: a skin's file holds a few kilobytes, and one of gigabytes (or a device) must not
// fill the memory.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sys {

class IniFile {
 public:
  static constexpr int64_t kMaxFileBytes = 4 << 20;

  // A missing or unreadable file, and anything at its place that is not a regular file (a
  // folder, a FIFO, a device), opens as one without sections: every key is absent.
  static IniFile Open(const std::string& path);
  // The text of a file already read, by the same rules; it counts as an existing file.
  static IniFile Parse(std::string_view bytes);

  bool Exists() const { return exists_; }
  // The value; `default_text` when the key is absent. A key present with an empty value gives "".
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_text) const;
  // The value by the integer rule (system/integer.h); the default when absent or not a number.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;

 private:
  bool exists_ = false;
  // Lower-case section -> lower-case key -> value.
  std::map<std::string, std::map<std::string, std::string>> sections_;
};

}  // namespace sys
