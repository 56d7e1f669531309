#pragma once
// The pictures of the windows' own design, built into the program as ":/design/<file>" and drawn
// by tools/window_art. A missing one gives the missing-picture placeholder.

#include <string>
#include <vector>

#include "forms/picture.h"

namespace morvik {

forms::Picture DesignPicture(const std::string& file);

// Several at once, decoded side by side; every decode is over when it returns.
std::vector<forms::Picture> DesignPictures(const std::vector<std::string>& files);

}  // namespace morvik
