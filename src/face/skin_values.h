#pragma once
// The values the skin loader derives from the text of Config.ini: folders, picture paths,
// colours and the unit's offsets on the screen. Pure functions of their inputs (picture paths
// look at the disk), so each rule is tested on its own.

#include <optional>
#include <string>
#include <string_view>

#include "forms/types.h"
#include "system/data_folders.h"
#include "system/desktop.h"

namespace morvik::skin {

// The largest client size a skin may give a window, for the largest screen attached: that
// screen's, or 1280 x 1024 where every screen is smaller, and never more than 8192 a side. A
// window larger than any screen is no skin's layout but a damaged value, and its pictures would
// take memory by the size asked for.
sys::ScreenSize WindowBound(const sys::ScreenSize& largest);

// A folder value ends in "\": it is appended unless already there ("" becomes "\").
std::string FolderValue(std::string_view text);

// Whether a file-name value names a picture at all: "" and "nil" (exactly so) name none.
bool NamesPicture(std::string_view name);

// The local path of folder + name, both written the Windows way, as the data lookup finds it
// (a relative name in the first data folder that holds it); the case of each component is taken
// from what exists.
std::string PicturePath(const sys::DataFolders& data, std::string_view folder,
                        std::string_view name);

// A colour value by the integer rule (0x00BBGGRR, red lowest), or the error of a value that is
// not a number.
struct ColourValue {
  forms::Color colour;
  std::string error;  // "'<text>' is not a valid integer value", or empty
};
ColourValue ParseColour(std::string_view text);

// An offset along one axis: a non-zero integer is the offset itself; 0, and any text that is not
// a number, centres the game on the screen, half the difference rounded toward zero.
int GameOffset(std::string_view text, int screen_px, int game_px);

}  // namespace morvik::skin
