// The read-ahead of start-up runs before the application object exists. Nothing it does may make
// the toolkit take one of its threads for the program's main thread: a program started so never
// answers a key or a click.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QThreadPool>
#include <cstdlib>

#include "startup/picture_prefetch.h"
#include "startup/start_pictures.h"
#include "support/test_env.h"
#include "system/data_folders.h"
#include "system/worker_pool.h"

namespace startup {
namespace {

// Set by the toolkit's complaint that the application object is made outside its main thread,
// the thread of the first toolkit object.
bool not_in_main_thread = false;

void Complaints(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.contains(QStringLiteral("main() thread"))) not_in_main_thread = true;
}

TEST(ReadAheadThreadTest, ReadingAheadBeforeTheApplicationLeavesTheMainThreadToMain) {
  // In a process of its own, where nothing of the toolkit ran before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        {
          // Everything the program reads ahead from the shipped data: its skin's and windows'
          // pictures, of every form they are kept in. The reading is over when it is dropped.
          sys::WorkerPool workers(sys::WorkerPool::DefaultThreads());
          PicturePrefetch prefetch(workers);
          StartPictures start(prefetch,
                              sys::DataFolders::Single(morvik::test::SourceDir() + "/data"), true);
        }
        qInstallMessageHandler(Complaints);
        int argc = 1;
        char name[] = "read_ahead";
        char* argv[] = {name};
        QCoreApplication app(argc, argv);
        const bool pool_in_main =
            QThreadPool::globalInstance()->thread() == QThread::currentThread();
        std::exit(pool_in_main && !not_in_main_thread ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace startup
