// What the colour-key mask of the main window costs each time the view recomputes it, at the
// unit's own size (564 x 372): the one-bit mask from the painted picture, and the region the
// window system is given.

#include <benchmark/benchmark.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "qt/window_mask.h"

namespace {

// A body with rounded corners and holes on the key colour, as a skin gives the main window.
QImage UnitPicture() {
  QImage picture(564, 372, QImage::Format_RGB32);
  picture.fill(qRgb(255, 0, 255));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 40, 48));
  painter.drawRoundedRect(4, 4, 556, 364, 40, 40);
  painter.setBrush(QColor(255, 0, 255));
  for (int i = 0; i < 6; ++i) painter.drawEllipse(60 + i * 80, 300, 36, 36);
  painter.end();
  return picture;
}

const forms::Color kKey{255, 0, 255};

void BM_MaskImage(benchmark::State& state) {
  const QImage picture = UnitPicture();
  for (auto _ : state) benchmark::DoNotOptimize(qt::VisibleMaskImage(picture, kKey));
}
BENCHMARK(BM_MaskImage)->Unit(benchmark::kMicrosecond);

void BM_MaskBitmap(benchmark::State& state) {
  const QImage picture = UnitPicture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(QBitmap::fromImage(qt::VisibleMaskImage(picture, kKey)));
  }
}
BENCHMARK(BM_MaskBitmap)->Unit(benchmark::kMicrosecond);

void BM_MaskRegion(benchmark::State& state) {
  const QImage picture = UnitPicture();
  for (auto _ : state) benchmark::DoNotOptimize(qt::VisibleRegion(picture, kKey));
}
BENCHMARK(BM_MaskRegion)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
