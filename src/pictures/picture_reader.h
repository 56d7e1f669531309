#pragma once
// Reads a picture file with the reader chosen by its extension, without regard to case: bmp,
// png, jpg, jpeg, ico, and metafiles: wmf, emf (metafile_reader.h). Anything else is refused
// with "Unknown picture file extension (.ext)";
// a file that cannot be opened or decoded, or that is larger than the reader may allocate, gives
// the system's or the reader's own message; a folder, FIFO or device at the path is refused
// unopened ("not a regular file"), and a file over 64 MB unread ("the file is too large"). Data
// that decodes only in part (cut short, or corrupt inside) is refused too, instead of showing a
// picture with a part made up, and so is an indexed picture whose pixels name colours past its
// colour table. Each of these messages begins with the file's name ("<path>: <what>"). Nothing is
// allocated for a refused picture. The path is resolved as ResolvePath does, and handed to the
// system as its bytes.

#include <QByteArray>
#include <optional>
#include <string>

#include "forms/picture.h"

namespace pictures {

struct PictureResult {
  forms::Picture picture;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

// How a read keeps a picture: as its pixels, or, where the file is much smaller than its pixels
// (a JPEG), as the file's bytes (forms::Picture::Held), read into memory once, decoded whole as
// a check and decoded again where the picture is drawn. Any other picture keeps its pixels.
enum class Keep { kPixels, kFileBytes };

PictureResult ReadPicture(const std::string& path, Keep keep = Keep::kPixels);

// The pixels of a picture held as its file's bytes, decoded as the read that checked them did;
// null for a picture kept as pixels.
QImage DecodeHeld(const forms::Picture& picture);

// The same for the bytes of a file already in memory; `name` is the file's name, whose extension
// chooses the reader and which the messages name.
PictureResult DecodePicture(const QByteArray& bytes, const std::string& name);

// The same as ReadPicture for a JPEG file or a plain PNG (png_decoder.h), made with no toolkit
// object at all (the file is read with the system's own calls), so that it may run on a thread
// of its own before the application object exists. Nothing for any other kind of file, for a
// PNG whose reading is left to the toolkit, or a file that cannot be opened and read:
// ReadPicture then reads it as ever.
std::optional<PictureResult> ReadPictureWithoutToolkit(const std::string& path,
                                                       Keep keep = Keep::kPixels);
// The same for bytes already in memory, as DecodePicture takes them.
std::optional<PictureResult> DecodePictureWithoutToolkit(const QByteArray& bytes,
                                                         const std::string& name,
                                                         Keep keep = Keep::kPixels);
// Whether the path's extension chooses a reader the two above may stand in for.
bool ReadableWithoutToolkit(const std::string& path);

}  // namespace pictures
