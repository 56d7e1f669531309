// Previews of the committed skin, put together from the files as the window paints them: the
// visible pictures in the window's layer order over the key-coloured window, which is then
// keyed out onto a grey desktop, so that a blended edge would show as a pink fringe.

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <set>
#include <string>

#include "face/skin_design.h"
#include "pictures.h"
#include "skin_files.h"

namespace skin_art {

namespace {

// Bottom to top, as the window paints its unit pictures.
constexpr const char* kLayers[] = {"im_background",
                                   "im_panel_game_a",
                                   "im_panel_game_b",
                                   "im_panel_miss_10",
                                   "im_panel_miss_09",
                                   "im_panel_miss_08",
                                   "im_panel_miss_07",
                                   "im_panel_miss_06",
                                   "im_panel_miss_05",
                                   "im_panel_miss_04",
                                   "im_panel_miss_03",
                                   "im_panel_miss_02",
                                   "im_panel_miss_01",
                                   "im_panel_time_1",
                                   "im_panel_time_2",
                                   "im_panel_digit_pos_1",
                                   "im_panel_digit_pos_2",
                                   "im_panel_time_colon",
                                   "im_panel_digit_pos_3",
                                   "im_panel_digit_pos_4",
                                   "im_panel_time_am",
                                   "im_panel_time_pm",
                                   "im_panel_bell",
                                   "im_panel_alarm",
                                   "im_panel_chrono",
                                   "im_panel_date",
                                   "btn_set_top",
                                   "btn_time_down",
                                   "btn_time_top",
                                   "btn_game_a_down",
                                   "btn_game_a_top",
                                   "btn_game_b_down",
                                   "btn_game_b_top",
                                   "btn_left_down",
                                   "btn_left_top",
                                   "btn_right_down",
                                   "btn_right_top",
                                   "im_hero_01",
                                   "im_hero_02",
                                   "im_hero_03",
                                   "im_hero_04",
                                   "im_hero_05",
                                   "im_hero_06",
                                   "im_hero_07",
                                   "im_hero_08",
                                   "im_hero_09",
                                   "im_hero_11",
                                   "im_item_1_01",
                                   "im_item_1_02",
                                   "im_item_1_03",
                                   "im_item_1_04",
                                   "im_item_1_05",
                                   "im_item_1_06",
                                   "im_item_1_07",
                                   "im_item_1_08",
                                   "im_item_1_09",
                                   "im_item_1_10",
                                   "im_item_2_01",
                                   "im_item_2_02",
                                   "im_item_2_03",
                                   "im_item_2_04",
                                   "im_item_2_05",
                                   "im_item_2_06",
                                   "im_item_2_07",
                                   "im_item_2_08",
                                   "im_item_2_09",
                                   "im_item_2_10",
                                   "im_miss_1",
                                   "im_miss_2_3",
                                   "im_miss_4_5",
                                   "im_miss_6_7",
                                   "im_miss_8_9",
                                   "im_gate_1_up",
                                   "im_gate_2_down",
                                   "im_background_screen_top"};

// One state of the display. `shown` holds layer names from kLayers; their order in the set has no
// effect, since Paint walks kLayers, and a name that is not in that table is never drawn. `digits`
// needs all four characters, because Paint reads it with at(), which throws on a shorter string.
struct Scene {
  std::set<std::string> shown;
  std::string digits;  // four characters, ' ' for a blank position
};

// The committed skin held in memory: the constructor reads all 85 sections once, and Paint then
// draws any scene from them without touching the disk. Pictures and rectangles are both keyed by
// the design table's control name, the same names that kLayers and Scene use.
class Skin {
 public:
  // The file names and rectangles come from the ini text, while the control names come from the
  // design table by section number. A coordinate that does not begin with a number makes std::stoi
  // throw, so that case ends in an exception and not in Complete() returning false.
  Skin(const QString& root, const IniText& ini) {
    for (int n = 1; n <= 85; ++n) {
      const std::string section = "Image" + std::to_string(n);
      const std::string file = ini.Value(section, "Filename");
      const std::string name = morvik::SkinDesign().at(static_cast<size_t>(n)).name;
      rects_[name] =
          QRect(std::stoi(ini.Value(section, "Left")), std::stoi(ini.Value(section, "Top")),
                std::stoi(ini.Value(section, "Width")), std::stoi(ini.Value(section, "Height")));
      // A section without a file keeps its rectangle, which Paint still needs for placing digits,
      // and does not count as incomplete.
      if (file == "nil") continue;
      pictures_[name] = QImageReader(DataPath(root, ini.Value("Common", "SkinDir"), file)).read();
      // One unreadable picture makes the flag false for good; the loop still goes through the
      // remaining sections.
      complete_ = complete_ && !pictures_[name].isNull();
    }
  }
  bool Complete() const { return complete_; }

