// Draws the windows' own pictures into the repository (assets/ for the pictures built into the
// program, data/Graphics/Manual/ for the manual pages), then checks what was written. The
// pictures of the unit are cut from the default skin in data/, which must be drawn first.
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
  std::function<QImage(const window_art::DefaultSkin&)> draw;
};

// The pictures that show no unit take no skin.
template <QImage (*kDraw)()>
QImage WithoutSkin(const window_art::DefaultSkin&) {
  return kDraw();
}

QImage ManualButton(window_art::ManualGlyph glyph, bool pressed) {
  return window_art::DrawManualButton(glyph, pressed);
}

const Output kOutputs[] = {
    {"assets/splash_background.png", WithoutSkin<window_art::DrawSplashBackground>},
    {"assets/splash_box.png", window_art::DrawSplashBox},
    {"assets/btn_play.png", WithoutSkin<window_art::DrawPlayButton>},
    {"assets/btn_play_disabled.png", WithoutSkin<window_art::DrawPlayButtonDisabled>},
    {"assets/btn_donate.png", WithoutSkin<window_art::DrawDonateButton>},
    {"assets/game_menu.png", WithoutSkin<window_art::DrawGameMenuPanel>},
    {"assets/manual_close_up.png",
     [](const auto&) { return ManualButton(window_art::ManualGlyph::kClose, false); }},
    {"assets/manual_close_down.png",
     [](const auto&) { return ManualButton(window_art::ManualGlyph::kClose, true); }},
    {"assets/manual_left_up.png",
     [](const auto&) { return ManualButton(window_art::ManualGlyph::kLeft, false); }},
    {"assets/manual_left_down.png",
     [](const auto&) { return ManualButton(window_art::ManualGlyph::kLeft, true); }},
    {"assets/manual_right_up.png",
     [](const auto&) { return ManualButton(window_art::ManualGlyph::kRight, false); }},
    {"assets/manual_right_down.png",
     [](const auto&) { return ManualButton(window_art::ManualGlyph::kRight, true); }},
    {"assets/portrait.png", window_art::DrawPortrait},
    {"data/Graphics/Manual/1.bmp", window_art::DrawHowToPlayPage},
    {"data/Graphics/Manual/2.bmp", window_art::DrawButtonsPage},
    {"data/Graphics/Manual/3.bmp", window_art::DrawWatchPage},
    {"data/Graphics/Manual/4.bmp", window_art::DrawHighScoresPage},
    {"data/Graphics/Manual/5.bmp", WithoutSkin<window_art::DrawMenusPage>},
    {"data/Graphics/Manual/6.bmp", WithoutSkin<window_art::DrawSkinsPage>},
    {"data/Graphics/Manual/7.bmp", WithoutSkin<window_art::DrawSoundPage>},
    {"data/Graphics/Manual/8.bmp", WithoutSkin<window_art::DrawProgramFilesPage>},
};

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
  for (const Output& output : kOutputs) {
    const QString path = root + "/" + QString::fromLatin1(output.path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!output.draw(skin).save(path)) {
      std::fprintf(stderr, "window_art: cannot write %s\n", qPrintable(path));
      return false;
    }
    std::printf("wrote %s\n", output.path);
  }
  return true;
}

// Every committed picture is what the generator draws now from the committed skin, so a skin
// that changed without its window pictures being drawn again is caught.
QStringList CheckUpToDate(const QString& root, const window_art::DefaultSkin& skin) {
  QStringList failures;
  for (const Output& output : kOutputs) {
    const QImage committed(root + "/" + QString::fromLatin1(output.path));
    const QImage drawn = output.draw(skin);
    const QImage::Format format =
        drawn.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (committed.convertToFormat(format) != drawn.convertToFormat(format)) {
      failures << QString::fromLatin1(output.path) +
                      QStringLiteral(
                          ": differs from what the generator draws from the committed "
                          "skin; run tools/generate_all.sh");
    }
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
