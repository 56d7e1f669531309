// Pictures decoded side by side come out as reading them one by one would give them, in
// whatever order they are taken.

#include "pictures/picture_batch.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace pictures {
namespace {

TEST(PictureBatch, EachPathGivesWhatReadingItAloneGives) {
  QTemporaryDir dir;
  const auto path = [&](const std::string& name) {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  };
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) {
    QImage image(3 + i, 2, QImage::Format_RGB32);
    image.fill(qRgb(10 * i, 0, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(path(std::to_string(i) + ".png"))));
    paths.push_back(path(std::to_string(i) + ".png"));
  }
  paths.push_back(path("7.png"));  // the same file twice, for two controls
  paths.push_back(path("missing.png"));
  paths.push_back(path("odd.xyz"));

  sys::WorkerPool workers(3);
  PictureBatch batch(workers, nullptr, paths);
  // Taken back to front, and one path never asked for.
  for (int i = static_cast<int>(paths.size()) - 1; i >= 0; --i) {
    const PictureResult taken = batch.Take(paths[static_cast<size_t>(i)]);
    const PictureResult alone = ReadPicture(paths[static_cast<size_t>(i)]);
    EXPECT_EQ(taken.error, alone.error) << paths[static_cast<size_t>(i)];
    EXPECT_EQ(taken.picture.image, alone.picture.image) << paths[static_cast<size_t>(i)];
  }
  EXPECT_EQ(batch.Take(path("3.png")).picture.Width(), 6) << "taken again: read again";
  EXPECT_EQ(batch.Take(path("odd.xyz")).error, "Unknown picture file extension (.xyz)");
}

}  // namespace
}  // namespace pictures
