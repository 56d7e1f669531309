// Pictures read ahead while the program starts: the reading without toolkit objects gives what
// the ordinary reader gives, or nothing; a result read ahead is taken only from the file it was
// read from; a load that finds a picture read ahead takes it from there.

#include "pictures/picture_prefetch.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pictures/picture_batch.h"
#include "pictures/picture_reader.h"
#include "pictures/png_chunks.h"
#include "support/test_env.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Path(const QTemporaryDir& dir, const std::string& name) {
  return dir.filePath(QString::fromStdString(name)).toStdString();
}

void Write(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray Bytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PNG with one more chunk after its header, its checksum right.
QByteArray WithChunk(const QByteArray& png, const QByteArray& type, const QByteArray& data) {
  QByteArray chunk;
  const auto length = static_cast<uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8) chunk.append(static_cast<char>(length >> shift));
  chunk.append(type).append(data);
  const uint32_t crc =
      Crc32(std::string_view(chunk.constData(), static_cast<size_t>(chunk.size())).substr(4));
  for (int shift = 24; shift >= 0; shift -= 8) chunk.append(static_cast<char>(crc >> shift));
  return png.left(8 + 25) + chunk + png.mid(8 + 25);
}

void ExpectSameAsTheReader(const std::string& path) {
  const std::optional<PictureResult> early = ReadPictureWithoutToolkit(path);
  const PictureResult usual = ReadPicture(path);
  ASSERT_TRUE(early.has_value()) << path;
  EXPECT_EQ(early->error, usual.error) << path;
  const QImage& a = early->picture.image;
  const QImage& b = usual.picture.image;
  EXPECT_EQ(a.format(), b.format()) << path;
  EXPECT_EQ(a.size(), b.size()) << path;
  EXPECT_EQ(a.dotsPerMeterX(), b.dotsPerMeterX()) << path;
  EXPECT_EQ(a.dotsPerMeterY(), b.dotsPerMeterY()) << path;
  EXPECT_EQ(a, b) << path;
}

TEST(PictureWithoutToolkit, EveryShippedPictureComesOutAsTheToolkitReadsIt) {
  const std::string source = morvik::test::SourceDir();
  std::vector<std::string> paths;
  for (const char* dir :
       {"/data/Graphics/Skin", "/data/Graphics/Backdrops", "/data/Graphics/Manual", "/assets"}) {
    for (const auto& entry : fs::directory_iterator(source + dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".png" || ext == ".jpg" || ext == ".bmp") paths.push_back(entry.path().string());
    }
  }
  ASSERT_GT(paths.size(), 100u);
  for (const std::string& path : paths) ExpectSameAsTheReader(path);

  // The backdrop as the main window keeps it: its file's bytes, checked.
  const std::string backdrop = source + "/data/Graphics/Backdrops/desk.jpg";
  const std::optional<PictureResult> early = ReadPictureWithoutToolkit(backdrop, Keep::kFileBytes);
  const PictureResult usual = ReadPicture(backdrop, Keep::kFileBytes);
  ASSERT_TRUE(early.has_value());
  ASSERT_NE(early->picture.HeldBytes(), nullptr);
  ASSERT_NE(usual.picture.HeldBytes(), nullptr);
  EXPECT_EQ(*early->picture.HeldBytes(), *usual.picture.HeldBytes());
  EXPECT_EQ(early->picture.Width(), usual.picture.Width());
  EXPECT_EQ(early->picture.Height(), usual.picture.Height());
}

