// Draws the default skin into data/ (Config.ini, Graphics/Skin/, Graphics/Backdrops/), checks
// the committed skin (--check), or writes previews of it (--preview). Usage:
//   skin_art <repository>            skin_art --check <repository>
//   skin_art --preview <repository> <folder>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>

#include "lcd_ink.h"
#include "pictures.h"
#include "skin_files.h"

namespace {

// The body's print is set in Liberation Sans (fonts-liberation2); with a substitute font the
// regenerated body would quietly differ from machine to machine.
bool PrintFontIsInstalled() {
  return QFontInfo(QFont(QStringLiteral("Liberation Sans"))).family() ==
         QStringLiteral("Liberation Sans");
}

bool SaveAll(const QString& root) {
  const QString skin_dir = root + QStringLiteral("/") + QString::fromLatin1(skin_art::kSkinDir);
  const QString backdrop_dir =
      root + QStringLiteral("/") + QString::fromLatin1(skin_art::kBackdropDir);
  if (!QDir().mkpath(skin_dir) || !QDir().mkpath(backdrop_dir)) return false;
  bool ok = true;
  // Each picture at its design size, then twice and three times as large beside it
  // (name@2x.png, name@3x.png) for zoomed windows and high-density screens.
  for (const int scale : skin_art::kArtScales) {
    skin_art::SetArtScale(scale);
    for (int n = 1; n <= 85; ++n) {
      const QImage picture = skin_art::DrawSkinPicture(n);
      if (picture.isNull()) continue;
      const QImage file_image = picture.hasAlphaChannel()
                                    ? picture.convertToFormat(QImage::Format_ARGB32)
                                    : picture.convertToFormat(QImage::Format_RGB32);
      const std::string name = skin_art::ScaledFileName(skin_art::PictureFileName(n), scale);
      ok = file_image.save(skin_dir + QString::fromStdString(name), "png") && ok;
    }
  }
  skin_art::SetArtScale(1);
  // The logo is a metafile: the program draws it anew at any zoom, so it needs no variants.
  ok = skin_art::WriteLogoMetafile(backdrop_dir + QString::fromLatin1(skin_art::kLogoFile)) && ok;
  ok = skin_art::DrawBackdrop(QSize(1920, 1080))
           .save(backdrop_dir + QString::fromLatin1(skin_art::kBackdropFile), "jpeg", 90) &&
       ok;
  QFile ini(root + QStringLiteral("/") + QString::fromLatin1(skin_art::kConfigFile));
  const std::string text = skin_art::ConfigIniText();
  ok = ini.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
       ini.write(text.data(), static_cast<qint64>(text.size())) ==
           static_cast<qint64>(text.size()) &&
       ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Text is drawn with the installed fonts, so the tool needs a GUI application (offscreen).
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QStringLiteral("--check")) {
    const int failures = skin_art::CheckSkin(args[2]);
    if (failures == 0) std::printf("skin check: the committed skin follows every rule\n");
    return failures == 0 ? 0 : 1;
  }
  if (args.size() == 4 && args[1] == QStringLiteral("--preview")) {
    if (skin_art::WritePreviews(args[2], args[3])) return 0;
    std::fprintf(stderr, "skin_art: cannot write the previews\n");
    return 1;
  }
  if (args.size() == 2 && !args[1].startsWith(QStringLiteral("--"))) {
    if (!PrintFontIsInstalled()) {
      std::fprintf(stderr, "skin_art: the font Liberation Sans is missing (fonts-liberation2)\n");
      return 1;
    }
    if (SaveAll(args[1])) return 0;
    std::fprintf(stderr, "skin_art: cannot write the skin into %s/data\n", qPrintable(args[1]));
    return 1;
  }
  std::fprintf(
      stderr,
      "usage: skin_art <repository> | --check <repository> | --preview <repository> <folder>\n");
  return 2;
}
