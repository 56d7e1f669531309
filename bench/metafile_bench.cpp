// The cost of reading the shipped metafile (the full-screen logo) through the picture reader,
// beside a PNG of the same picture read the same way: the reference the ratio is quoted against.
// From a file (open, read, parse, play) and from memory (parse and play, or decode, only).

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "pictures/picture_reader.h"

namespace {

const std::string kLogo = std::string(MORVIK_DATA_DIR) + "/Graphics/Backdrops/emblem.emf";

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The logo as the metafile reader paints it, saved as a PNG.
QByteArray LogoAsPng() {
  const pictures::PictureResult read = pictures::ReadPicture(kLogo);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  read.picture.image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "png");
  return png;
}

void BM_ReadLogoEmfFile(benchmark::State& state) {
  for (auto _ : state) {
    const pictures::PictureResult read = pictures::ReadPicture(kLogo);
    if (!read.Ok()) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read.picture.image.constBits());
  }
}
BENCHMARK(BM_ReadLogoEmfFile);

void BM_ReadLogoPngFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/emblem.png";
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(LogoAsPng());
  file.close();
  for (auto _ : state) {
    const pictures::PictureResult read = pictures::ReadPicture(path.toStdString());
    if (!read.Ok()) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read.picture.image.constBits());
  }
}
BENCHMARK(BM_ReadLogoPngFile);

void BM_DecodeLogoEmf(benchmark::State& state) {
  const QByteArray bytes = FileBytes(QString::fromStdString(kLogo));
  for (auto _ : state) {
    const pictures::PictureResult read = pictures::DecodePicture(bytes, "emblem.emf");
    benchmark::DoNotOptimize(read.picture.image.constBits());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeLogoEmf);

void BM_DecodeLogoPng(benchmark::State& state) {
  const QByteArray bytes = LogoAsPng();
  for (auto _ : state) {
    const pictures::PictureResult read = pictures::DecodePicture(bytes, "emblem.png");
    benchmark::DoNotOptimize(read.picture.image.constBits());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeLogoPng);

}  // namespace

int main(int argc, char** argv) {
  // Metafiles may draw text, which needs a GUI application (offscreen is enough).
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
