#pragma once
// The settings store: one key of the current user ("Software\Halvorne\Morvik50"), every value a
// text. Integers are stored in decimal, booleans as "1" and "0"; a missing value, or one that is
// not a number, reads as the default of the read. Each write reaches the disk at once; a write
// of the value the store already holds leaves the file as it is. The key
// is the file $XDG_CONFIG_HOME/Halvorne/Morvik50.conf (~/.config when the variable is unset).
// A store that cannot be written never stops the program, and keeps what was stored before. A
// folder, FIFO or device at the file's place, or a file far larger than a store, is not read:
// every value reads as its default, and nothing is written over it.

#include <QSettings>
#include <memory>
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
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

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

  // True when the last write found the store's lock taken by another writer and had to wait
  // for it (an empty lock that no writer holds is taken over instead).
  bool LastWriteWaitedForLock() const { return last_write_waited_; }

 private:
  void Write(const std::vector<std::pair<std::string, QString>>& values);
  // The library's view of the file, read again; null while the file cannot be opened at once.
  QSettings* Synced() const;
  QVariant Value(const std::string& name) const;

  std::string path_;
  mutable std::unique_ptr<QSettings> settings_;
  bool last_write_ok_ = true;
  bool last_write_waited_ = false;
};

}  // namespace morvik
