/*
 * Small conversions from configuration text and screen sizes to usable values, with no state
 * between calls. Bad input doesn't throw here: sizes are clamped, a bad offset falls back to
 * centring, and a bad colour comes back as an error text.
 */
#include "face/skin_values.h"

#include <algorithm>

#include "system/integer.h"

namespace morvik::skin {

sys::ScreenSize WindowBound(const sys::ScreenSize& largest) {
  constexpr int kSmallScreenWidth_px = 1280, kSmallScreenHeight_px = 1024, kMaxSide_px = 8192;
  // Each side is clamped on its own: 1920 x 800 gives 1920 x 1024.
  return {std::clamp(largest.width_px, kSmallScreenWidth_px, kMaxSide_px),
          std::clamp(largest.height_px, kSmallScreenHeight_px, kMaxSide_px)};
}

std::string FolderValue(std::string_view text) {
  std::string folder(text);
  if (!folder.ends_with('\\')) folder += '\\';
  return folder;
}

bool NamesPicture(std::string_view name) { return !name.empty() && name != "nil"; }

std::string PicturePath(const sys::DataFolders& data, std::string_view folder,
                        std::string_view name) {
  std::string joined(folder);
  joined += name;
  return data.Find(joined);
}

ColourValue ParseColour(std::string_view text) {
  const std::optional<int32_t> value = sys::ParseInteger(text);
  // Callers must test the error, because the colour beside it is only a default.
  if (!value) return {{}, "'" + std::string(text) + "' is not a valid integer value"};
  return {forms::Color::FromBgr(static_cast<uint32_t>(*value)), {}};
}

int GameOffset(std::string_view text, int screen_px, int game_px) {
  const int32_t offset = sys::ParseInteger(text).value_or(0);
  if (offset != 0) return offset;
  // Integer division rounds toward zero, also when the game is larger than the screen.
  return static_cast<int>((int64_t{screen_px} - game_px) / 2);
}

}  // namespace morvik::skin
