#include "qt/qt_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "qt/timer_driver.h"

namespace qt {

namespace {

// An address or a path as a message box shows it: one longer than a good part of the screen is
// shortened in its middle, with an ellipsis, so that the box, which cannot break it, fits.
std::string Shortened(const std::string& text) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int width_px = screen ? screen->availableGeometry().width() / 2 : 400;
  return QFontMetrics(QApplication::font("QMessageBox"))
      .elidedText(QString::fromStdString(text), Qt::ElideMiddle, width_px)
      .toStdString();
}

}  // namespace

void QtDesktop::SetMainWindow(QWidget* window) {
  main_window_ = window;
  if (main_window_ && !title_.empty()) main_window_->setWindowTitle(QString::fromStdString(title_));
}

sys::ScreenSize QtDesktop::Screen() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return {screen->size().width(), screen->size().height()};
}

sys::ScreenSize QtDesktop::LargestScreen() const {
  sys::ScreenSize largest{0, 0};
  for (const QScreen* screen : QGuiApplication::screens()) {
    largest.width_px = std::max(largest.width_px, screen->size().width());
    largest.height_px = std::max(largest.height_px, screen->size().height());
  }
  return largest.width_px > 0 && largest.height_px > 0 ? largest : Screen();
}

sys::ScreenArea QtDesktop::ScreenAt(const forms::Rect& window) const {
  const QPoint middle(static_cast<int>(int64_t{window.left} + window.width / 2),
                      static_cast<int>(int64_t{window.top} + window.height / 2));
  const QScreen* screen = QGuiApplication::screenAt(middle);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  auto rect = [](const QRect& r) { return forms::Rect{r.x(), r.y(), r.width(), r.height()}; };
  return {rect(screen->geometry()), rect(screen->availableGeometry())};
}

void QtDesktop::MessageBox(const std::string& text, sys::MessageIcon icon) {
  if (before_modal) before_modal();
  const QMessageBox::Icon qicon =
      icon == sys::MessageIcon::kError ? QMessageBox::Critical : QMessageBox::Information;
  QMessageBox box(qicon, QString::fromStdString(title_), QString::fromStdString(text),
                  QMessageBox::Ok);
  // Over a unit that stays above other windows the box must stay above as well, or it could
  // open under it, out of reach.
  if (main_window_ && main_window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  // A box answered from the keyboard closes with the keyboard; the main window gets it back, as a
  // window manager would give it. Without one the focus would fall back to the root window.
  bool had_keyboard = false;
  QObject::connect(&box, &QMessageBox::buttonClicked,
                   [&box, &had_keyboard] { had_keyboard = box.isActiveWindow(); });
  if (driver_) driver_->Pause();
  box.exec();
  if (had_keyboard && main_window_ && main_window_->isVisible()) main_window_->activateWindow();
  if (driver_) driver_->Resume();
}

void QtDesktop::OpenDocument(const std::string& path) {
  // The file's address is made from the path's bytes, which text would not keep where they are
  // not UTF-8.
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
  const QUrl url = QUrl::fromEncoded(
      "file://" + QByteArray::fromStdString(error ? path : absolute).toPercentEncoding("/"));
  if (!open_url(url)) {
    MessageBox("Could not open '" + Shortened(absolute) + "': no program on this desktop opens it.",
               sys::MessageIcon::kError);
  }
}

void QtDesktop::OpenAddress(const std::string& address) {
  const std::string open = sys::AddressToOpen(address);
  if (open.empty()) return;
  if (!open_url(QUrl(QString::fromStdString(open)))) {
    MessageBox("Could not open '" + Shortened(address) + "': no program on this desktop opens it.",
               sys::MessageIcon::kError);
  }
}

void QtDesktop::Beep() { QApplication::beep(); }

void QtDesktop::SetApplicationTitle(const std::string& title) {
  title_ = title;
  if (main_window_) main_window_->setWindowTitle(QString::fromStdString(title_));
}

void QtDesktop::EndProgram() {
  end_requested_ = true;
  // quit() does nothing before the loop runs; a queued one ends the loop as soon as it starts.
  QCoreApplication::quit();
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

bool QtDesktop::PlacesWindows() const {
  return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

}  // namespace qt
