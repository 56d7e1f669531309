#include "platform/picture_reader.h"

#include <QImageReader>

#include "platform/metafile_reader.h"
#include "platform/paths.h"

namespace platform {

namespace {

// The extension as written (without its dot), taken from the file name only.
std::string ExtensionOf(const std::string& path) {
  const size_t name_start = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (name_start != std::string::npos && dot < name_start)) return {};
  return path.substr(dot + 1);
}

// The reader for an extension, matched without regard to case; null when there is none.
const char* FormatFor(const std::string& extension) {
  const QString ext = QString::fromStdString(extension).toLower();
  if (ext == "bmp") return "bmp";
  if (ext == "png") return "png";
  if (ext == "jpg" || ext == "jpeg") return "jpeg";
  if (ext == "ico") return "ico";
  return nullptr;
}

}  // namespace

PictureResult ReadPicture(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  if (IsMetafileExtension(extension)) return ReadMetafile(path);
  const char* format = FormatFor(extension);
  if (format == nullptr) return {{}, "Unknown picture file extension (." + extension + ")"};

  // The extension alone decides the reader, as it would for the skin's author; the icon reader
  // is used without asking canRead(), which turns down icons it reads well. A picture larger than
  // the reader's allocation limit is refused by the reader before any pixel is allocated.
  QImageReader reader(QString::fromStdString(ResolvePath(path)), format);
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (image.isNull()) return {{}, reader.errorString().toStdString()};

  if (std::string_view(format) != "bmp") return {forms::Picture::FromImage(image), {}};
  // A one-bit bitmap is see-through where it is white; others where they have the colour of
  // their bottom-left pixel.
  if (image.depth() == 1) return {forms::Picture::FromBitmap(image, qRgb(255, 255, 255)), {}};
  return {forms::Picture::FromBitmap(image), {}};
}

}  // namespace platform
