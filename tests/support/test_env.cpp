/*
 * Gives tests a clock, settings and program folder that do not depend on the machine. The clock
 * adds the queue's elapsed virtual time to a chosen moment, so it moves only as the queue does.
 * Settings are redirected to a temporary folder in the constructor, before a test can use the
 * host.
 */
#include "support/test_env.h"

#include <QDate>
#include <QDateTime>
#include <QSettings>
#include <cstdlib>

namespace morvik::test {

namespace {
const QDateTime kEpoch(QDate(2000, 1, 1), QTime(0, 0));
}

void QueueClock::Set(int year, int month, int day, int hour, int minute, int second, int ms) {
  const QDateTime t(QDate(year, month, day), QTime(hour, minute, second, ms));
  base_ms_ = kEpoch.msecsTo(t);
  // Both bases are taken together; changing one alone would shift the time Now reports.
  base_queue_ms_ = queue_.NowMs();
}

timing::LocalDateTime QueueClock::Now() const {
  // Set to 10:30 at queue time 5000, the clock reads 10:31 at queue time 65000.
  const QDateTime t = kEpoch.addMSecs(base_ms_ + queue_.NowMs() - base_queue_ms_);
  const QDate d = t.date();
  const QTime tm = t.time();
  return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(), tm.msec()};
}

TestEnv::TestEnv() {
  clock.Set(2026, 12, 22, 10, 30);
  // The store finds its file below XDG_CONFIG_HOME; the library's own settings go there too.
  qputenv("XDG_CONFIG_HOME", settings_dir_.path().toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir_.path());
  host.data = sys::DataFolders::Single(program_dir_.path().toStdString());
}

TestEnv::~TestEnv() = default;

std::string TestEnv::SettingsDir() const { return settings_dir_.path().toStdString(); }

std::string TestEnv::SettingsFile() const { return SettingsDir() + "/Halvorne/Morvik50.conf"; }

std::string TestEnv::StoredText(const std::string& name) const {
  // Opening the file by its path reads exactly that file, whatever search path is set for the
  // native format.
  QSettings file(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
  const QVariant v = file.value(QString::fromStdString(name));
  return v.isValid() ? v.toString().toStdString() : "<missing>";
}

void TestEnv::Store(const std::string& name, const std::string& text) {
  QSettings file(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
  file.setValue(QString::fromStdString(name), QString::fromStdString(text));
  file.sync();
}

std::string SourceDir() {
  const char* dir = std::getenv("MORVIK_SOURCE_DIR");
  return dir ? dir : ".";
}

}  // namespace morvik::test
