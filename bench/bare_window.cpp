// The reference every whole-program figure is set against: a bare Qt Widgets window of the
// unit's size (564 x 372, borderless), doing nothing ("static") or blinking a 20 x 20 square
// every 500 ms ("blink"), as the unit's colon does in time mode. It is what a window on this
// toolkit costs at the least; the program's figures are quoted as ratios to it.
// Usage: bare_window static|blink

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {

class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool blink) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle("bare window");
    setFixedSize(564, 372);
    if (!blink) return;
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      lit_ = !lit_;
      update(kSquare);
    });
    timer_.start(500);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(200, 200, 190));
    if (lit_) painter.fillRect(kSquare, Qt::black);
  }

 private:
  static constexpr QRect kSquare{272, 176, 20, 20};
  QTimer timer_;
  bool lit_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool blink = argc > 1 && std::strcmp(argv[1], "blink") == 0;
  QApplication app(argc, argv);
  BareWindow window(blink);
  window.move(0, 0);
  window.show();
  return QApplication::exec();
}
