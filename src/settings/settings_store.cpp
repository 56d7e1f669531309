#include "settings/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "system/integer.h"

namespace morvik {

namespace {

// A program ended between making the store's lock file and writing its owner into it leaves the
// lock empty. The library cannot tell such a lock from a live writer's and waits half a minute
// for it on every write, the first of which comes at start-up. A writer fills its lock at once,
// so a lock still empty, and still the same file, a moment later was left behind: it goes. But a
// live writer holds its lock (flock) from right after making it, so one it has not yet filled, or
// that is held by a writer stopped in between, is still held and stays; the library removes a
// stale lock the same way, only while holding it itself.
void ClearAbandonedLock(const std::string& lock) {
  struct stat first {};
  if (stat(lock.c_str(), &first) != 0 || first.st_size != 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const int fd = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat again {};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &again) == 0 && again.st_size == 0 &&
      again.st_ino == first.st_ino && again.st_mtim.tv_sec == first.st_mtim.tv_sec &&
      again.st_mtim.tv_nsec == first.st_mtim.tv_nsec) {
    unlink(lock.c_str());
  }
  close(fd);
}

}  // namespace

SettingsStore::SettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, "Halvorne", "Morvik50") {
  ClearAbandonedLock(settings_.fileName().toStdString() + ".lock");
}

SettingsStore::SettingsStore(const std::string& file)
    : settings_(QString::fromStdString(file), QSettings::IniFormat) {
  ClearAbandonedLock(file + ".lock");
}

int SettingsStore::ReadInteger(const std::string& name, int default_value) const {
  // Another process (or the user) may have changed the file since the last read.
  settings_.sync();
  const QVariant value = settings_.value(QString::fromStdString(name));
  if (!value.isValid() || value.typeId() != QMetaType::QString) return default_value;
  return platform::ParseInteger(value.toString().toStdString()).value_or(default_value);
}

void SettingsStore::WriteInteger(const std::string& name, int value) {
  Write(name, QString::number(value));
}

void SettingsStore::WriteIntegers(const std::vector<std::pair<std::string, int>>& values) {
  for (const auto& [name, value] : values) {
    settings_.setValue(QString::fromStdString(name), QString::number(value));
  }
  Sync();
}

bool SettingsStore::ReadBool(const std::string& name, bool default_value) const {
  return ReadInteger(name, default_value ? 1 : 0) != 0;
}

void SettingsStore::WriteBool(const std::string& name, bool value) {
  Write(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::string SettingsStore::ReadText(const std::string& name,
                                    const std::string& default_value) const {
  settings_.sync();
  const QVariant value = settings_.value(QString::fromStdString(name));
  if (!value.isValid() || value.typeId() != QMetaType::QString) return default_value;
  return value.toString().toStdString();
}

void SettingsStore::WriteText(const std::string& name, const std::string& text) {
  Write(name, QString::fromStdString(text));
}

void SettingsStore::Write(const std::string& name, const QString& text) {
  settings_.setValue(QString::fromStdString(name), text);
  Sync();
}

void SettingsStore::Sync() {
  settings_.sync();
  // A format error is about the file as it was read (a hand-edited line the library cannot
  // parse); the write itself still reached the disk. Only an access error means it did not.
  last_write_ok_ = settings_.status() != QSettings::AccessError;
}

}  // namespace morvik
