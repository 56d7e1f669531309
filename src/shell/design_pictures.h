#pragma once
// The pictures of the windows' own design, built into the program as ":/design/<file>" and drawn
// by tools/window_art. The windows made one after another at start-up would decode theirs one
// after another; instead the first request decodes all of them side by side on worker threads,
// and each request takes its own, once (a second request for the same file decodes it again).
// Called from one thread.

#include <string>

#include "forms/picture.h"

namespace morvik {

// The design picture of that file, or the missing-picture placeholder when there is none.
forms::Picture DesignPicture(const std::string& file);

}  // namespace morvik
