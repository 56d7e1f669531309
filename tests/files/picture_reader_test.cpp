/*
 * Writes small picture files into a temporary folder and checks what ReadPicture makes of them.
 * Save() encodes a known image and Write() stores raw bytes; both return the path to read. A
 * result carries either a picture or an error text, and for bitmaps the picture also has a keyed
 * image in which one colour is see-through.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <string>

#include "platform/picture_reader.h"

namespace platform {
namespace {

constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;

class PictureReaderTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

  // A 4 x 3 picture, blue but for a green bottom-left pixel and a half-transparent top-right one.
  std::string Save(const std::string& name, const char* format) const {
    // The format is passed explicitly, so the spelling of the name, such as "BODY.BMP", does not
    // affect how the file is encoded.
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(kBlue);
    image.setPixel(0, 2, kGreen);
    image.setPixel(3, 0, qRgba(255, 0, 0, 128));
    EXPECT_TRUE(image.save(QString::fromStdString(Path(name)), format)) << name;
    return Path(name);
  }

  std::string Write(const std::string& name, const QByteArray& bytes) const {
    // Needed for names with a folder in them, such as "skin.d/body"; the file could not be opened
    // otherwise.
    QDir().mkpath(QFileInfo(QString::fromStdString(Path(name))).path());
    QFile file(QString::fromStdString(Path(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the function returns, so the bytes are on disk before the caller
    // reads them.
    file.write(bytes);
    return Path(name);
  }

 private:
  // Each test gets its own fixture and so its own folder, which is deleted with it.
  QTemporaryDir dir_;
};

// Pixel (0, 2) is the green bottom-left one and turns fully transparent; the blue at (1, 1) stays
// opaque. The extension is matched in any case.
TEST_F(PictureReaderTest, ABitmapIsSeeThroughWhereItHasItsBottomLeftColour) {
  for (const char* name : {"body.bmp", "BODY.BMP", "Body.Bmp"}) {
    const PictureResult read = ReadPicture(Save(name, "bmp"));
    ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_EQ(read.picture.Width(), 4) << name;
    EXPECT_EQ(read.picture.Height(), 3) << name;
    ASSERT_FALSE(read.picture.keyed.isNull()) << name;
    EXPECT_EQ(qAlpha(read.picture.keyed.pixel(0, 2)), 0) << name;
    EXPECT_EQ(read.picture.keyed.pixel(1, 1), kBlue) << name;
  }
}

// One-bit bitmaps do not follow the bottom-left rule: here that pixel is black, and it must stay
// opaque while the single white pixel turns transparent.
TEST_F(PictureReaderTest, AOneBitBitmapIsSeeThroughWhereItIsWhite) {
  QImage mono(8, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.fill(0);
  mono.setPixel(3, 0, 1);  // white; the bottom-left pixel stays black
  ASSERT_TRUE(mono.save(QString::fromStdString(Path("mono.bmp")), "bmp"));
  const PictureResult read = ReadPicture(Path("mono.bmp"));
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_EQ(qAlpha(read.picture.keyed.pixel(3, 0)), 0);
  EXPECT_EQ(read.picture.keyed.pixel(0, 1), 0xFF000000);
}

TEST_F(PictureReaderTest, OtherPicturesKeepTheirOwnAlpha) {
  for (const auto& [name, format] : {std::pair{"logo.png", "png"},
                                     {"logo.PNG", "png"},
                                     {"icon.ico", "ico"},
                                     {"ICON.Ico", "ico"}}) {
    const PictureResult read = ReadPicture(Save(name, format));
    ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_TRUE(read.picture.keyed.isNull()) << name;
    EXPECT_EQ(qAlpha(read.picture.image.pixel(3, 0)), 128) << name;
    EXPECT_EQ(read.picture.image.pixel(0, 2), kGreen) << name;
  }
  // JPEG is lossy and has no alpha, so only the size and the missing keyed image are checked, not
  // pixel values.
  for (const char* name : {"photo.jpg", "photo.JPEG"}) {
    const PictureResult read = ReadPicture(Save(name, "jpeg"));
    ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_EQ(read.picture.Width(), 4) << name;
    EXPECT_TRUE(read.picture.keyed.isNull()) << name;
  }
}

// The extension is what follows the last dot of the file name, so "skin.png.txt" is refused as
// .txt. A dot in a folder name does not count: "skin.d/body" has no extension and is reported as a
// bare dot. The content "x" is no picture either, yet the error names the extension, so that check
// decides first.
TEST_F(PictureReaderTest, RefusesExtensionsWithoutAReaderNamingThemAsWritten) {
  const struct {
    const char* name;
    const char* error;
  } cases[] = {{"skin.svg", "Unknown picture file extension (.svg)"},
               {"skin.TIFF", "Unknown picture file extension (.TIFF)"},
               {"skin.gif", "Unknown picture file extension (.gif)"},
               {"skin.png.txt", "Unknown picture file extension (.txt)"},
               {"skin", "Unknown picture file extension (.)"},
               {"skin.d/body", "Unknown picture file extension (.)"}};
  for (const auto& c : cases) {
    const PictureResult read = ReadPicture(Write(c.name, "x"));
    EXPECT_EQ(read.error, c.error) << "name=" << c.name;
    EXPECT_TRUE(read.picture.Empty()) << "name=" << c.name;
  }
}

// A PNG claiming 30000 x 30000 pixels, its header complete and its data empty: over the
// allocation limit, so it is refused before its pixels are read.
QByteArray HugePngHeader() {
  const char bytes[] =
      "\x89PNG\r\n\x1a\n"
      "\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0\x66\x27\xf8\xba"
      "\0\0\0\0IDAT\x35\xaf\x06\x1e"
      "\0\0\0\0IEND\xae\x42\x60\x82";
  // The length is given because the data contains zero bytes, at which a plain C string would end.
  // The 1 taken off is the literal's own terminator.
  return QByteArray(bytes, sizeof(bytes) - 1);
}

// All these names have accepted extensions, so they get as far as decoding, and each kind of
// failure ends in the same message with an empty picture. The probe asks QImageReader for the size
// only, which comes from the header without decoding any pixels.
TEST_F(PictureReaderTest, DamagedOrOversizedDataGivesTheReadersOwnMessage) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"bad.bmp", "BM not really a bitmap"},
               {"bad.png", QByteArray("\x89PNG\r\n\x1a\nbroken", 14)},
               {"empty.jpg", ""},
               {"text.ico", "hello"},
               {"huge.png", HugePngHeader()}};
  // The huge picture is well formed: only its size is refused.
  EXPECT_EQ(QImageReader(QString::fromStdString(Write("probe.png", HugePngHeader())), "png").size(),
            QSize(30000, 30000));
  for (const auto& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    const PictureResult read = ReadPicture(path);
    EXPECT_FALSE(read.Ok()) << "name=" << c.name;
    EXPECT_EQ(read.error, "Unable to read image data") << "name=" << c.name;
    EXPECT_TRUE(read.picture.Empty()) << "name=" << c.name;
  }
}

}  // namespace
}  // namespace platform
