/*
 * Finds a larger rendering of a picture from the path it was read from: the variant's path is
 * built, looked for among the resources or on disk, and read. A metafile is redrawn at the factor
 * only when no variant file exists, not when one fails to read. Either result must then pass the
 * size check, and a failed read ends as nothing, its message dropped.
 */
#include "pictures/sharper_variant.h"

#include <QFile>
#include <QImage>

#include "pictures/metafile/metafile_reader.h"
#include "pictures/picture_reader.h"
#include "system/paths.h"

namespace pictures {

namespace {

// The program's own pictures lie in its resources, with their variants beside them; every other
// picture is a file.
bool IsBuiltIn(const std::string& path) { return path.starts_with(":/"); }

bool VariantExists(const std::string& path) {
  return IsBuiltIn(path) ? QFile::exists(QString::fromStdString(path)) : sys::FileExists(path);
}

PictureResult ReadVariant(const std::string& path) {
  if (!IsBuiltIn(path)) return ReadPicture(path);
  const QImage image(QString::fromStdString(path));
  if (image.isNull()) return {{}, "unreadable"};
  return {forms::Picture::FromImage(forms::SmallestExactForm(image)), {}};
}

}  // namespace

std::string VariantPath(const std::string& path, int n) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  // A dot in a folder's name starts no extension: "a.b/c" at 2 gives "a.b/c@2x".
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const size_t at = has_extension ? dot : path.size();
  return path.substr(0, at) + "@" + std::to_string(n) + "x" + path.substr(at);
}

std::optional<forms::Picture> ReadSharperVariant(const forms::Picture& picture, int factor) {
  const std::string path = VariantPath(picture.source, factor);
  PictureResult read;
  if (VariantExists(path)) {
    read = ReadVariant(path);
  } else if (IsMetafilePath(picture.source)) {
    read = ReadMetafile(picture.source, factor);
  } else {
    return std::nullopt;
  }
  // For a 24 x 10 picture at factor 2, only 48 x 20 passes.
  if (!read.Ok() || read.picture.Width() != picture.Width() * factor ||
      read.picture.Height() != picture.Height() * factor) {
    return std::nullopt;
  }
  return read.picture;
}

}  // namespace pictures
