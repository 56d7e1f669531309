#pragma once
// The pictures of the windows' own design, built into the program as ":/design/<file>" and drawn
// by tools/window_art with their variants at two and three times the size ("<name>@2x.png"),
// which a zoomed window draws instead. A missing one gives the missing-picture placeholder. A
// picture the host's read-ahead holds is taken from there.

#include <optional>
#include <string>
#include <vector>

#include "forms/picture.h"
#include "pictures/picture_reader.h"
#include "shell/host.h"

namespace morvik {

forms::Picture DesignPicture(const Host& host, const std::string& file);

// Several at once, decoded side by side on the host's workers.
std::vector<forms::Picture> DesignPictures(const Host& host, const std::vector<std::string>& files);

// Where a design picture lies among the program's own pictures, as a read-ahead holds it, and
// its reading there: the image as decoded, null when it is missing.
std::string DesignPicturePath(const std::string& file);
pictures::PictureResult ReadDesignPicture(const std::string& path);
// The same for a plain PNG (pictures/png_decoder.h) with no toolkit object, before the
// application object exists; nothing for any other picture.
std::optional<pictures::PictureResult> ReadDesignPictureWithoutToolkit(const std::string& path);

}  // namespace morvik
