#include "settings/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/test_env.h"

namespace morvik {
namespace {

TEST(SettingsStoreTest, ReadsIntegersAndBooleansByTheStoreRules) {
  test::TestEnv env;
  env.Store("Key3", "007");
  env.Store("Flag2", "2");
  env.Store("FlagWord", "yes");
  env.Store("Hex", "$1F");
  env.Store("Negative", "-1");
  env.Store("Spaced", " 5");
  SettingsStore store;
  EXPECT_EQ(store.ReadInteger("Key3", 4), 7);
  EXPECT_EQ(store.ReadInteger("Missing", 39), 39);
  EXPECT_EQ(store.ReadInteger("FlagWord", 12), 12);  // not a number: the default
  EXPECT_EQ(store.ReadInteger("Hex", 0), 31);
  EXPECT_EQ(store.ReadInteger("Negative", 0), -1);
  EXPECT_EQ(store.ReadInteger("Spaced", 9), 9);
  EXPECT_TRUE(store.ReadBool("Flag2", false));  // any number but 0 is true
  EXPECT_TRUE(store.ReadBool("Negative", false));
  EXPECT_FALSE(store.ReadBool("FlagWord", false));
  EXPECT_TRUE(store.ReadBool("FlagWord", true));
  EXPECT_TRUE(store.ReadBool("Missing", true));
}

TEST(SettingsStoreTest, WritesPlainTextThatReachesTheDiskAtOnce) {
  test::TestEnv env;
  SettingsStore writer;
  writer.WriteInteger("Key3", 7);
  writer.WriteInteger("SoundMode", -1);
  writer.WriteBool("SplashScreen", true);
  writer.WriteBool("FullscreenMode", false);
  EXPECT_TRUE(writer.LastWriteSucceeded());
  // No flush step: the file holds the text values the moment the write returns.
  std::ifstream file(env.SettingsFile());
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(text.find("Key3=7"), std::string::npos) << text;
  EXPECT_NE(text.find("SoundMode=-1"), std::string::npos) << text;
  EXPECT_NE(text.find("SplashScreen=1"), std::string::npos) << text;
  EXPECT_NE(text.find("FullscreenMode=0"), std::string::npos) << text;
  // A second store object, as a second run would open, sees it at once.
  SettingsStore reader;
  EXPECT_EQ(reader.ReadInteger("Key3", 0), 7);
  EXPECT_FALSE(reader.ReadBool("FullscreenMode", true));
  // And the first sees what the second writes.
  reader.WriteInteger("HiScore1", 42);
  EXPECT_EQ(writer.ReadInteger("HiScore1", 0), 42);
}

// A start that changes nothing writes nothing: the file is replaced (a new inode) only by a
// write of a value it does not hold, one written alone or several together.
TEST(SettingsStoreTest, AWriteOfTheValueTheStoreHoldsLeavesTheFileAsItIs) {
  test::TestEnv env;
  SettingsStore store;
  store.WriteInteger("Zoom", 125);
  store.WriteText("Name", "a");
  store.WriteIntegers({{"Score1", 10}, {"Score2", 20}});
  const auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(stat(env.SettingsFile().c_str(), &st), 0);
    return st.st_ino;
  };
  const struct {
    const char* what;
    std::function<void()> write;
    bool replaced;
  } cases[] = {
      {"the same integer", [&] { store.WriteInteger("Zoom", 125); }, false},
      {"the same text", [&] { store.WriteText("Name", "a"); }, false},
      {"the same integers",
       [&] {
         store.WriteIntegers({{"Score1", 10}, {"Score2", 20}});
       },
       false},
      {"a boolean over the integer", [&] { store.WriteBool("Zoom", true); }, true},
      {"one integer of two new",
       [&] {
         store.WriteIntegers({{"Score1", 10}, {"Score2", 21}});
       },
       true},
      {"a new text", [&] { store.WriteText("Name", "b"); }, true},
  };
  for (const auto& c : cases) {
    const auto before = inode();
    c.write();
    EXPECT_TRUE(store.LastWriteSucceeded()) << c.what;
    EXPECT_EQ(inode() != before, c.replaced) << c.what;
  }
  // Changed by another process, the value is written again.
  env.Store("Zoom", "150");
  const auto before = inode();
  store.WriteInteger("Zoom", 125);
  EXPECT_NE(inode(), before);
  EXPECT_EQ(SettingsStore().ReadInteger("Zoom", 0), 125);
}

TEST(SettingsStoreTest, SeveralIntegersWrittenTogetherAreStoredBesideTheOthers) {
  test::TestEnv env;
  env.Store("HiScore1", "12");
  env.Store("Key2", "9");
  SettingsStore writer;
  writer.WriteIntegers({{"Key1", 2}, {"Key2", 3}, {"Key3", -7}});
  EXPECT_TRUE(writer.LastWriteSucceeded());
  // On the disk when the write returns, read by a reader that is not a settings object: another
  // settings object of this process would share the library's cache, and its first read would
  // write out what the writer left pending.
  std::ifstream file(env.SettingsFile());
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  for (const char* line : {"Key1=2", "Key2=3", "Key3=-7", "HiScore1=12"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
  }
  SettingsStore reader;
  EXPECT_EQ(reader.ReadInteger("Key1", 0), 2);
  EXPECT_EQ(reader.ReadInteger("Key2", 0), 3);
  EXPECT_EQ(reader.ReadInteger("Key3", 0), -7);
  EXPECT_EQ(reader.ReadInteger("HiScore1", 0), 12);
}

// A store in a file of its own (the libretro core's, in the front end's save folder) writes the
// very text the user's store does, and reads what the desktop program wrote.
TEST(SettingsStoreTest, AStoreInAFileOfItsOwnHasTheUsersStoreForm) {
  test::TestEnv env;
  const std::string own = env.SettingsDir() + "/elsewhere/scores.conf";
  for (SettingsStore* store : {new SettingsStore(), new SettingsStore(own)}) {
    store->WriteIntegers({{"HiScore1", 17}, {"HiScore2", 4}});
    EXPECT_TRUE(store->LastWriteSucceeded());
    delete store;
  }
  const auto read = [](const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), {});
  };
  EXPECT_EQ(read(own), read(env.SettingsFile()));
  EXPECT_NE(read(own).find("HiScore1=17"), std::string::npos) << read(own);
  std::ofstream(own) << read(env.SettingsFile()) << "Key1=3\n";
  EXPECT_EQ(SettingsStore(own).ReadInteger("Key1", 0), 3);
}

