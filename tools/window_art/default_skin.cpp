#include "default_skin.h"

#include <QPainter>
#include <algorithm>

#include "face/skin_design.h"

namespace window_art {

namespace {

constexpr QSize kUnitSize(564, 372);

bool IsDigitPosition(int image_no) { return image_no >= 26 && image_no <= 29; }

}  // namespace

DefaultSkin::DefaultSkin(const QString& root) {
  for (int n = 1; n <= 85; ++n) {
    if (IsDigitPosition(n)) continue;
    const std::string name = morvik::SkinDesign().at(static_cast<size_t>(n)).name;
    QImage picture(root + QStringLiteral("/data/Graphics/Skin/") + QString::fromStdString(name) +
                   QStringLiteral(".png"));
    if (picture.isNull()) {
      missing_.push_back(name);
      continue;
    }
    // Premultiplied, the body's see-through outside (key colour at alpha 0) is plain
    // transparency and cannot tint the outline's edge when the unit is shrunk.
    pictures_[name] = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
}

QRect DefaultSkin::RectOf(const std::string& name) const {
  for (const morvik::SegmentDesign& design : morvik::SkinDesign()) {
    if (design.name == name) {
      return {design.rect.left, design.rect.top, design.rect.width, design.rect.height};
    }
  }
  return {};
}

QImage DefaultSkin::Unit(const UnitScene& scene) const {
  QImage unit(kUnitSize, QImage::Format_ARGB32_Premultiplied);
  unit.fill(Qt::transparent);
  QPainter painter(&unit);
  const auto draw = [&](const std::string& name, const std::string& picture) {
    const auto found = pictures_.find(picture);
    if (found != pictures_.end()) painter.drawImage(RectOf(name).topLeft(), found->second);
  };
  draw("im_background", "im_background");
  // The segments in the order of the design table, which lays the playfield's figures over the
  // panel's marks as the window does; only the glass sheen comes last.
  for (int n = 14; n <= 85; ++n) {
    const std::string name = morvik::SkinDesign().at(static_cast<size_t>(n)).name;
    if (IsDigitPosition(n)) {
      const char digit = scene.digits.at(static_cast<size_t>(n - 26));
      if (digit != ' ') draw(name, std::string("im_panel_number_") + digit);
      continue;
    }
    if (std::find(scene.shown.begin(), scene.shown.end(), name) != scene.shown.end()) {
      draw(name, name);
    }
  }
  draw("im_background_screen_top", "im_background_screen_top");
  painter.end();
  return unit;
}

QImage DefaultSkin::SmallUnit(const UnitScene& scene, QSize size, int scale) const {
  QImage small = Unit(scene).scaled(size * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  small.setDevicePixelRatio(scale);
  return small;
}

UnitScene GameScene() {
  return {{"im_panel_game_a", "im_panel_miss_01", "im_hero_05", "im_item_1_03", "im_item_1_08",
           "im_item_1_10", "im_item_2_02", "im_item_2_05", "im_item_2_09", "im_gate_1_up"},
          "  12"};
}

}  // namespace window_art
