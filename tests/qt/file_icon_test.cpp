// The window icon of picture files: every file's size, that file's own pixels at its size, the
// next larger file scaled down between sizes.

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include "qt/file_icon.h"
#include "support/test_env.h"

namespace {

// The installed icon's sizes, each given back as the file itself, which is what the window
// system is handed for the window's icon.
TEST(FileIcon, OffersEveryInstalledSizeAsThatFilesOwnPixels) {
  const QString folder = QString::fromStdString(morvik::test::SourceDir()) +
                         QStringLiteral("/packaging/icons/hicolor");
  QStringList files;
  for (QDirIterator it(folder, {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    files.append(it.next());
  }
  ASSERT_GE(files.size(), 8);
  const QIcon icon = qt::FileIcon(files);
  ASSERT_FALSE(icon.isNull());
  QList<QSize> expected;
  for (const QString& file : files) expected.append(QImage(file).size());
  QList<QSize> sizes = icon.availableSizes();
  const auto by_width = [](const QSize& a, const QSize& b) { return a.width() < b.width(); };
  std::sort(expected.begin(), expected.end(), by_width);
  std::sort(sizes.begin(), sizes.end(), by_width);
  EXPECT_EQ(sizes, expected);
  for (const QString& file : files) {
    const QImage want = QImage(file).convertToFormat(QImage::Format_ARGB32);
    const QImage got = icon.pixmap(want.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(got, want) << file.toStdString();
  }
}

class FileIconChoice : public ::testing::Test {
 protected:
  // Squares of 16, 32 and 64 pixels, each a colour of its own, and a file that is no picture.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Write(16, Qt::red);
    Write(64, Qt::blue);
    Write(32, Qt::green);
    const QString junk = dir_.filePath(QStringLiteral("junk.png"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    files_.append(junk);
  }
  void Write(int size, Qt::GlobalColor colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString file = dir_.filePath(QStringLiteral("%1.png").arg(size));
    ASSERT_TRUE(image.save(file));
    files_.append(file);
  }
  QTemporaryDir dir_;
  QStringList files_;
};

TEST_F(FileIconChoice, TakesTheNextLargerFileScaledDownAndNeverScalesUp) {
  const QIcon icon = qt::FileIcon(files_);
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
  struct Case {
    int asked;
    int size;
    QRgb colour;
  };
  const Case cases[] = {
      {8, 8, qRgb(255, 0, 0)},    {16, 16, qRgb(255, 0, 0)}, {20, 20, qRgb(0, 255, 0)},
      {32, 32, qRgb(0, 255, 0)},  {48, 48, qRgb(0, 0, 255)}, {64, 64, qRgb(0, 0, 255)},
      {128, 64, qRgb(0, 0, 255)},
  };
  for (const Case& c : cases) {
    const QImage got = icon.pixmap(QSize(c.asked, c.asked)).toImage();
    EXPECT_EQ(got.size(), QSize(c.size, c.size)) << "asked " << c.asked;
    EXPECT_EQ(got.pixel(c.size / 2, c.size / 2), c.colour) << "asked " << c.asked;
    EXPECT_EQ(icon.actualSize(QSize(c.asked, c.asked)), QSize(c.size, c.size)) << c.asked;
  }
}

TEST(FileIcon, IsNullWithoutAReadablePicture) {
  EXPECT_TRUE(qt::FileIcon({}).isNull());
  EXPECT_TRUE(qt::FileIcon({QStringLiteral("/nonexistent/icon.png")}).isNull());
}

}  // namespace