TEST(SettingsStoreTest, AHandEditedListValueReadsAsTheDefault) {
  test::TestEnv env;
  std::filesystem::create_directories(env.SettingsDir() + "/Halvorne");
  std::ofstream(env.SettingsFile()) << "[General]\nKey1=3, 4\nKey2=5\n";
  SettingsStore store;
  EXPECT_EQ(store.ReadInteger("Key1", 2), 2);
  EXPECT_EQ(store.ReadInteger("Key2", 3), 5);
}

// Found by the settings fuzz target: lines under a section header with no name ("[]", or a "["
// left open) read as absent, and the settings library moves them into [General] at the next
// write. A write over such a hand-edited file still succeeds and reads back, and no line is lost.
TEST(SettingsStoreTest, AWriteOverANamelessSectionHeaderLosesNoLine) {
  for (const char* header : {"[]", "["}) {
    test::TestEnv env;
    std::filesystem::create_directories(env.SettingsDir() + "/Halvorne");
    std::ofstream(env.SettingsFile())
        << header << "\nFullscreenMode=1\nZoom=150\nCusto=4=3\nH=12\n";
    SettingsStore store;
    EXPECT_FALSE(store.ReadBool("FullscreenMode", false)) << header;  // absent, as it is read
    store.WriteInteger("FullscreenMode", -1);
    EXPECT_TRUE(store.LastWriteSucceeded()) << header;
    EXPECT_EQ(SettingsStore().ReadInteger("FullscreenMode", 0), -1) << header;
    std::ifstream in(env.SettingsFile());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const char* line : {"Zoom=150\n", "Custo=\"4=3\"\n", "H=12\n", "FullscreenMode=-1\n"}) {
      EXPECT_NE(text.find(line), std::string::npos) << header << ": " << line << " in:\n" << text;
    }
  }
}

// A program ended between making the store's lock file and writing its owner into it leaves the
// lock empty, which the library takes for a live writer's for half a minute: every write of the
// next start would wait that long. Opening the store clears such a lock; one naming its owner is
// left alone.
TEST(SettingsStoreTest, AnEmptyLockLeftByAnEndedProgramIsClearedWhenTheStoreOpens) {
  test::TestEnv env;
  {
    SettingsStore store;
    store.WriteInteger("HiScore1", 12);
  }
  const std::string lock = env.SettingsFile() + ".lock";
  std::ofstream(lock).close();
  {
    SettingsStore store;
    EXPECT_FALSE(std::filesystem::exists(lock));
    store.WriteInteger("HiScore1", 13);
    EXPECT_TRUE(store.LastWriteSucceeded());
  }
  std::ofstream(lock) << "1\nother\nelsewhere\n";
  SettingsStore store;
  EXPECT_TRUE(std::filesystem::exists(lock));
  EXPECT_EQ(store.ReadInteger("HiScore1", 0), 13);
  std::filesystem::remove(lock);
}