TEST(PictureWithoutToolkit, DamageGetsTheReadersTextOrIsLeftToTheReader) {
  QTemporaryDir dir;
  const std::string source = morvik::test::SourceDir();
  const QByteArray jpeg = Bytes(source + "/data/Graphics/Backdrops/desk.jpg");
  const QByteArray png = Bytes(source + "/assets/splash_box.png");
  ASSERT_FALSE(jpeg.isEmpty());
  ASSERT_FALSE(png.isEmpty());

  // A JPEG is read the same way in both: its damage has the same text.
  Write(Path(dir, "cut.jpg"), jpeg.left(jpeg.size() / 2));
  Write(Path(dir, "empty.JPEG"), {});
  for (const char* name : {"cut.jpg", "empty.JPEG"}) {
    ExpectSameAsTheReader(Path(dir, name));
    EXPECT_FALSE(ReadPicture(Path(dir, name)).Ok()) << name;
  }

  // A PNG that is not plain, or damaged, and every other kind of file, is left to the reader.
  QImage indexed(4, 3, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50)});
  indexed.fill(1);
  QImage grey(4, 3, QImage::Format_Grayscale8);
  grey.fill(77);
  QImage deep(4, 3, QImage::Format_RGBA64);
  deep.fill(QColor(10, 20, 30, 40));
  ASSERT_TRUE(indexed.save(QString::fromStdString(Path(dir, "palette.png"))));
  ASSERT_TRUE(grey.save(QString::fromStdString(Path(dir, "grey.png"))));
  ASSERT_TRUE(deep.save(QString::fromStdString(Path(dir, "deep.png"))));
  Write(Path(dir, "gamma.png"), WithChunk(png, "gAMA", QByteArray("\x00\x00\xb1\x8f", 4)));
  Write(Path(dir, "text.png"), WithChunk(png, "tEXt", "Title\0Box"));
  Write(Path(dir, "cut.png"), png.left(png.size() - 30));
  QByteArray bad_crc = png;
  bad_crc[png.size() - 20] = static_cast<char>(bad_crc[png.size() - 20] ^ 0x55);
  Write(Path(dir, "crc.png"), bad_crc);
  ASSERT_TRUE(indexed.save(QString::fromStdString(Path(dir, "palette.bmp"))));
  for (const char* name :
       {"palette.png", "grey.png", "deep.png", "gamma.png", "text.png", "cut.png", "crc.png",
        "palette.bmp", "missing.png", "missing.jpg", "missing.bmp"}) {
    EXPECT_FALSE(ReadPictureWithoutToolkit(Path(dir, name)).has_value()) << name;
  }
  for (const char* name : {"palette.png", "grey.png", "deep.png", "gamma.png", "text.png"}) {
    EXPECT_TRUE(ReadPicture(Path(dir, name)).Ok()) << name;
  }
}

// A 24-bit bitmap of 3 x 2 pixels, each a colour of its own, its rows padded to 12 bytes; stored
// bottom row first, or top row first with a negative height.
QByteArray SmallBitmap(bool top_first) {
  const unsigned char top[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
  const unsigned char bottom[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0};
  QByteArray bmp("BM", 2);
  auto le = [&bmp](uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) bmp.append(static_cast<char>(v >> (8 * k)));
  };
  le(54 + 24, 4);
  le(0, 4);
  le(54, 4);
  le(40, 4);
  le(3, 4);
  le(top_first ? static_cast<uint32_t>(-2) : 2u, 4);
  le(1, 2);
  le(24, 2);
  le(0, 4);
  le(24, 4);
  le(2835, 4);
  le(1417, 4);
  le(0, 4);
  le(0, 4);
  for (const unsigned char* row : top_first ? std::array{top, bottom} : std::array{bottom, top}) {
    bmp.append(reinterpret_cast<const char*>(row), 12);
  }
  return bmp;
}

TEST(PictureWithoutToolkit, APlainBitmapComesOutAsTheToolkitReadsItAndItsDamageSaysTheSame) {
  QTemporaryDir dir;
  Write(Path(dir, "up.bmp"), SmallBitmap(false));
  Write(Path(dir, "down.BMP"), SmallBitmap(true));
  Write(Path(dir, "cut.bmp"), SmallBitmap(false).left(54 + 18));
  for (const char* name : {"up.bmp", "down.BMP", "cut.bmp"}) ExpectSameAsTheReader(Path(dir, name));
  const QImage up = ReadPictureWithoutToolkit(Path(dir, "up.bmp"))->picture.image;
  EXPECT_EQ(up.pixel(0, 0), qRgb(3, 2, 1));
  EXPECT_EQ(up.pixel(2, 1), qRgb(90, 80, 70));
  EXPECT_EQ(up, ReadPictureWithoutToolkit(Path(dir, "down.BMP"))->picture.image);
  EXPECT_FALSE(ReadPicture(Path(dir, "cut.bmp")).Ok());
}

