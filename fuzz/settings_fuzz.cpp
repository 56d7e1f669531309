// The settings store over any stored file: the first byte chooses one of the ten values the
// program keeps, the next four an integer for it, and the rest is the file as it lay on disk.
// The value written reads back, and every other key of the file reads as it did before.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include "settings/settings_store.h"

namespace {

constexpr const char* kNames[] = {"FullscreenMode", "Key1",        "Key2",     "Key3",
                                  "Key4",           "Key5",        "HiScore1", "HiScore2",
                                  "SoundMode",      "SplashScreen"};

QTemporaryDir* root = nullptr;
uint64_t run = 0;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::map<QString, QVariant> AllValues() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Halvorne", "Morvik50");
  std::map<QString, QVariant> values;
  for (const QString& key : settings.allKeys()) values[key] = settings.value(key);
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // On a memory file system when there is one: every run writes the file.
  root = QDir("/dev/shm").exists() ? new QTemporaryDir("/dev/shm/morvik-fuzz-XXXXXX")
                                   : new QTemporaryDir();
  if (!root->isValid()) return 1;
  QDir().mkpath(root->path() + "/Halvorne");
  // The store finds its file below XDG_CONFIG_HOME, the library's own look-ups by its path.
  qputenv("XDG_CONFIG_HOME", root->path().toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root->path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const char* name = kNames[data[0] % 10];
  int32_t value;
  std::memcpy(&value, data + 1, sizeof value);
  // The settings library keeps the files it has read and tells a changed one by its size and
  // time; each run's file gets a time of its own, so that it is read afresh.
  QFile file(root->path() + "/Halvorne/Morvik50.conf");
  Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(reinterpret_cast<const char*>(data) + 5, static_cast<qint64>(size - 5));
  Require(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + run++),
                           QFileDevice::FileModificationTime));
  file.close();

  // A "/" in a key is the settings library's group separator, which the store's own names never
  // hold. Keys with one, among them the lines under a section header with no name ("[]", or a
  // "[" left open, which read as absent under keys that start with "/"), are rearranged by the
  // library at the next write ("[]" lines move into [General]; a test of the store shows that
  // none is lost). Such files are not compared here.
  std::map<QString, QVariant> before = AllValues();
  for (const auto& [key, value] : before) {
    if (key.contains('/')) return 0;
  }
  {
    morvik::SettingsStore store;
    store.WriteInteger(name, value);
    Require(store.LastWriteSucceeded());
  }
  morvik::SettingsStore reader;
  Require(reader.ReadInteger(name, value == 0 ? 1 : 0) == value);
  std::map<QString, QVariant> after = AllValues();
  before.erase(name);
  after.erase(name);
  Require(before == after);
  return 0;
}
