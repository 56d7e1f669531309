#include "settings/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <chrono>
#include <thread>

#include "system/integer.h"

namespace morvik {

namespace {

// A store holds a dozen short values; a file far larger than that at its place is not one.
constexpr int64_t kMaxStoreBytes = 1 << 20;

std::string StorePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
         "/Halvorne/Morvik50.conf";
}

// Whether the library may open the file at `path`: nothing there (it makes the file), or a
// regular file of at most `max_bytes`. The library opens a file waiting for it, so a FIFO at its
// place would hold the program until a writer came and a device (/dev/zero) would be read until
// the memory ran out; a folder cannot be read or replaced.
bool Openable(const std::string& path, int64_t max_bytes) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return true;
  return S_ISREG(info.st_mode) && info.st_size <= max_bytes;
}

// A program ended between making the store's lock file and writing its owner into it leaves the
// lock empty. The library cannot tell such a lock from a live writer's and waits half a minute
// for it on every write. A writer fills its lock at once, so a lock still empty, and still the
// same file, a moment later was left behind: it goes. But a live writer holds its lock (flock)
// from right after making it, so one it has not yet filled, or that is held by a writer stopped
// in between, is still held and stays; the library removes a stale lock the same way, only while
// holding it itself. This runs before every write, since the writer that held an empty lock a
// moment ago may have ended since. True when a lock is still there for the write to wait on.
bool ClearAbandonedLock(const std::string& lock) {
  struct stat first {};
  if (stat(lock.c_str(), &first) != 0) return false;
  if (!S_ISREG(first.st_mode) || first.st_size != 0) return true;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const int fd = open(lock.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return access(lock.c_str(), F_OK) == 0;
  struct stat again {};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &again) == 0 && S_ISREG(again.st_mode) &&
      again.st_size == 0 && again.st_ino == first.st_ino &&
      again.st_mtim.tv_sec == first.st_mtim.tv_sec &&
      again.st_mtim.tv_nsec == first.st_mtim.tv_nsec) {
    unlink(lock.c_str());
  }
  close(fd);
  return access(lock.c_str(), F_OK) == 0;
}

}  // namespace

SettingsStore::SettingsStore() : SettingsStore(StorePath()) {}

SettingsStore::SettingsStore(const std::string& file) : path_(file) {
  // The first write of a start comes at once; a lock left behind goes before it.
  if (Openable(path_ + ".lock", kMaxStoreBytes)) ClearAbandonedLock(path_ + ".lock");
  Synced();
}

SettingsStore::~SettingsStore() = default;

QSettings* SettingsStore::Synced() const {
  if (!Openable(path_, kMaxStoreBytes)) return nullptr;
  if (!settings_) {
    // Made from the file's name, the library reads that file alone (and at once).
    settings_ = std::make_unique<QSettings>(QString::fromStdString(path_), QSettings::NativeFormat);
  } else {
    // Another process (or the user) may have changed the file since the last read.
    settings_->sync();
  }
  return settings_.get();
}

QVariant SettingsStore::Value(const std::string& name) const {
  QSettings* settings = Synced();
  return settings ? settings->value(QString::fromStdString(name)) : QVariant();
}

int SettingsStore::ReadInteger(const std::string& name, int default_value) const {
  const QVariant value = Value(name);
  if (!value.isValid() || value.typeId() != QMetaType::QString) return default_value;
  return sys::ParseInteger(value.toString().toStdString()).value_or(default_value);
}

void SettingsStore::WriteInteger(const std::string& name, int value) {
  Write({{name, QString::number(value)}});
}

void SettingsStore::WriteIntegers(const std::vector<std::pair<std::string, int>>& values) {
  std::vector<std::pair<std::string, QString>> texts;
  for (const auto& [name, value] : values) texts.emplace_back(name, QString::number(value));
  Write(texts);
}

bool SettingsStore::ReadBool(const std::string& name, bool default_value) const {
  return ReadInteger(name, default_value ? 1 : 0) != 0;
}

void SettingsStore::WriteBool(const std::string& name, bool value) {
  Write({{name, value ? QStringLiteral("1") : QStringLiteral("0")}});
}

std::string SettingsStore::ReadText(const std::string& name,
                                    const std::string& default_value) const {
  const QVariant value = Value(name);
  if (!value.isValid() || value.typeId() != QMetaType::QString) return default_value;
  return value.toString().toStdString();
}

void SettingsStore::WriteText(const std::string& name, const std::string& text) {
  Write({{name, QString::fromStdString(text)}});
}

void SettingsStore::Write(const std::vector<std::pair<std::string, QString>>& values) {
  const std::string lock = path_ + ".lock";
  // Neither the store nor its lock is opened by the library unless it can be opened at once:
  // the values are then not stored, and the file at the store's place is kept as it is.
  QSettings* settings = Openable(lock, kMaxStoreBytes) ? Synced() : nullptr;
  if (!settings) {
    last_write_ok_ = false;
    return;
  }
  // A value the file already holds is not written again, so a start with nothing new leaves the
  // file, and the disk, alone.
  bool changed = false;
  for (const auto& [name, text] : values) {
    const QVariant held = settings->value(QString::fromStdString(name));
    changed |= !held.isValid() || held.typeId() != QMetaType::QString || held.toString() != text;
  }
  if (!changed) {
    last_write_ok_ = true;
    return;
  }
  last_write_waited_ = ClearAbandonedLock(lock);
  for (const auto& [name, text] : values) settings->setValue(QString::fromStdString(name), text);
  settings->sync();
  // A format error is about the file as it was read (a hand-edited line the library cannot
  // parse); the write itself still reached the disk. Only an access error means it did not.
  last_write_ok_ = settings->status() != QSettings::AccessError;
}

}  // namespace morvik
