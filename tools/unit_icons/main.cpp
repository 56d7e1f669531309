// Draws the program's icons from the committed default skin into packaging/icons/hicolor/, or
// checks the committed ones (--check). Usage: unit_icons <repository> | --check <repository>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "icons.h"

// Exits with 0 on success, 1 when a picture cannot be read or written or a check finds faults, and
// 2 when the arguments fit neither form.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QStringLiteral("--check")) {
    const int faults = unit_icons::CheckIcons(args[2]);
    if (faults == 0) std::printf("icon check: the committed icons follow the skin\n");
    return faults == 0 ? 0 : 1;
  }
  // A lone "--check" also makes two arguments; the prefix test sends it to the usage message
  // instead of taking it for a repository path.
  if (args.size() == 2 && !args[1].startsWith(QStringLiteral("--"))) {
    const QImage unit = unit_icons::DrawUnit(args[1]);
    if (unit.isNull()) {
      std::fprintf(stderr, "unit_icons: cannot read the skin below %s/data\n", qPrintable(args[1]));
      return 1;
    }
    for (int size_px : unit_icons::kSizes_px) {
      const QString path = unit_icons::IconPath(args[1], size_px);
      // mkpath() also succeeds when the folder already exists. The first failure ends the run, and
      // the sizes written before it stay on disk.
      if (!QDir().mkpath(QFileInfo(path).path()) ||
          !unit_icons::DrawIcon(unit, size_px).save(path, "png")) {
        std::fprintf(stderr, "unit_icons: cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
    return 0;
  }
  std::fprintf(stderr, "usage: unit_icons <repository> | --check <repository>\n");
  return 2;
}
