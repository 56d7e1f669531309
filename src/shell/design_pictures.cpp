#include "shell/design_pictures.h"

#include <QDir>
#include <QImage>
#include <future>
#include <map>

namespace morvik {

namespace {

const QString kFolder = ":/design/";

std::map<std::string, std::future<QImage>> StartAll() {
  std::map<std::string, std::future<QImage>> decoding;
  for (const QString& file : QDir(kFolder).entryList(QDir::Files)) {
    decoding.emplace(file.toStdString(),
                     std::async(std::launch::async, [file] { return QImage(kFolder + file); }));
  }
  return decoding;
}

}  // namespace

forms::Picture DesignPicture(const std::string& file) {
  static std::map<std::string, std::future<QImage>> decoding = StartAll();
  QImage image;
  if (auto it = decoding.find(file); it != decoding.end()) {
    image = it->second.get();
    decoding.erase(it);
  } else {
    image = QImage(kFolder + QString::fromStdString(file));
  }
  return image.isNull() ? forms::MissingPicture() : forms::Picture::FromImage(image);
}

}  // namespace morvik
