#pragma once
// The sharper variants of a picture for a unit drawn larger than its skin: "name@2x.png" to
// "name@4x.png" beside the file "name.png" the picture was read from (a file, or one of the
// program's own pictures, ":/design/name.png"). A variant that is missing, unreadable or not
// exactly that many times the picture's size counts as absent; a metafile with no variant file
// is drawn anew at the larger size. The Qt window and the libretro core both draw from these.

#include <optional>
#include <string>

#include "forms/picture.h"

namespace pictures {

// The variant file of `path` at scale n: the stem, "@<n>x", then the extension.
std::string VariantPath(const std::string& path, int n);

// The variant of `picture` at `factor` times its size, read now; nothing when there is none.
std::optional<forms::Picture> ReadSharperVariant(const forms::Picture& picture, int factor);

}  // namespace pictures
