#include "shell/design_pictures.h"

#include <QDir>
#include <QImage>
#include <future>
#include <map>

namespace morvik {

namespace {

const QString kFolder = ":/design/";

std::map<std::string, std::future<QImage>> StartAll() {
  // The first picture is decoded here, before the map that holds the others is made, so that
  // everything the image readers keep for the rest of the process is made first and outlives the
  // map: a process that ends with decodes still running (a test that makes one window) waits for
  // them in the map's destructor, and they must not find the readers' state gone.
  std::map<std::string, std::future<QImage>> decoding;
  bool first = true;
  for (const QString& file : QDir(kFolder).entryList(QDir::Files)) {
    if (first) {
      std::promise<QImage> now;
      now.set_value(QImage(kFolder + file));
      decoding.emplace(file.toStdString(), now.get_future());
      first = false;
      continue;
    }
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
