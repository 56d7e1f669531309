// The whole skin load over any Config.ini, offscreen: the main window in both layouts and the
// manual, each painted, over a skin folder of small pictures of every kind, whole and damaged.
// Every dirty rectangle lies inside its window, and a load that fails says why.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "qt/form_painter.h"
#include "shell/host.h"
#include "shell/tform1.h"
#include "skin/manual_form.h"
#include "system/clock.h"
#include "system/data_folders.h"
#include "system/desktop.h"
#include "timing/random.h"
#include "timing/timer_queue.h"

namespace {

QTemporaryDir* program_dir = nullptr;

void Require(bool condition) {
  if (!condition) std::abort();
}

void SavePicture(const QString& relative, int width_px, int height_px, QRgb colour) {
  const QString path = program_dir->path() + "/" + relative;
  QDir().mkpath(QFileInfo(path).path());
  QImage image(width_px, height_px, QImage::Format_ARGB32);
  image.fill(colour);
  image.setPixel(0, 0, qRgba(0, 0, 0, 0));
  Require(image.save(path));
}

void SaveCut(const QString& from, const QString& to, qint64 size) {
  QFile in(program_dir->path() + "/" + from);
  Require(in.open(QIODevice::ReadOnly));
  QFile out(program_dir->path() + "/" + to);
  Require(out.open(QIODevice::WriteOnly));
  out.write(in.read(size));
}

// A small screen, and the texts of the message boxes; nothing else leaves the program here.
class QuietDesktop : public sys::DesktopServices {
 public:
  std::vector<std::string> messages;
  sys::ScreenSize Screen() const override { return {320, 200}; }
  sys::ScreenArea ScreenAt(const forms::Rect&) const override {
    return {{0, 0, 320, 200}, {0, 0, 320, 200}};
  }
  void MessageBox(const std::string& text, sys::MessageIcon) override { messages.push_back(text); }
  void OpenDocument(const std::string&) override {}
  void OpenAddress(const std::string&) override {}
  void Beep() override {}
  void SetApplicationTitle(const std::string&) override {}
  void EndProgram() override {}
};

class FixedClock : public timing::LocalClock {
 public:
  timing::LocalDateTime Now() const override { return {2026, 12, 24, 10, 30, 0, 0}; }
};

// Paints the window, or its top-left 512 x 512 pixels when it is larger: the skin may ask for a
// window of 8192 x 8192, and painting all of it would make each run a hundred times slower.
void Paint(const forms::Form& form) {
  QImage canvas(std::min(form.ClientWidth(), 512), std::min(form.ClientHeight(), 512),
                QImage::Format_RGB32);
  if (canvas.isNull()) return;
  QPainter painter(&canvas);
  qt::PaintForm(form, painter, canvas.rect());
}

void RequireDirtyInside(forms::Form& form) {
  for (const forms::Rect& r : form.TakeDirty()) {
    Require(r.left >= 0 && r.top >= 0 && r.width > 0 && r.height > 0);
    Require(r.Right() <= form.ClientWidth() && r.Bottom() <= form.ClientHeight());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  program_dir = new QTemporaryDir();
  // The names the seeds and the dictionary use: a picture of each kind in the skin folder, a
  // backdrop and a logo, the eight manual pages, and some of them cut short.
  SavePicture("Graphics/Skin/a.png", 12, 8, qRgb(200, 10, 10));
  SavePicture("Graphics/Skin/b.bmp", 6, 6, qRgb(10, 200, 10));
  SavePicture("Graphics/Skin/c.jpg", 8, 8, qRgb(10, 10, 200));
  SavePicture("Graphics/Skin/d.ico", 16, 16, qRgb(200, 200, 10));
  SavePicture("Graphics/Backdrops/back.jpg", 40, 30, qRgb(90, 60, 30));
  SavePicture("Graphics/Backdrops/logo.png", 10, 6, qRgb(250, 250, 250));
  for (int k = 1; k <= 8; ++k) {
    SavePicture(QString("Graphics/Manual/%1.bmp").arg(k), 20, 14, qRgb(20 * k, 90, 160));
  }
  SaveCut("Graphics/Skin/b.bmp", "Graphics/Skin/cut.bmp", 80);
  SaveCut("Graphics/Skin/c.jpg", "Graphics/Skin/cut.jpg", 200);
  SaveCut("Graphics/Skin/a.png", "Graphics/Skin/cut.png", 60);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = program_dir->path().toStdString() + "/";
  {
    QFile config(QString::fromStdString(dir + "Config.ini"));
    Require(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  timing::TimerQueue timers;
  FixedClock clock;
  timing::Random random{1};
  QuietDesktop desktop;
  sys::WorkerPool workers(1);
  morvik::Host host{timers, clock, random, desktop, sys::DataFolders::Single(dir), workers};

  morvik::TForm1 form(host);
  for (const bool full_screen : {false, true}) {
    desktop.messages.clear();
    form.Vid_Fullscreen = full_screen;
    form.Gfx_Load_Skin();
    for (const std::string& message : desktop.messages) Require(!message.empty());
    RequireDirtyInside(form);
    Paint(form);
    form.ControlAt(form.ClientWidth() / 2, form.ClientHeight() / 2);
  }
  morvik::TManualForm manual(host, form);
  manual.FormCreate();  // reads the manual's part of Config.ini and its pages
  RequireDirtyInside(manual);
  Paint(manual);
  return 0;
}
