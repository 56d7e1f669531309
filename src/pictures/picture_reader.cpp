#include "pictures/picture_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QImageReader>

#include <cerrno>

#include "pictures/bitmap_reader.h"
#include "pictures/colour_table.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/metafile/metafile_reader.h"
#include "pictures/picture_check.h"
#include "pictures/png_decoder.h"
#include "system/file_open.h"
#include "system/paths.h"

namespace pictures {

namespace {

// No picture a skin shows comes near this in its file (a bitmap of 4096 x 4096 pixels in true
// colour is 48 MB); a larger file is refused unread rather than read into memory whole.
constexpr int64_t kMaxPictureFileBytes = 64 << 20;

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

// A decoded picture as it is kept: in the smallest form that holds its pixels exactly (most
// pictures of a skin have few colours), and a bitmap with its see-through colour.
forms::Picture Kept(const QImage& decoded, const char* format) {
  const QImage image = forms::SmallestExactForm(decoded);
  if (std::string_view(format) != "bmp") return forms::Picture::FromImage(image);
  // A one-bit bitmap is see-through where it is white; others where they have the colour of
  // their bottom-left pixel.
  if (image.depth() == 1) return forms::Picture::FromBitmap(image, qRgb(255, 255, 255));
  return forms::Picture::FromBitmap(image);
}

// Every message about a picture names its file, the reader's own messages too, which do not: a
// skin has many pictures, and the user must find the one at fault.
std::string Damaged(const std::string& name, const std::string& damage) {
  return name + ": " + damage;
}

// The toolkit's reader for the format, with the bitmap and PNG files it reads with pixels left
// to chance read by our own code instead (bitmap_reader.h, png_decoder.h).
QImage ReadWithToolkit(const QByteArray& bytes, const char* format, QString* error) {
  if (std::string_view(format) == "bmp") return ReadBitmap(bytes, error);
  if (std::string_view(format) == "png") {
    if (std::optional<QImage> deep = DecodeDeepPngWithTransparency(bytes)) return *deep;
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // The extension alone decides the reader, as it would for the skin's author; the icon reader
  // is used without asking canRead(), which turns down icons it reads well. A picture larger than
  // the reader's allocation limit is refused by the reader before any pixel is allocated.
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (image.isNull()) *error = reader.errorString();
  return image;
}

PictureResult Decode(const QByteArray& bytes, const char* format, const std::string& name) {
  QString error;
  const QImage image = ReadWithToolkit(bytes, format, &error);
  if (image.isNull()) return {{}, Damaged(name, error.toStdString())};
  // The bitmap reader keeps an indexed picture's pixels as the file has them, also those naming
  // colours past a table the file made short, which painting would read outside the table.
  if (const int index = FirstIndexPastColourTable(image); index >= 0) {
    return {{},
            Damaged(name, "pixel colour index " + std::to_string(index) + " lies past its " +
                              std::to_string(image.colorCount()) + "-colour table")};
  }
  return {Kept(image, format), {}};
}

PictureResult DecodeBytes(const QByteArray& bytes, const char* format, const std::string& name,
                          Keep keep) {
  if (std::string_view(format) == "jpeg") {
    const JpegResult jpeg = keep == Keep::kFileBytes ? CheckJpeg(bytes) : DecodeJpeg(bytes);
    if (!jpeg.damage.empty()) return {{}, Damaged(name, jpeg.damage)};
    // Qt's reader's message for data it cannot read at all, kept for JPEG as for the others.
    if (jpeg.size.isEmpty()) return {{}, Damaged(name, "Unable to read image data")};
    if (keep == Keep::kFileBytes) return {forms::Picture::Held(bytes, jpeg.size), {}};
    return {forms::Picture::FromImage(jpeg.image), {}};
  }
  if (const std::string damage = CheckPictureData(format, bytes); !damage.empty()) {
    return {{}, Damaged(name, damage)};
  }
  return Decode(bytes, format, name);
}

}  // namespace

PictureResult DecodePicture(const QByteArray& bytes, const std::string& name) {
  const std::string extension = ExtensionOf(name);
  if (IsMetafileExtension(extension)) return DecodeMetafile(bytes, name);
  const char* format = FormatFor(extension);
  if (format == nullptr) return {{}, "Unknown picture file extension (." + extension + ")"};
  return DecodeBytes(bytes, format, name, Keep::kPixels);
}

QImage DecodeHeld(const forms::Picture& picture) {
  // Only JPEG pictures are held as bytes.
  const QByteArray* bytes = picture.HeldBytes();
  return bytes ? DecodeJpeg(*bytes).image : QImage();
}

PictureResult ReadPicture(const std::string& path, Keep keep) {
  const std::string extension = ExtensionOf(path);
  if (IsMetafileExtension(extension)) return ReadMetafile(path);
  const char* format = FormatFor(extension);
  if (format == nullptr) return {{}, "Unknown picture file extension (." + extension + ")"};

  // Read into memory, never mapped: a file cut short while it is read (a skin being copied over
  // during a toggle) then gives a short buffer and the damage message, where a mapping would
  // end the program with a bus error.
  QByteArray bytes;
  if (std::string error; !sys::ReadRegularFile(sys::ResolvePath(path), kMaxPictureFileBytes,
                                               sys::Oversize::kRefuse, bytes, error)) {
    return {{}, Damaged(path, error)};
  }
  return DecodeBytes(bytes, format, path, keep);
}

bool ReadableWithoutToolkit(const std::string& path) {
  const char* format = FormatFor(ExtensionOf(path));
  return format != nullptr &&
         (std::string_view(format) == "jpeg" || std::string_view(format) == "png");
}

std::optional<PictureResult> DecodePictureWithoutToolkit(const QByteArray& bytes,
                                                         const std::string& name, Keep keep) {
  if (!ReadableWithoutToolkit(name)) return std::nullopt;
  const char* format = FormatFor(ExtensionOf(name));
  if (std::string_view(format) == "jpeg") return DecodeBytes(bytes, format, name, keep);
  if (std::optional<QImage> png = DecodePlainPng(bytes))
    return PictureResult{Kept(*png, format), {}};
  return std::nullopt;
}

std::optional<PictureResult> ReadPictureWithoutToolkit(const std::string& path, Keep keep) {
  if (!ReadableWithoutToolkit(path)) return std::nullopt;
  std::string error;
  const int fd = sys::OpenRegularFile(sys::ResolvePath(path), error);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  QByteArray bytes;
  bool read_all = fstat(fd, &info) == 0 && info.st_size <= kMaxPictureFileBytes;
  if (read_all) {
    bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
      const ssize_t got =
          read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      filled += got;
    }
    // A file cut or grown while it was read is left to the ordinary reader.
    char more = 0;
    read_all = filled == bytes.size() && read(fd, &more, 1) == 0;
  }
  close(fd);
  if (!read_all) return std::nullopt;
  return DecodePictureWithoutToolkit(bytes, path, keep);
}

}  // namespace pictures
