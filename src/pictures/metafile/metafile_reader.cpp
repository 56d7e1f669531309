/*
 * Turns a metafile, from disk or from memory, into a result that holds either a picture or a
 * message. The public functions pack the wanted scale or size into a Sizing; those given a path go
 * through Read, which loads the bytes, and then all meet in Decode, which picks the EMF or WMF
 * player by content.
 */
#include "pictures/metafile/metafile_reader.h"

#include <QFile>
#include <algorithm>

#include "pictures/metafile/emf_player.h"
#include "pictures/metafile/metafile_picture.h"
#include "pictures/metafile/wmf_player.h"
#include "system/file_open.h"
#include "system/paths.h"

namespace pictures {

namespace {

// Metafiles for pictures are small; a larger file is refused before it is read whole.
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

}  // namespace

bool IsMetafileExtension(const std::string& extension) {
  const QString ext = QString::fromStdString(extension).toLower();
  return ext == QLatin1String("wmf") || ext == QLatin1String("emf");
}

bool IsMetafilePath(const std::string& path) {
  const size_t name_start = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: in "skins.emf/logo" the dot is at 5 and
  // the separator at 9, so the file has no extension.
  if (dot == std::string::npos || (name_start != std::string::npos && dot < name_start)) {
    return false;
  }
  return IsMetafileExtension(path.substr(dot + 1));
}

namespace {

PictureResult Decode(const QByteArray& bytes, const metafile::Sizing& sizing) {
  const size_t size = static_cast<size_t>(bytes.size());
  QImage image;
  const std::string error = metafile::LooksLikeEmf(bytes.constData(), size)
                                ? metafile::ReadEmf(bytes.constData(), size, sizing, &image)
                                : metafile::ReadWmf(bytes.constData(), size, sizing, &image);
  if (error.empty()) return {forms::Picture::FromImage(image), {}};
  return {{}, error};
}

// Every message about a metafile's contents names the file: a skin has many pictures, and the
// user must find the one at fault.
PictureResult Named(PictureResult result, const std::string& name) {
  // Decode's messages come without the name, so a result must pass through here exactly once.
  if (!result.error.empty()) result.error = name + ": " + result.error;
  return result;
}

PictureResult Read(const std::string& path, const metafile::Sizing& sizing) {
  QFile file;
  if (std::string error; !sys::OpenForReading(sys::ResolvePath(path), file, error)) {
    return Named({{}, error}, path);
  }
  if (file.size() > kMaxFileBytes) {
    return Named({{}, "Invalid metafile: the file is too large"}, path);
  }
  const QByteArray bytes = file.readAll();
  // readAll reports no failure itself; a short read shows only in the byte count.
  if (bytes.size() != file.size()) return Named({{}, file.errorString().toStdString()}, path);
  return Named(Decode(bytes, sizing), path);
}

}  // namespace

PictureResult DecodeMetafile(const QByteArray& bytes, const std::string& name, int scale) {
  // A scale of 0 becomes 1 and 20 becomes 8; the default QSize is invalid, which makes Sizing::For
  // use the scale.
  return Named(Decode(bytes, {std::clamp(scale, 1, 8), {}}), name);
}

PictureResult ReadMetafile(const std::string& path, int scale) {
  return Read(path, {std::clamp(scale, 1, 8), {}});
}

PictureResult ReadMetafileAt(const std::string& path, QSize size) {
  // Without this check an invalid size would make Sizing::For fall back silently to the metafile's
  // own size.
  if (size.isEmpty()) return Named({{}, "Invalid metafile: nothing to draw it on"}, path);
  return Read(path, {1, size});
}

}  // namespace pictures
