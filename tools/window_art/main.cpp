// Draws the windows' own pictures into the repository (assets/ for the pictures built into the
// program, data/Graphics/Manual/ for the manual pages), then checks what was written.
//   window_art <repository root>          draw, write and check
//   window_art --check <repository root>  check the pictures already there

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>

#include "art_checks.h"
#include "art_painting.h"
#include "game_menu_art.h"
#include "manual_button_art.h"
#include "manual_pages.h"
#include "portrait_art.h"
#include "splash_art.h"

namespace {

struct Output {
  const char* path;
  std::function<QImage()> draw;
};

const Output kOutputs[] = {
    {"assets/splash_background.png", window_art::DrawSplashBackground},
    {"assets/splash_box.png", window_art::DrawSplashBox},
    {"assets/btn_play.png", window_art::DrawPlayButton},
    {"assets/btn_play_disabled.png", window_art::DrawPlayButtonDisabled},
    {"assets/btn_donate.png", window_art::DrawDonateButton},
    {"assets/game_menu.png", window_art::DrawGameMenuPanel},
    {"assets/manual_close_up.png",
     [] { return window_art::DrawManualButton(window_art::ManualGlyph::kClose, false); }},
    {"assets/manual_close_down.png",
     [] { return window_art::DrawManualButton(window_art::ManualGlyph::kClose, true); }},
    {"assets/manual_left_up.png",
     [] { return window_art::DrawManualButton(window_art::ManualGlyph::kLeft, false); }},
    {"assets/manual_left_down.png",
     [] { return window_art::DrawManualButton(window_art::ManualGlyph::kLeft, true); }},
    {"assets/manual_right_up.png",
     [] { return window_art::DrawManualButton(window_art::ManualGlyph::kRight, false); }},
    {"assets/manual_right_down.png",
     [] { return window_art::DrawManualButton(window_art::ManualGlyph::kRight, true); }},
    {"assets/portrait.png", window_art::DrawPortrait},
    {"data/Graphics/Manual/1.bmp", window_art::DrawHowToPlayPage},
    {"data/Graphics/Manual/2.bmp", window_art::DrawButtonsPage},
    {"data/Graphics/Manual/3.bmp", window_art::DrawWatchPage},
    {"data/Graphics/Manual/4.bmp", window_art::DrawHighScoresPage},
    {"data/Graphics/Manual/5.bmp", window_art::DrawMenusPage},
    {"data/Graphics/Manual/6.bmp", window_art::DrawSkinsPage},
    {"data/Graphics/Manual/7.bmp", window_art::DrawSoundPage},
    {"data/Graphics/Manual/8.bmp", window_art::DrawProgramFilesPage},
};

bool WriteAll(const QString& root) {
  if (!window_art::SansFontIsInstalled()) {
    std::fprintf(stderr, "window_art: Liberation Sans is missing (Debian: fonts-liberation2)\n");
    return false;
  }
  for (const Output& output : kOutputs) {
    const QString path = root + "/" + QString::fromLatin1(output.path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!output.draw().save(path)) {
      std::fprintf(stderr, "window_art: cannot write %s\n", qPrintable(path));
      return false;
    }
    std::printf("wrote %s\n", output.path);
  }
  return true;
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
  if (!check_only && !WriteAll(root)) return 1;
  const QStringList failures = window_art::CheckWindowArt(root);
  for (const QString& failure : failures) std::fprintf(stderr, "%s\n", qPrintable(failure));
  if (!failures.isEmpty()) return 1;
  std::printf("all window pictures follow their rules\n");
  return 0;
}