  // Draws the scene with the unit's top-left corner at `offset`. Each picture goes at its
  // rectangle's corner in its own size; the rectangle's width and height are not used. Later
  // layers cover earlier ones, so the order of kLayers decides what ends up on top.
  void Paint(QPainter& painter, QPoint offset, const Scene& scene) const {
    for (const char* layer : kLayers) {
      const std::string name = layer;
      // The body, the glass and the digit positions are always visible; a blank digit is a
      // position without a picture.
      const bool always = name == "im_background" || name == "im_background_screen_top" ||
                          name.starts_with("im_panel_digit_pos_");
      if (!always && !scene.shown.contains(name)) continue;
      // A section that has no picture yields a null image here, which QPainter draws as nothing; a
      // plain at() would throw instead.
      QImage picture = pictures_.contains(name) ? pictures_.at(name) : QImage();
      if (name.starts_with("im_panel_digit_pos_")) {
        // The position's last character picks the digit: for "im_panel_digit_pos_3" the index is
        // '3' - '1' = 2, which in "  27" is the '2'.
        const char digit = scene.digits.at(static_cast<size_t>(name.back() - '1'));
        if (digit == ' ') continue;
        // The glyph is borrowed from the number's own section but drawn at the position's
        // rectangle, because `name` still names the position below.
        picture = pictures_.at(std::string("im_panel_number_") + digit);
      }
      painter.drawImage(rects_.at(name).topLeft() + offset, picture);
    }
  }

