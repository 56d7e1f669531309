#include "qt/file_icon.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace qt {
namespace {

// An icon's file is read as the format its extension names, so that the toolkit asks only that
// reader, never every reader it has, what the file is.
std::unique_ptr<QImageReader> ReaderOf(const QString& file) {
  auto reader = std::make_unique<QImageReader>(file, QFileInfo(file).suffix().toLower().toLatin1());
  reader->setAutoDetectImageFormat(false);
  return reader;
}

struct SizedFile {
  QSize size;
  QString file;
};

class FileIconEngine : public QIconEngine {
 public:
  // `files` is sorted by width, smallest first.
  explicit FileIconEngine(std::vector<SizedFile> files) : files_(std::move(files)) {}

  QIconEngine* clone() const override { return new FileIconEngine(files_); }
  QString key() const override { return QStringLiteral("MorvikFileIconEngine"); }
  bool isNull() override { return files_.empty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const SizedFile& f : files_) sizes.append(f.size);
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const SizedFile* f = Best(size);
    return f ? f->size.scaled(size, Qt::KeepAspectRatio).boundedTo(f->size) : QSize();
  }

  // The file of that size, or else the smallest larger one scaled down (the largest one when
  // none is larger); never scaled up.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const SizedFile* f = Best(size);
    if (f == nullptr) return QPixmap();
    // Read as a picture: a pixmap loaded from a file is also put in the pixmap cache.
    QPixmap pixmap = QPixmap::fromImage(ReaderOf(f->file)->read());
    const QSize actual = actualSize(size, mode, state);
    if (!pixmap.isNull() && pixmap.size() != actual) {
      pixmap = pixmap.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return pixmap;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pm = pixmap(rect.size() * dpr, mode, state);
    pm.setDevicePixelRatio(dpr);
    painter->drawPixmap(rect, pm);
  }

 private:
  const SizedFile* Best(const QSize& size) const {
    if (files_.empty()) return nullptr;
    const auto larger = std::find_if(files_.begin(), files_.end(), [&](const SizedFile& f) {
      return f.size.width() >= size.width() && f.size.height() >= size.height();
    });
    return larger != files_.end() ? &*larger : &files_.back();
  }

  std::vector<SizedFile> files_;
};

}  // namespace

QIcon FileIcon(const QStringList& files) {
  std::vector<SizedFile> sized;
  for (const QString& file : files) {
    // The header alone tells the size.
    const QSize size = ReaderOf(file)->size();
    if (size.isValid() && !size.isEmpty()) sized.push_back({size, file});
  }
  if (sized.empty()) return QIcon();
  std::sort(sized.begin(), sized.end(),
            [](const SizedFile& a, const SizedFile& b) { return a.size.width() < b.size.width(); });
  return QIcon(new FileIconEngine(std::move(sized)));
}

}  // namespace qt
