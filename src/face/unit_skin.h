#pragma once
// The unit as a skin shows it, without a window: the picture and place of each of the 85
// segments as Config.ini gives them, and the body with the lit segments of a unit composed into
// one image. The main window's skin load reads each segment through ReadSegmentLook too; a front
// end that is not a window loads a whole skin with LoadUnitSkin and draws ComposeUnit's image.
// Qt Gui at most: images and painting on images, no widget and no application object.

#include <QImage>
#include <QRect>
#include <array>
#include <string>
#include <utility>

#include "forms/picture.h"
#include "forms/types.h"
#include "pictures/picture_batch.h"
#include "system/data_folders.h"
#include "system/ini_reader.h"
#include "system/worker_pool.h"
#include "unit/unit.h"

namespace morvik::face {

// A damaged size value must not ask for a unit of gigabytes; no skin needs more than this.
inline constexpr int kMaxGamePx = 8192;

inline constexpr const char* kConfigMissing =
    "Configuration file (Config.ini) not found. Please reinstall the game.";

// The unit's size, GameWidth and GameHeight of [Common], kept to 0..max_width and
// 0..max_height.
std::pair<int, int> GameSize(const sys::IniFile& ini, int max_width = kMaxGamePx,
                             int max_height = kMaxGamePx);

// A picture as read, knowing its file.
forms::Picture FromFile(const pictures::PictureResult& read, const std::string& path);

// One segment as the skin gives it: its place (offsets added), and its picture when the section
// names one (the placeholder when its file is missing).
struct SegmentLook {
  bool named = false;  // the section names a picture; otherwise the segment keeps its own
  forms::Picture picture;
  forms::Rect place;
};

// Reads section Image`n` of the skin, its picture from `batch` at `path` (empty: none found).
// A picture that exists but cannot be read gives its error text, and `look` is left as it was.
std::string ReadSegmentLook(const sys::IniFile& ini, const std::string& path,
                            pictures::PictureBatch& batch, int n, int offset_x, int offset_y,
                            SegmentLook& look);

struct UnitSkin {
  int width = 564;
  int height = 372;
  std::array<SegmentLook, segment::kCount + 1> segments;  // Image1 to Image85 at 1 to 85
};

struct UnitSkinLoad {
  UnitSkin skin;
  // Empty, or the text to show: no Config.ini, or the first picture that could not be read
  // (the segments before it are loaded).
  std::string error;
};

// The windowed layout of the skin of Config.ini found in `data`, its pictures decoded on
// `workers`.
UnitSkinLoad LoadUnitSkin(const sys::DataFolders& data, sys::WorkerPool& workers);

// The body with the unit's lit segments, in the window's layer order, as one ARGB image of the
// skin's size; see-through wherever no picture covers it. A digit position shows the picture of
// its glyph's source.
QImage ComposeUnit(const UnitSkin& skin, const Unit& unit);

// The segments' sharper pictures for drawing the unit at a whole `scale` (2 to 4 have variants,
// pictures/sharper_variant.h): for each, the variant with the largest factor that divides the
// scale, as the zoomed window draws it; an empty picture where there is none.
struct SharperSkin {
  int scale = 1;
  std::array<forms::Picture, segment::kCount + 1> segments;
};
SharperSkin LoadSharperSkin(const UnitSkin& skin, int scale);

// The part `area` of the same picture (a rectangle in the skin's pixels) at `sharper.scale`
// times its size, from the sharper pictures where there are any and by repeating the others'
// pixels; only the segments that reach into the area are drawn.
QImage ComposeUnit(const UnitSkin& skin, const Unit& unit, const SharperSkin& sharper,
                   const QRect& area);

}  // namespace morvik::face