// A writer in a second process that makes the store's lock and takes it (flock), as the library
// does, and is held up right there, before it writes its owner into it: the lock stays empty
// until the writer is let go (Go), when `then` runs in it with the lock's descriptor and its
// result is the process's exit status.
class HeldUpWriter {
 public:
  HeldUpWriter(const std::string& lock, const std::function<int(int fd)>& then) {
    if (pipe(ready_) != 0 || pipe(go_) != 0) return;
    pid_ = fork();
    if (pid_ != 0) return;
    const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) _exit(2);
    char byte = 1;
    if (write(ready_[1], &byte, 1) != 1 || read(go_[0], &byte, 1) != 1) _exit(3);
    _exit(then(fd));
  }
  ~HeldUpWriter() {
    for (int fd : {ready_[0], ready_[1], go_[0], go_[1]}) close(fd);
  }
  // True once the writer holds its empty lock.
  bool Holding() {
    char byte = 0;
    return pid_ > 0 && read(ready_[0], &byte, 1) == 1;
  }
  // Lets the writer go on and waits for its end; its exit status, or -1.
  int Go() {
    char byte = 1;
    int status = -1;
    if (write(go_[1], &byte, 1) != 1 || waitpid(pid_, &status, 0) != pid_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int ready_[2] = {-1, -1};
  int go_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// A live writer takes its lock (flock) right after making the lock file and writes its owner
// into it afterwards, so a live lock is empty for a moment, or for as long as its writer is held
// up just then. Another process opening the store meanwhile must leave it: removed, the two
// writers would each store over the other's values. Here the writer in a second process is held
// up right after making its lock; when it goes on and stores its value, the first process's store
// reads it and keeps it beside its own.
TEST(SettingsStoreTest, AnEmptyLockThatALiveWriterHoldsIsLeftAlone) {
  test::TestEnv env;
  SettingsStore().WriteInteger("HiScore1", 12);
  const std::string lock = env.SettingsFile() + ".lock";
  HeldUpWriter writer(lock, [&](int fd) {
    // Its write goes on: the lock is let go as the library lets it go, and the value stored.
    unlink(lock.c_str());
    close(fd);
    SettingsStore store;
    store.WriteBool("FullscreenMode", true);
    return store.LastWriteSucceeded() ? 0 : 4;
  });
  ASSERT_TRUE(writer.Holding());
  struct stat held {};
  EXPECT_EQ(stat(lock.c_str(), &held), 0);
  {
    SettingsStore store;
    struct stat after {};
    EXPECT_EQ(stat(lock.c_str(), &after), 0) << "the live writer's lock was removed";
    EXPECT_EQ(after.st_ino, held.st_ino);
    EXPECT_EQ(writer.Go(), 0);
    EXPECT_TRUE(store.ReadBool("FullscreenMode", false));
    store.WriteInteger("Zoom", 150);
    EXPECT_TRUE(store.LastWriteSucceeded());
  }
  SettingsStore store;
  EXPECT_TRUE(store.ReadBool("FullscreenMode", false));
  EXPECT_EQ(store.ReadInteger("Zoom", 0), 150);
  EXPECT_EQ(store.ReadInteger("HiScore1", 0), 12);
}

// A writer ended between making its lock and filling it while this process's store was open:
// at the open the lock was held and so kept, but now it is empty and held by no one. The next
// write takes it over at once instead of waiting for it to age, as the library would.
TEST(SettingsStoreTest, AnEmptyLockLeftBehindAfterTheStoreOpenedIsTakenOverAtTheNextWrite) {
  test::TestEnv env;
  SettingsStore().WriteInteger("HiScore1", 12);
  const std::string lock = env.SettingsFile() + ".lock";
  // Killed before it wrote its owner: the lock stays, empty.
  HeldUpWriter writer(lock, [](int) { return 0; });
  ASSERT_TRUE(writer.Holding());
  SettingsStore store;
  EXPECT_TRUE(std::filesystem::exists(lock)) << "a held lock was removed";
  ASSERT_EQ(writer.Go(), 0);
  ASSERT_TRUE(std::filesystem::exists(lock));

  store.WriteInteger("HiScore1", 13);
  EXPECT_FALSE(store.LastWriteWaitedForLock());
  EXPECT_TRUE(store.LastWriteSucceeded());
  EXPECT_FALSE(std::filesystem::exists(lock));
  EXPECT_EQ(SettingsStore().ReadInteger("HiScore1", 0), 13);
}

TEST(SettingsStoreTest, AStoreThatCannotBeWrittenKeepsWhatWasStoredAndGoesOn) {
  test::TestEnv env;
  {
    SettingsStore store;
    store.WriteInteger("HiScore1", 12);
  }
  // A regular file where the store's folder should be: even root cannot write below it.
  const std::string folder = env.SettingsDir() + "/Halvorne";
  std::filesystem::rename(folder, env.SettingsDir() + "/kept");
  std::ofstream(folder) << "not a folder";
  {
    // Each kind of write tells its own failure, the first one of a store too.
    SettingsStore store;
    store.WriteIntegers({{"HiScore1", 98}, {"HiScore2", 97}});
    EXPECT_FALSE(store.LastWriteSucceeded());
    store.WriteInteger("HiScore1", 99);
    EXPECT_FALSE(store.LastWriteSucceeded());
  }
  std::filesystem::remove(folder);
  std::filesystem::rename(env.SettingsDir() + "/kept", folder);
  SettingsStore store;
  EXPECT_EQ(store.ReadInteger("HiScore1", 0), 12);
}

}  // namespace
}  // namespace morvik
