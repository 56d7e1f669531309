// Pictures read ahead while the program starts: a result read ahead is taken once, and only
// from the file it was read from; a load that finds a picture read ahead takes it from there.

#include "startup/picture_prefetch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <string>

#include "pictures/picture_batch.h"
#include "pictures/picture_reader.h"

namespace startup {
namespace {

namespace fs = std::filesystem;
using pictures::Keep;
using pictures::PictureResult;
using pictures::ReadPicture;

// A reader that marks what it read: a 1 x 1 picture instead of the file's.
std::optional<PictureResult> Marked(const PictureRequest&) {
  QImage mark(1, 1, QImage::Format_RGB32);
  mark.fill(qRgb(1, 2, 3));
  return PictureResult{forms::Picture::FromImage(mark), {}};
}

std::optional<PictureResult> Read(const PictureRequest& request) {
  return ReadPicture(request.path, request.keep);
}

class PicturePrefetchTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  std::string Save(const std::string& name, QRgb colour) const {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(QString::fromStdString(Path(name))));
    return Path(name);
  }
  // Every read given to the workers so far is over: one thread runs them in order.
  void WaitForReads() {
    workers_.Run([] {}).wait();
  }

  sys::WorkerPool workers_{1};

 private:
  QTemporaryDir dir_;
};

TEST_F(PicturePrefetchTest, EachReadIsTakenOnceAndOnlyFromTheFileItWasReadFrom) {
  const std::string a = Save("a.png", qRgb(1, 0, 0)), b = Save("b.png", qRgb(2, 0, 0));
  const std::string c = Save("c.png", qRgb(3, 0, 0)), d = Save("d.png", qRgb(4, 0, 0));
  PicturePrefetch prefetch(workers_);
  prefetch.Start({{a}, {a}, {b}, {c}, {d, Keep::kFileBytes}, {Path("missing.png")}}, Read);
  EXPECT_TRUE(prefetch.Holds(a, Keep::kPixels));
  EXPECT_FALSE(prefetch.Holds(d, Keep::kPixels)) << "read to be kept another way";
  WaitForReads();
  // Once read: one file replaced by another, one written over in place with the same bytes,
  // its time of change set apart from the read's. Both are read again by the load.
  Save("new.png", qRgb(9, 9, 9));
  fs::rename(Path("new.png"), b);
  {
    QFile file(QString::fromStdString(c));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  fs::last_write_time(c, fs::last_write_time(c) - std::chrono::hours(1));

  for (int i = 0; i < 2; ++i) {
    const std::optional<PictureResult> taken = prefetch.Take(a, Keep::kPixels);
    ASSERT_TRUE(taken.has_value()) << i;
    EXPECT_EQ(taken->picture.image, ReadPicture(a).picture.image);
  }
  EXPECT_FALSE(prefetch.Holds(a, Keep::kPixels));
  EXPECT_FALSE(prefetch.Take(a, Keep::kPixels).has_value()) << "every read of it taken";
  EXPECT_FALSE(prefetch.Take(b, Keep::kPixels).has_value()) << "replaced";
  EXPECT_FALSE(prefetch.Take(c, Keep::kPixels).has_value()) << "written over";
  EXPECT_TRUE(prefetch.Take(d, Keep::kFileBytes).has_value());
  EXPECT_FALSE(prefetch.Take(Path("missing.png"), Keep::kPixels).has_value());
  EXPECT_FALSE(prefetch.Take(Path("never.png"), Keep::kPixels).has_value());

  // A picture built into the program is no file: it is taken as read.
  prefetch.Start({{":/design/none.png"}}, Marked);
  const std::optional<PictureResult> built_in = prefetch.Take(":/design/none.png", Keep::kPixels);
  ASSERT_TRUE(built_in.has_value());
  EXPECT_EQ(built_in->picture.Width(), 1);
}

TEST_F(PicturePrefetchTest, ALoadTakesWhatWasReadAheadAndReadsTheRestItself) {
  const std::string a = Save("a.png", qRgb(1, 0, 0)), b = Save("b.png", qRgb(2, 0, 0));
  PicturePrefetch prefetch(workers_);
  prefetch.Start({{a}}, Marked);
  {
    pictures::PictureBatch batch(workers_, &prefetch, {a, b});
    EXPECT_EQ(batch.Take(a).picture.Width(), 1);
    EXPECT_EQ(batch.Take(b).picture.Width(), 6);
  }
  pictures::PictureBatch batch(workers_, &prefetch, {a});
  EXPECT_EQ(batch.Take(a).picture.Width(), 6) << "taken already: read by the load";
}

}  // namespace
}  // namespace startup
