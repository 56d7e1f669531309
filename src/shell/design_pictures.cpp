#include "shell/design_pictures.h"

#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QResource>
#include <QString>
#include <future>
#include <optional>

namespace morvik {

namespace {

std::string ResourcePath(const std::string& file) { return ":/design/" + file; }

// The program's own pictures are all PNG; named, the format is read without asking every
// reader of the toolkit whether it knows the file.
QImage DecodePng(const std::string& path) {
  QImageReader reader(QString::fromStdString(path), "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// Kept in the smallest form that holds the pixels exactly.
QImage Decode(const std::string& file) {
  return forms::SmallestExactForm(DecodePng(ResourcePath(file)));
}

// Named after its place among the program's own pictures, where a zoomed window finds its
// sharper variants (qt/picture_variants.h).
forms::Picture FromDesign(const QImage& image, const std::string& file) {
  if (image.isNull()) return forms::MissingPicture();
  forms::Picture picture = forms::Picture::FromImage(image);
  picture.source = ResourcePath(file);
  return picture;
}

// The picture as the host's read-ahead decoded it, if it holds it.
std::optional<QImage> ReadAhead(const Host& host, const std::string& file) {
  pictures::PicturesReadAhead* ahead = host.read_ahead;
  const pictures::Keep keep = pictures::Keep::kPixels;
  if (!ahead || !ahead->Holds(ResourcePath(file), keep)) return std::nullopt;
  std::optional<pictures::PictureResult> read = ahead->Take(ResourcePath(file), keep);
  if (!read) return std::nullopt;
  return read->picture.image;
}

}  // namespace

forms::Picture DesignPicture(const Host& host, const std::string& file) {
  if (std::optional<QImage> ahead = ReadAhead(host, file)) return FromDesign(*ahead, file);
  return FromDesign(Decode(file), file);
}

std::vector<forms::Picture> DesignPictures(const Host& host,
                                           const std::vector<std::string>& files) {
  std::vector<std::optional<QImage>> ahead;
  std::vector<std::future<QImage>> decoding;
  ahead.reserve(files.size());
  decoding.reserve(files.size());
  for (const std::string& file : files) {
    ahead.push_back(ReadAhead(host, file));
    decoding.push_back(ahead.back() ? std::future<QImage>()
                                    : host.workers.Run([file] { return Decode(file); }));
  }
  std::vector<forms::Picture> pictures;
  pictures.reserve(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    pictures.push_back(FromDesign(ahead[i] ? *ahead[i] : decoding[i].get(), files[i]));
  }
  return pictures;
}

std::string DesignPicturePath(const std::string& file) { return ResourcePath(file); }

std::optional<pictures::PictureResult> ReadDesignPictureWithoutToolkit(const std::string& path) {
  // The C locale: the program's own pictures have no translations, and the default locale
  // would be set up from the system's while the application may be doing the same.
  const QResource resource(QString::fromStdString(path), QLocale::c());
  if (!resource.isValid()) return std::nullopt;
  return pictures::DecodePictureWithoutToolkit(resource.uncompressedData(), path);
}

pictures::PictureResult ReadDesignPicture(const std::string& path) {
  if (std::optional<pictures::PictureResult> plain = ReadDesignPictureWithoutToolkit(path)) {
    return *plain;
  }
  return {forms::Picture::FromImage(forms::SmallestExactForm(DecodePng(path))), {}};
}

}  // namespace morvik
