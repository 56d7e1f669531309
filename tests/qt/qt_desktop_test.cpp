// The desktop services on Qt: the end of the program asked for before the loop runs, the modal
// message box with the timers paused around it, and what the desktop is handed to open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "qt/qt_desktop.h"
#include "qt/timer_driver.h"
#include "timing/timer_queue.h"

// Takes the addresses the desktop hands to the program registered for their scheme.
class AddressCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> caught;

 public slots:
  void Open(const QUrl& url) { caught.push_back(url); }
};

namespace {

TEST(QtDesktop, EndAskedForBeforeTheLoopEndsItAsSoonAsItRuns) {
  qt::QtDesktop desktop;
  desktop.EndProgram();
  EXPECT_TRUE(desktop.EndRequested());
  // Without the queued end this would never return.
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST(QtDesktop, MessageBoxIsModalWithTheTitleAndPausesTheTimers) {
  timing::TimerQueue queue;
  int64_t now_ms = 0;
  qt::TimerDriver driver(queue, [&] { return now_ms; });
  timing::Timer timer(queue, "timer");
  timer.SetInterval(10);
  timer.SetEnabled(true);
  qt::QtDesktop desktop;
  desktop.SetTimerDriver(&driver);
  desktop.SetApplicationTitle("Unit ");
  int synced = 0;
  desktop.before_modal = [&] { ++synced; };

  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    EXPECT_EQ(box->windowTitle(), "Unit ");
    EXPECT_EQ(box->text(), "Missing file");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_TRUE(driver.Paused());
    EXPECT_FALSE(driver.Timer().isActive());
    box->accept();
  });
  desktop.MessageBox("Missing file", sys::MessageIcon::kError);
  EXPECT_TRUE(seen);
  EXPECT_EQ(synced, 1);
  EXPECT_FALSE(driver.Paused());
  EXPECT_TRUE(driver.Timer().isActive());
}

// A box stays above other windows exactly when the unit's window does (its "Always on top"), so
// it never opens under the unit.
TEST(QtDesktop, MessageBoxStaysOnTopOnlyOverAUnitThatDoes) {
  for (const bool on_top : {true, false}) {
    QWidget unit;
    unit.setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
    qt::QtDesktop desktop;
    desktop.SetMainWindow(&unit);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on_top);
      box->accept();
    });
    desktop.MessageBox("Missing file", sys::MessageIcon::kError);
    EXPECT_TRUE(seen) << on_top;
  }
}

TEST(QtDesktop, ADocumentOrAddressThatNothingOpensIsNamedInAMessageBox) {
  qt::QtDesktop desktop;
  std::vector<QUrl> handed;
  bool opens = false;
  desktop.open_url = [&](const QUrl& url) {
    handed.push_back(url);
    return opens;
  };
  std::vector<QString> shown;
  auto answer_box = [&] {
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown.push_back(box->text());
      box->accept();
    });
  };

  answer_box();
  desktop.OpenDocument("/no/such/Readme.txt");
  answer_box();
  desktop.OpenAddress("https://morvik.example.org/");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].startsWith("Could not open '/no/such/Readme.txt'"))
      << shown[0].toStdString();
  EXPECT_TRUE(shown[1].startsWith("Could not open 'https://morvik.example.org/'"))
      << shown[1].toStdString();
  EXPECT_EQ(handed, (std::vector<QUrl>{QUrl::fromLocalFile("/no/such/Readme.txt"),
                                       QUrl("https://morvik.example.org/")}));

  // Opened, or refused before the desktop is asked: no box.
  opens = true;
  desktop.OpenDocument("/no/such/Readme.txt");
  desktop.OpenAddress("file:///etc/passwd");
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(handed.size(), 3u);
}

// An address or path as long as a skin may give (2047 characters) is shortened in the box, with
// an ellipsis, so that the box fits the screen; its start and end still show. A path in bytes that
// are not UTF-8 reaches the desktop as those very bytes.
TEST(QtDesktop, ALongAddressIsShortenedSoTheBoxFitsTheScreen) {
  qt::QtDesktop desktop;
  std::vector<QUrl> handed;
  desktop.open_url = [&](const QUrl& url) {
    handed.push_back(url);
    return false;
  };
  const std::string address = "https://morvik.example.org/" + std::string(2000, 'a') + "/end";
  const std::string path = "/no/such/\xff\xfe/" + std::string(2000, 'p') + "/Readme.txt";
  const int screen_px = QGuiApplication::primaryScreen()->availableGeometry().width();
  std::vector<QString> shown;
  for (const auto& open : std::vector<std::function<void()>>{[&] { desktop.OpenAddress(address); },
                                                             [&] { desktop.OpenDocument(path); }}) {
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown.push_back(box->text());
      // The width the box asks for: the offscreen platform gives no window more than the screen.
      EXPECT_LE(box->sizeHint().width(), screen_px) << box->text().toStdString();
      box->accept();
    });
    open();
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].startsWith("Could not open 'https://morvik.example.org/a"))
      << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QChar(0x2026))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains("aaa/end'")) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].startsWith("Could not open '/no/such/")) << shown[1].toStdString();
  EXPECT_TRUE(shown[1].contains("/Readme.txt'")) << shown[1].toStdString();
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0].toString().toStdString(), address);
  EXPECT_TRUE(handed[1].toEncoded().startsWith("file:///no/such/%FF%FE/ppp"))
      << handed[1].toEncoded().toStdString();
}

}  // namespace

namespace {

// Through the desktop's own opener, as the program runs: a mail address reaches the mail program
// with its subject and body only, a web page as it is, and a local file not at all.
TEST(QtDesktop, TheProgramForAnAddressIsHandedOnlyWhatMayBeOpened) {
  qt::QtDesktop desktop;
  AddressCatcher catcher;
  const QString schemes[] = {"mailto", "https", "file"};
  for (const QString& scheme : schemes) QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
  desktop.OpenAddress("mailto:x@y?subject=Hi&attach=/etc/passwd");
  desktop.OpenAddress("file:///etc/passwd");
  desktop.OpenAddress("https://morvik.example.org/?attach=1");
  for (const QString& scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
  EXPECT_EQ(catcher.caught, (std::vector<QUrl>{QUrl("mailto:x@y?subject=Hi"),
                                               QUrl("https://morvik.example.org/?attach=1")}));
}

}  // namespace

#include "qt_desktop_test.moc"
