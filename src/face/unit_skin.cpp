#include "face/unit_skin.h"

#include <QPainter>
#include <algorithm>
#include <climits>

#include "face/skin_design.h"
#include "face/skin_pictures.h"
#include "face/skin_values.h"
#include "pictures/sharper_variant.h"
#include "system/paths.h"

namespace morvik::face {

namespace {

// Window coordinates from damaged values stay in range instead of overflowing.
int Offset(int32_t value, int offset) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{value} + offset, INT_MIN, INT_MAX));
}

// Bottom first, as the main window lays out its controls: the body, the panel's icons, marks
// and digits, the glyph sources, the buttons (each pressed picture under its top), the hero, the
// items, the miss pictures, the gates and the screen top.
constexpr std::array<int, segment::kCount> kLayerOrder = {
    1,  14, 15, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 33, 34, 26, 27, 30, 28, 29, 31, 32,
    35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 9,  7,  8,  3,  4,  5,  6,  10,
    11, 12, 13, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 66, 67, 68, 69, 70, 71, 72, 73, 74,
    75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 59, 60, 61, 62, 63, 64, 65, 2};

// A place as Qt's, far past any image's edge before its right edge could overflow.
QRect ToQRect(const forms::Rect& r) {
  constexpr int kFar = 1 << 24;
  return {std::clamp(r.left, -kFar, kFar), std::clamp(r.top, -kFar, kFar), r.width, r.height};
}

}  // namespace

std::pair<int, int> GameSize(const sys::IniFile& ini, int max_width, int max_height) {
  return {std::clamp(ini.ReadInteger("Common", "GameWidth", 564), 0, max_width),
          std::clamp(ini.ReadInteger("Common", "GameHeight", 372), 0, max_height)};
}

forms::Picture FromFile(const pictures::PictureResult& read, const std::string& path) {
  forms::Picture picture = read.picture;
  picture.source = path;
  return picture;
}

std::string ReadSegmentLook(const sys::IniFile& ini, const std::string& path,
                            pictures::PictureBatch& batch, int n, int offset_x, int offset_y,
                            SegmentLook& look) {
  const std::string section = "Image" + std::to_string(n);
  if (skin::NamesPicture(ini.ReadString(section, "Filename", ""))) {
    if (!path.empty()) {
      const pictures::PictureResult read = batch.Take(path);
      if (!read.Ok()) return read.error;
      look.picture = FromFile(read, path);
    } else {
      look.picture = forms::MissingPicture();
    }
    look.named = true;
  }
  // No segment is larger than the largest unit; a negative size is an empty segment.
  look.place = {Offset(ini.ReadInteger(section, "Left", 0), offset_x),
                Offset(ini.ReadInteger(section, "Top", 0), offset_y),
                std::clamp(ini.ReadInteger(section, "Width", 0), 0, kMaxGamePx),
                std::clamp(ini.ReadInteger(section, "Height", 0), 0, kMaxGamePx)};
  return {};
}

UnitSkinLoad LoadUnitSkin(const sys::DataFolders& data, sys::WorkerPool& workers) {
  UnitSkinLoad load;
  const std::string config = data.Find("Config.ini");
  if (!sys::FileExists(config)) {
    load.error = kConfigMissing;
    return load;
  }
  const sys::IniFile ini = sys::IniFile::Open(config);
  const skin::SkinPictures::Paths paths = skin::SkinPictures(ini, data).All(false);
  pictures::PictureBatch batch(workers, nullptr, paths.InOrder());
  std::tie(load.skin.width, load.skin.height) = GameSize(ini);
  for (int n = 1; n <= segment::kCount; ++n) {
    load.error = ReadSegmentLook(ini, paths.controls[static_cast<size_t>(n)], batch, n, 0, 0,
                                 load.skin.segments[static_cast<size_t>(n)]);
    if (!load.error.empty()) break;
  }
  return load;
}

SharperSkin LoadSharperSkin(const UnitSkin& skin, int scale) {
  SharperSkin sharper;
  sharper.scale = std::max(1, scale);
  for (size_t n = 1; n < skin.segments.size(); ++n) {
    const forms::Picture& picture = skin.segments[n].picture;
    if (picture.Empty()) continue;
    // The largest factor that divides the scale, so that drawing it takes whole repetitions.
    for (int factor = sharper.scale; factor >= 2; --factor) {
      if (sharper.scale % factor != 0) continue;
      if (std::optional<forms::Picture> read = pictures::ReadSharperVariant(picture, factor)) {
        sharper.segments[n] = std::move(*read);
        break;
      }
    }
  }
  return sharper;
}

namespace {

// The part `area` of the unit (in its own pixels) at the sharper pictures' scale.
QImage Compose(const UnitSkin& skin, const Unit& unit, const SharperSkin* sharper,
               const QRect& area) {
  const int scale = sharper ? sharper->scale : 1;
  QImage image(std::max(1, area.width()) * scale, std::max(1, area.height()) * scale,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(scale, scale);
  painter.translate(-area.topLeft());
  const auto& design = SkinDesign();
  for (const int n : kLayerOrder) {
    if (!unit.Lit(n)) continue;
    const SegmentLook& look = skin.segments[static_cast<size_t>(n)];
    const QRect place = ToQRect(look.place);
    if (!place.intersects(area)) continue;
    size_t source = static_cast<size_t>(n);
    if (const int position = segment::DigitPosition(n)) {
      const int glyph = unit.Glyph(position);
      if (glyph == kBlank) continue;
      source = static_cast<size_t>(segment::kNumber0 + glyph);
    }
    const forms::Picture& picture = skin.segments[source].picture;
    const forms::Picture* drawn = &picture;
    if (sharper && !sharper->segments[source].Empty()) drawn = &sharper->segments[source];
    const QImage& pixels = drawn->ForDrawing(design[static_cast<size_t>(n)].transparent);
    if (pixels.isNull()) continue;
    painter.save();
    painter.setClipRect(place);
    // At the picture's own size in the unit's pixels, whatever the size of its variant; a
    // picture with no variant is drawn larger by repeating its pixels.
    painter.drawImage(QRect(place.topLeft(), QSize(picture.Width(), picture.Height())), pixels);
    painter.restore();
  }
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage ComposeUnit(const UnitSkin& skin, const Unit& unit) {
  return Compose(skin, unit, nullptr, QRect(0, 0, skin.width, skin.height));
}

QImage ComposeUnit(const UnitSkin& skin, const Unit& unit, const SharperSkin& sharper,
                   const QRect& area) {
  return Compose(skin, unit, &sharper, area);
}

}  // namespace morvik::face
