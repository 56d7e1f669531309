#include "shell/design_pictures.h"

#include <QImage>
#include <QString>
#include <future>

namespace morvik {

namespace {

// Kept in the smallest form that holds the pixels exactly.
QImage Decode(const std::string& file) {
  return forms::SmallestExactForm(
      QImage(QStringLiteral(":/design/") + QString::fromStdString(file)));
}

forms::Picture FromDesign(const QImage& image) {
  return image.isNull() ? forms::MissingPicture() : forms::Picture::FromImage(image);
}

}  // namespace

forms::Picture DesignPicture(const std::string& file) { return FromDesign(Decode(file)); }

std::vector<forms::Picture> DesignPictures(const std::vector<std::string>& files) {
  std::vector<std::future<QImage>> decoding;
  decoding.reserve(files.size());
  for (const std::string& file : files) {
    decoding.push_back(std::async(std::launch::async, [file] { return Decode(file); }));
  }
  std::vector<forms::Picture> pictures;
  pictures.reserve(files.size());
  for (std::future<QImage>& image : decoding) pictures.push_back(FromDesign(image.get()));
  return pictures;
}

}  // namespace morvik
