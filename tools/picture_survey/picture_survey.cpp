// picture_survey FOLDER OUT
//
// Reads every file of FOLDER and its subfolders whose extension names a picture (bmp, png, jpg,
// jpeg, ico, wmf, emf) with the reader a skin's pictures go through, and writes:
//   OUT/<relative path>.png  what the reader drew, over nothing (see-through stays see-through);
//   OUT/survey.txt           one line a file, in the order of their names:
//                              read     <path>  <width>x<height>  <checksum of the pixels>
//                              refused  <path>  <the reader's message>
// and the counts per extension at the end, which it also prints. The checksum makes two runs
// comparable line by line, so a picture whose pixels change from run to run shows (run it twice
// with MALLOC_PERTURB_ set to two values and compare the two survey.txt).
// A file the reader refuses is not a failure of the survey: the exit status is 0 unless FOLDER
// cannot be read or OUT cannot be written.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <cstdint>
#include <cstdio>
#include <map>

#include "pictures/picture_reader.h"

namespace {

const QStringList kExtensions = {"bmp", "png", "jpg", "jpeg", "ico", "wmf", "emf"};

// FNV-1a over the pixels as 32-bit ARGB rows, the padding of each row left out.
uint64_t Checksum(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < argb.height(); ++y) {
    const uchar* line = argb.constScanLine(y);
    for (qsizetype i = 0; i < qsizetype{argb.width()} * 4; ++i) {
      hash = (hash ^ line[i]) * 1099511628211ull;
    }
  }
  return hash;
}

struct Counts {
  int read = 0;
  int refused = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture_survey FOLDER OUT\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QDir out(QString::fromLocal8Bit(argv[2]));
  if (!folder.exists()) {
    std::fprintf(stderr, "picture_survey: no folder %s\n", argv[1]);
    return 1;
  }
  QStringList paths;
  for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString path = it.next();
    if (kExtensions.contains(QFileInfo(path).suffix().toLower())) paths << path;
  }
  paths.sort();

  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "picture_survey: cannot make %s\n", argv[2]);
    return 1;
  }
  QFile list(out.filePath("survey.txt"));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "picture_survey: cannot write %s\n", qPrintable(list.fileName()));
    return 1;
  }
  QTextStream lines(&list);
  std::map<QString, Counts> counts;
  for (const QString& path : paths) {
    const QString relative = folder.relativeFilePath(path);
    Counts& of_kind = counts[QFileInfo(path).suffix().toLower()];
    const pictures::PictureResult result = pictures::ReadPicture(path.toStdString());
    if (!result.Ok()) {
      ++of_kind.refused;
      lines << "refused  " << relative << "  " << QString::fromStdString(result.error) << "\n";
      continue;
    }
    ++of_kind.read;
    const QImage image =
        result.picture.image.isNull() ? pictures::DecodeHeld(result.picture) : result.picture.image;
    const QString drawn = out.filePath(relative + ".png");
    QDir().mkpath(QFileInfo(drawn).path());
    image.convertToFormat(QImage::Format_ARGB32).save(drawn, "png");
    lines << "read     " << relative << "  " << image.width() << "x" << image.height() << "  "
          << QString::number(Checksum(image), 16) << "\n";
  }
  QString summary;
  for (const auto& [kind, c] : counts) {
    summary += QString("%1: %2 read, %3 refused\n").arg(kind).arg(c.read).arg(c.refused);
  }
  lines << summary;
  std::fputs(qPrintable(summary), stdout);
  return 0;
}
