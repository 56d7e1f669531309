// Draws the windows' own pictures into the repository (assets/ for the pictures built into the
// program, at one, two and three times their size; data/Graphics/Manual/ for the manual pages),
// then checks what was written. The pictures of the unit are cut from the default skin in data/,
// which must be drawn first.
//   window_art <repository root>          draw, write and check
//   window_art --check <repository root>  check the pictures already there

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>
#include <memory>

#include "art_checks.h"
#include "art_painting.h"
#include "default_skin.h"
#include "game_menu_art.h"
#include "manual_button_art.h"
#include "manual_pages.h"
#include "portrait_art.h"
#include "splash_art.h"

namespace {

struct Output {
  const char* path;
  std::function<QImage(const window_art::DefaultSkin&, int scale)> draw;
  bool scaled;  // drawn at every art scale; the manual pages are the skin's, at its design size
};

// The pictures that show no unit take no skin.
template <QImage (*kDraw)(int)>
QImage WithoutSkin(const window_art::DefaultSkin&, int scale) {
  return kDraw(scale);
}

template <QImage (*kDraw)()>
QImage Page(const window_art::DefaultSkin&, int) {
  return kDraw();
}

template <QImage (*kDraw)(const window_art::DefaultSkin&)>
QImage PageOfTheUnit(const window_art::DefaultSkin& skin, int) {
  return kDraw(skin);
}

template <window_art::ManualGlyph kGlyph, bool kPressed>
QImage ManualButton(const window_art::DefaultSkin&, int scale) {
  return window_art::DrawManualButton(kGlyph, kPressed, scale);
}

using window_art::ManualGlyph;
const Output kOutputs[] = {
    {"assets/splash_background.png", WithoutSkin<window_art::DrawSplashBackground>, true},
    {"assets/splash_box.png", window_art::DrawSplashBox, true},
    {"assets/btn_play.png", WithoutSkin<window_art::DrawPlayButton>, true},
    {"assets/btn_play_disabled.png", WithoutSkin<window_art::DrawPlayButtonDisabled>, true},
    {"assets/btn_donate.png", WithoutSkin<window_art::DrawDonateButton>, true},
    {"assets/game_menu.png", WithoutSkin<window_art::DrawGameMenuPanel>, true},
    {"assets/manual_close_up.png", ManualButton<ManualGlyph::kClose, false>, true},
    {"assets/manual_close_down.png", ManualButton<ManualGlyph::kClose, true>, true},
    {"assets/manual_left_up.png", ManualButton<ManualGlyph::kLeft, false>, true},
    {"assets/manual_left_down.png", ManualButton<ManualGlyph::kLeft, true>, true},
    {"assets/manual_right_up.png", ManualButton<ManualGlyph::kRight, false>, true},
    {"assets/manual_right_down.png", ManualButton<ManualGlyph::kRight, true>, true},
    {"assets/portrait.png", window_art::DrawPortrait, true},
    {"data/Graphics/Manual/1.bmp", PageOfTheUnit<window_art::DrawHowToPlayPage>, false},
    {"data/Graphics/Manual/2.bmp", PageOfTheUnit<window_art::DrawButtonsPage>, false},
    {"data/Graphics/Manual/3.bmp", PageOfTheUnit<window_art::DrawWatchPage>, false},
    {"data/Graphics/Manual/4.bmp", PageOfTheUnit<window_art::DrawHighScoresPage>, false},
    {"data/Graphics/Manual/5.bmp", Page<window_art::DrawMenusPage>, false},
    {"data/Graphics/Manual/6.bmp", Page<window_art::DrawSkinsPage>, false},
    {"data/Graphics/Manual/7.bmp", Page<window_art::DrawSoundPage>, false},
    {"data/Graphics/Manual/8.bmp", Page<window_art::DrawProgramFilesPage>, false},
};

// Every file an output is written to, with its scale.
template <class Fn>
void ForEachFile(const Output& output, Fn fn) {
  for (const int scale : window_art::kArtScales) {
    if (scale > 1 && !output.scaled) break;
    fn(window_art::ScaledPath(QString::fromLatin1(output.path), scale), scale);
  }
}

// The skin the pictures of the unit are cut from; null, with a message, when it is incomplete.
std::unique_ptr<window_art::DefaultSkin> LoadSkin(const QString& root) {
  auto skin = std::make_unique<window_art::DefaultSkin>(root);
  if (skin->Missing().empty()) return skin;
  for (const std::string& name : skin->Missing()) {
    std::fprintf(stderr, "window_art: the default skin's %s.png is missing or unreadable\n",
                 name.c_str());
  }
  return nullptr;
}

bool WriteAll(const QString& root, const window_art::DefaultSkin& skin) {
  if (!window_art::SansFontIsInstalled()) {
    std::fprintf(stderr, "window_art: Liberation Sans is missing (Debian: fonts-liberation2)\n");
    return false;
  }
  bool ok = true;
  for (const Output& output : kOutputs) {
    ForEachFile(output, [&](const QString& file, int scale) {
      const QString path = root + "/" + file;
      QDir().mkpath(QFileInfo(path).absolutePath());
      if (!ok || !output.draw(skin, scale).save(path)) {
        if (ok) std::fprintf(stderr, "window_art: cannot write %s\n", qPrintable(path));
        ok = false;
        return;
      }
      std::printf("wrote %s\n", qPrintable(file));
    });
  }
  return ok;
}

// Every committed picture is what the generator draws now from the committed skin, so a skin
// that changed without its window pictures being drawn again is caught.
QStringList CheckUpToDate(const QString& root, const window_art::DefaultSkin& skin) {
  QStringList failures;
  for (const Output& output : kOutputs) {
    ForEachFile(output, [&](const QString& file, int scale) {
      const QImage committed(root + "/" + file);
      QImage drawn = output.draw(skin, scale);
      drawn.setDevicePixelRatio(1);
      const QImage::Format format =
          drawn.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
      if (committed.convertToFormat(format) != drawn.convertToFormat(format)) {
        failures << file + QStringLiteral(
                               ": differs from what the generator draws from the committed "
                               "skin; run tools/generate_all.sh");
      }
    });
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check_only = argc == 3 && QByteArray(argv[1]) == "--check";
  if (argc != 2 && !check_only) {
    std::fprintf(stderr, "usage: window_art [--check] <repository root>\n");
    return 2;
  }
  // Text needs the font database, which needs an application; no window is ever opened.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[argc - 1]);
  const std::unique_ptr<window_art::DefaultSkin> skin = LoadSkin(root);
  if (skin == nullptr) return 1;
  if (!check_only && !WriteAll(root, *skin)) return 1;
  QStringList failures = window_art::CheckWindowArt(root);
  failures << CheckUpToDate(root, *skin);
  for (const QString& failure : failures) std::fprintf(stderr, "%s\n", qPrintable(failure));
  if (!failures.isEmpty()) return 1;
  std::printf("all window pictures follow their rules\n");
  return 0;
}
