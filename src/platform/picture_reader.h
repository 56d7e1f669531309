#pragma once
// Reads a picture file with the reader chosen by its extension, without regard to case: bmp,
// png, jpg, jpeg, ico, and the metafiles wmf and emf (metafile_reader.h). Anything else is
// refused with "Unknown picture file extension (.ext)";
// a file that cannot be decoded, or that is larger than the reader may allocate, gives the
// reader's own message. Nothing is allocated for a refused picture. The path is resolved as
// ResolvePath does.

#include <string>

#include "forms/picture.h"

namespace platform {

struct PictureResult {
  forms::Picture picture;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

PictureResult ReadPicture(const std::string& path);

}  // namespace platform