// A reader that marks what it read: a 1 x 1 picture instead of the file's.
std::optional<PictureResult> Marked(const PictureRequest&) {
  QImage mark(1, 1, QImage::Format_RGB32);
  mark.fill(qRgb(1, 2, 3));
  return PictureResult{forms::Picture::FromImage(mark), {}};
}

TEST(PicturePrefetch, EachReadIsTakenOnceAndOnlyFromTheFileItWasReadFrom) {
  QTemporaryDir dir;
  QImage image(6, 4, QImage::Format_RGB32);
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    image.fill(qRgb(name[0], 0, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(Path(dir, name))));
  }
  const std::string a = Path(dir, "a.png"), b = Path(dir, "b.png"), c = Path(dir, "c.png");
  {
    PicturePrefetch prefetch;
    auto done = std::make_shared<std::atomic<int>>(0);
    prefetch.Start(
        {{a}, {a}, {b}, {c}, {Path(dir, "missing.png")}},
        [done](const PictureRequest& request) {
          std::optional<PictureResult> read = ReadPicture(request.path);
          ++*done;
          return read;
        },
        3);
    EXPECT_TRUE(prefetch.Holds(a));
    // Once read (the missing file is not): replaced by another file, and written over in
    // place, a time step of the file system later. Both are read again by the load.
    while (*done < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    image.fill(qRgb(9, 9, 9));
    ASSERT_TRUE(image.save(QString::fromStdString(Path(dir, "new.png"))));
    fs::rename(Path(dir, "new.png"), b);
    Write(c, Bytes(b));

    for (int i = 0; i < 2; ++i) {
      const std::optional<PictureResult> taken = prefetch.Take(a);
      ASSERT_TRUE(taken.has_value()) << i;
      EXPECT_EQ(taken->picture.image, ReadPicture(a).picture.image);
    }
    EXPECT_FALSE(prefetch.Holds(a));
    EXPECT_FALSE(prefetch.Take(a).has_value()) << "every read of it taken";
    EXPECT_FALSE(prefetch.Take(b).has_value()) << "replaced";
    EXPECT_FALSE(prefetch.Take(c).has_value()) << "written over";
    EXPECT_FALSE(prefetch.Take(Path(dir, "missing.png")).has_value());
    EXPECT_FALSE(prefetch.Take(Path(dir, "never.png")).has_value());
  }
  // A picture built into the program is no file: it is taken as read.
  PicturePrefetch prefetch;
  prefetch.Start({{":/design/none.png"}}, Marked, 1);
  const std::optional<PictureResult> built_in = prefetch.Take(":/design/none.png");
  ASSERT_TRUE(built_in.has_value());
  EXPECT_EQ(built_in->picture.Width(), 1);
}

TEST(PicturePrefetch, APlannedReadIsWaitedForAndALoadTakesItFromThere) {
  QTemporaryDir dir;
  const std::string a = Path(dir, "a.png"), b = Path(dir, "b.png");
  for (const std::string& path : {a, b}) {
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(path)));
  }
  PicturePrefetch prefetch;
  prefetch.StartPlanned(
      [a] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::vector<PictureRequest>{{a}};
      },
      Marked, 4);
  EXPECT_TRUE(prefetch.Holds(a)) << "asked for before the plan was in place";
  EXPECT_FALSE(prefetch.Holds(b));

  // A load takes the marked read of `a` and reads `b` itself; without the read-ahead, both.
  {
    PicturePrefetch::Use use(prefetch);
    EXPECT_EQ(PicturePrefetch::Current(), &prefetch);
    PictureBatch batch({a, b});
    EXPECT_EQ(batch.Take(a).picture.Width(), 1);
    EXPECT_EQ(batch.Take(b).picture.Width(), 8);
  }
  EXPECT_EQ(PicturePrefetch::Current(), nullptr);
  PictureBatch batch({a});
  EXPECT_EQ(batch.Take(a).picture.Width(), 8);
}

}  // namespace
}  // namespace platform
