#pragma once
// The settings store: one key of the current user ("Software\Halvorne\Morvik50"), every value a
// text. Integers are stored in decimal, booleans as "1" and "0"; a missing value, or one that is
// not a number, reads as the default of the read. Each write reaches the disk at once. On Linux
// the key is the file $XDG_CONFIG_HOME/Halvorne/Morvik50.conf; on Windows, that registry key.
// A store that cannot be written never stops the program, and keeps what was stored before.

#include <QSettings>
#include <string>
#include <utility>
#include <vector>

namespace morvik {

class SettingsStore {
 public:
  SettingsStore();
  // The same store in a file of the caller's choosing, in the same text form as the Linux file
  // (the libretro core keeps its high scores in the front end's save folder this way).
  explicit SettingsStore(const std::string& file);

  int ReadInteger(const std::string& name, int default_value) const;
  void WriteInteger(const std::string& name, int value);
  // Several integers in one write: the file is replaced once, holding all of them, so a program
  // ended at any moment leaves either every one of them stored or none.
  void WriteIntegers(const std::vector<std::pair<std::string, int>>& values);
  bool ReadBool(const std::string& name, bool default_value) const;
  void WriteBool(const std::string& name, bool value);
  // A value as stored; `default_value` when it is missing or not a text.
  std::string ReadText(const std::string& name, const std::string& default_value) const;
  void WriteText(const std::string& name, const std::string& text);

  // False after a write that did not reach the disk.
  bool LastWriteSucceeded() const { return last_write_ok_; }

 private:
  void Write(const std::string& name, const QString& text);
  void Sync();

  mutable QSettings settings_;
  bool last_write_ok_ = true;
};

}  // namespace morvik
