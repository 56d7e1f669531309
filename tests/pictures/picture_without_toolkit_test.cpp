// The reading of pictures without toolkit objects, which start-up runs before the application
// exists: it gives what the toolkit's reader gives, or nothing, and refuses damage as the
// ordinary reader does.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/picture_reader.h"
#include "support/test_env.h"

namespace pictures {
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

// The checksum PNG chunks carry.
uint32_t Crc32(const QByteArray& bytes) {
  uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG with one more chunk after its header, its checksum right.
QByteArray WithChunk(const QByteArray& png, const QByteArray& type, const QByteArray& data) {
  QByteArray chunk;
  const auto length = static_cast<uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8) chunk.append(static_cast<char>(length >> shift));
  chunk.append(type).append(data);
  const uint32_t crc = Crc32(chunk.mid(4));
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

// What the toolkit's own reader makes of a file, in the form the program keeps pictures in.
QImage ToolkitReading(const std::string& path, const char* format) {
  QImageReader reader(QString::fromStdString(path), format);
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

TEST(PictureWithoutToolkit, EveryShippedPictureComesOutAsTheToolkitReadsIt) {
  const std::string source = morvik::test::SourceDir();
  std::vector<std::string> pngs, jpegs;
  for (const char* dir :
       {"/data/Graphics/Skin", "/data/Graphics/Backdrops", "/data/Graphics/Manual", "/assets"}) {
    for (const auto& entry : fs::directory_iterator(source + dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".png") pngs.push_back(entry.path().string());
      if (ext == ".jpg") jpegs.push_back(entry.path().string());
    }
  }
  ASSERT_GT(pngs.size(), 100u);
  ASSERT_FALSE(jpegs.empty());
  for (const std::string& path : pngs) ExpectSameAsTheReader(path);
  // A JPEG shows the pixels the toolkit's reader decodes from it, whether it is kept as pixels
  // or, as the main window keeps the backdrop, as its file's bytes.
  for (const std::string& path : jpegs) {
    const QImage expected = ToolkitReading(path, "jpeg");
    ASSERT_FALSE(expected.isNull()) << path;
    const std::optional<PictureResult> pixels = ReadPictureWithoutToolkit(path);
    ASSERT_TRUE(pixels.has_value()) << path;
    EXPECT_EQ(pixels->picture.image.convertToFormat(QImage::Format_RGB32), expected) << path;
    const std::optional<PictureResult> held = ReadPictureWithoutToolkit(path, Keep::kFileBytes);
    ASSERT_TRUE(held.has_value()) << path;
    ASSERT_NE(held->picture.HeldBytes(), nullptr) << path;
    EXPECT_EQ(*held->picture.HeldBytes(), Bytes(path)) << path;
    EXPECT_EQ(held->picture.Width(), expected.width()) << path;
    EXPECT_EQ(held->picture.Height(), expected.height()) << path;
    EXPECT_EQ(DecodeHeld(held->picture).convertToFormat(QImage::Format_RGB32), expected) << path;
  }
}

TEST(PictureWithoutToolkit, DamageGetsTheReadersTextOrIsLeftToTheReader) {
  QTemporaryDir dir;
  const std::string source = morvik::test::SourceDir();
  const QByteArray jpeg = Bytes(source + "/data/Graphics/Backdrops/desk.jpg");
  const QByteArray png = Bytes(source + "/assets/splash_box.png");
  ASSERT_FALSE(jpeg.isEmpty());
  ASSERT_FALSE(png.isEmpty());

  // A JPEG cut short, which the toolkit's reader would show with its lower part made up, is
  // refused with a message naming the file; one with no data at all gets the toolkit's text after
  // the file's name, as the picture reader gives it.
  Write(Path(dir, "cut.jpg"), jpeg.left(jpeg.size() / 2));
  Write(Path(dir, "empty.JPEG"), {});
  const std::optional<PictureResult> cut = ReadPictureWithoutToolkit(Path(dir, "cut.jpg"));
  ASSERT_TRUE(cut.has_value());
  EXPECT_TRUE(cut->error.starts_with(Path(dir, "cut.jpg") + ": ")) << cut->error;
  EXPECT_TRUE(cut->picture.Empty());
  const std::optional<PictureResult> empty = ReadPictureWithoutToolkit(Path(dir, "empty.JPEG"));
  ASSERT_TRUE(empty.has_value());
  QImageReader toolkit(QString::fromStdString(Path(dir, "empty.JPEG")), "jpeg");
  EXPECT_TRUE(toolkit.read().isNull());
  EXPECT_EQ(empty->error, Path(dir, "empty.JPEG") + ": " + toolkit.errorString().toStdString());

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

}  // namespace
}  // namespace pictures