 private:
  std::map<std::string, QImage> pictures_;
  std::map<std::string, QRect> rects_;
  bool complete_ = true;
};

// Starts from the layer table, so a mark or figure added there is lit here as well. Buttons stay
// out except btn_set_top, and 8 is the digit that uses all seven segments.
Scene AllLit() {
  Scene scene{{}, "8888"};
  for (const char* layer : kLayers) {
    const std::string name = layer;
    if (!name.starts_with("btn_") || name == "btn_set_top") scene.shown.insert(name);
  }
  for (const char* button :
       {"btn_time_down", "btn_game_a_down", "btn_game_b_down", "btn_left_down", "btn_right_down"}) {
    scene.shown.erase(button);
  }
  return scene;
}

// Game A with 27 points and two misses: the hero has just stepped right into place 5, the
// gate is open, three crates and three drums are on their way, and Right is held.
Scene MomentOfPlay() {
  return {{"im_panel_game_a", "im_panel_miss_01", "im_panel_miss_02", "btn_set_top",
           "btn_right_down", "btn_time_top", "btn_game_a_top", "btn_game_b_top", "btn_left_top",
           "btn_right_top", "im_hero_05", "im_item_1_03", "im_item_1_07", "im_item_1_10",
           "im_item_2_02", "im_item_2_06", "im_item_2_09", "im_gate_1_up"},
          "  27"};
}

// The window as the desktop shows it: exact key-colour pixels let the grey desktop through.
QImage Windowed(const Skin& skin, const Scene& scene) {
  // The same size as the body, so design coordinates are window pixels and the offset can be zero.
  QImage window(564, 372, QImage::Format_RGB32);
  // Wherever the skin is see-through this exact colour survives, and the loop below looks for it.
  window.fill(QColor(255, 0, 255));
  QPainter painter(&window);
  skin.Paint(painter, {0, 0}, scene);
  painter.end();
  for (int y = 0; y < window.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(window.scanLine(y));
    for (int x = 0; x < window.width(); ++x) {
      // The mask drops the top byte, which an RGB32 pixel holds as 0xff: 0xffff00ff becomes
      // 0xff00ff and matches. A pixel even slightly blended with the key colour does not match and
      // stays pinkish.
      if ((row[x] & 0xffffff) == 0xff00ff) row[x] = qRgb(128, 132, 138);
    }
  }
  return window;
}

// Paints the backdrop, the logo and then the unit, at full size, and shrinks the result only at
// the end. No key colour is needed, as the see-through parts of the body let the backdrop show
// directly.
QImage Fullscreen(const QString& root, const IniText& ini, const Skin& skin, const Scene& scene) {
  const QSize screen(1920, 1080);
  QImage window(screen, QImage::Format_RGB32);
  // Gives every pixel a defined colour first, since a new QImage is uninitialised; it remains
  // visible where the backdrop draws nothing.
  window.fill(QColor(42, 27, 16));
  QPainter painter(&window);
  const std::string dir = ini.Value("Fullscreen", "BackdropDir");
  // The backdrop is stretched to the whole window, whatever size its file has.
  painter.drawImage(window.rect(),
                    QImage(DataPath(root, dir, ini.Value("Fullscreen", "BackdropFile"))));
  const QImage logo = ReadPictureFile(DataPath(root, dir, ini.Value("Fullscreen", "LogoFile")));
  // Flush with the top right corner: a logo 64 pixels wide starts at x = 1920 - 64 = 1856.
  painter.drawImage(screen.width() - logo.width(), 0, logo);
  // Centres the unit: (1920 - 564) / 2 = 678 across and (1080 - 372) / 2 = 354 down.
  skin.Paint(painter, {(screen.width() - 564) / 2, (screen.height() - 372) / 2}, scene);
  painter.end();
  // Halving both sides gives 960 x 540, so ignoring the aspect ratio distorts nothing.
  return window.scaled(screen / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool Save(const QImage& image, const QString& path, bool doubled) {
  bool ok = image.save(path + QStringLiteral(".png"));
  // The default scaling does not smooth, so each pixel becomes a hard 2 x 2 block and edges can be
  // judged by eye. If the first file fails, the enlarged one is not tried.
  if (doubled) ok = ok && image.scaled(image.size() * 2).save(path + QStringLiteral("_x2.png"));
  return ok;
}

}  // namespace

// Reads the ini file, loads the skin through it and writes five PNG files into `out_dir`, creating
// the folder if needed. Returns false when the ini cannot be opened, a picture is unreadable, or a
// folder or file cannot be written.
bool WritePreviews(const QString& root, const QString& out_dir) {
  QFile file(root + QStringLiteral("/") + QString::fromLatin1(kConfigFile));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const IniText ini = ParseIni(file.readAll().toStdString());
  const Skin skin(root, ini);
  // The skin is checked before the folder is made, so an incomplete skin leaves nothing behind.
  if (!skin.Complete() || !QDir().mkpath(out_dir)) return false;
  // The chain stops at the first failed save; previews written before it stay in the folder.
  return Save(Windowed(skin, AllLit()), out_dir + QStringLiteral("/all_lit"), true) &&
         Save(Windowed(skin, MomentOfPlay()), out_dir + QStringLiteral("/play"), true) &&
         Save(Fullscreen(root, ini, skin, MomentOfPlay()), out_dir + QStringLiteral("/fullscreen"),
              false);
}

}  // namespace skin_art
