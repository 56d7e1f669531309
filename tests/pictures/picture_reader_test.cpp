#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "pictures/picture_reader.h"
#include "support/test_env.h"

namespace pictures {
namespace {

constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;

class PictureReaderTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

  // A 4 x 3 picture, blue but for a green bottom-left pixel and a half-transparent top-right one.
  std::string Save(const std::string& name, const char* format) const {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(kBlue);
    image.setPixel(0, 2, kGreen);
    image.setPixel(3, 0, qRgba(255, 0, 0, 128));
    EXPECT_TRUE(image.save(QString::fromStdString(Path(name)), format)) << name;
    return Path(name);
  }

  std::string Write(const std::string& name, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(QString::fromStdString(Path(name))).path());
    QFile file(QString::fromStdString(Path(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Path(name);
  }

 private:
  QTemporaryDir dir_;
};

TEST_F(PictureReaderTest, ABitmapIsSeeThroughWhereItHasItsBottomLeftColour) {
  for (const char* name : {"body.bmp", "BODY.BMP", "Body.Bmp"}) {
    const PictureResult read = ReadPicture(Save(name, "bmp"));
    ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_EQ(read.picture.Width(), 4) << name;
    EXPECT_EQ(read.picture.Height(), 3) << name;
    ASSERT_FALSE(read.picture.Keyed().isNull()) << name;
    EXPECT_EQ(qAlpha(read.picture.Keyed().pixel(0, 2)), 0) << name;
    EXPECT_EQ(read.picture.Keyed().pixel(1, 1), kBlue) << name;
  }
}

TEST_F(PictureReaderTest, AOneBitBitmapIsSeeThroughWhereItIsWhite) {
  QImage mono(8, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.fill(0);
  mono.setPixel(3, 0, 1);  // white; the bottom-left pixel stays black
  ASSERT_TRUE(mono.save(QString::fromStdString(Path("mono.bmp")), "bmp"));
  const PictureResult read = ReadPicture(Path("mono.bmp"));
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_EQ(qAlpha(read.picture.Keyed().pixel(3, 0)), 0);
  EXPECT_EQ(read.picture.Keyed().pixel(0, 1), 0xFF000000);
}

TEST_F(PictureReaderTest, OtherPicturesKeepTheirOwnAlpha) {
  for (const auto& [name, format] : {std::pair{"logo.png", "png"},
                                     {"logo.PNG", "png"},
                                     {"icon.ico", "ico"},
                                     {"ICON.Ico", "ico"}}) {
    const PictureResult read = ReadPicture(Save(name, format));
    ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_TRUE(read.picture.Keyed().isNull()) << name;
    EXPECT_EQ(qAlpha(read.picture.image.pixel(3, 0)), 128) << name;
    EXPECT_EQ(read.picture.image.pixel(0, 2), kGreen) << name;
  }
  for (const char* name : {"photo.jpg", "photo.JPEG"}) {
    const PictureResult read = ReadPicture(Save(name, "jpeg"));
    ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_EQ(read.picture.Width(), 4) << name;
    EXPECT_TRUE(read.picture.Keyed().isNull()) << name;
  }
}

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
  return QByteArray(bytes, sizeof(bytes) - 1);
}

// The reader's own message, behind the file's name.
TEST_F(PictureReaderTest, DamagedOrOversizedDataGivesTheReadersOwnMessageNamingTheFile) {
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
    EXPECT_EQ(read.error, path + ": Unable to read image data") << "name=" << c.name;
    EXPECT_TRUE(read.picture.Empty()) << "name=" << c.name;
  }
}

// A file that cannot be opened gets the system's reason, behind its name, for every kind of
// picture; a folder where the file should be is one.
TEST_F(PictureReaderTest, AFileThatCannotBeOpenedIsNamedWithTheSystemsReason) {
  QDir().mkpath(QString::fromStdString(Path("folder.png")));
  QDir().mkpath(QString::fromStdString(Path("folder.wmf")));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"folder.png", "Is a directory"},
               {"folder.wmf", "Is a directory"},
               {"missing.bmp", "No such file or directory"},
               {"missing.jpg", "No such file or directory"},
               {"missing.emf", "No such file or directory"}};
  for (const auto& c : cases) {
    const PictureResult read = ReadPicture(Path(c.name));
    EXPECT_EQ(read.error, Path(c.name) + ": " + c.reason) << "name=" << c.name;
    EXPECT_TRUE(read.picture.Empty()) << "name=" << c.name;
  }
}

// A picture of varied pixels, saved in `format`, as bytes.
QByteArray Encoded(const char* format, QImage::Format pixels = QImage::Format_RGB32) {
  QImage image(48, 32, pixels);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 5, y * 7, (x ^ y) * 3));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes;
}

// A folder named in bytes that are not UTF-8 (0xFF 0xFE): its pictures are read all the same.
TEST_F(PictureReaderTest, PicturesInAFolderNamedInBytesThatAreNotUtf8AreRead) {
  const std::string folder = Path("\xff\xfe");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  for (const auto& [name, format] : {std::pair{"body.bmp", "bmp"},
                                     {"logo.png", "png"},
                                     {"photo.jpg", "jpeg"},
                                     {"icon.ico", "ico"}}) {
    std::ofstream(folder + "/" + name, std::ios::binary) << Encoded(format).toStdString();
    const PictureResult read = ReadPicture(folder + "/" + name);
    EXPECT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_EQ(read.picture.Width(), 48) << name;
  }
  // The temporary folder's own removal goes through text, and would miss this one.
  std::filesystem::remove_all(folder);
}

// An 8-bit bitmap whose rows are run-length coded: each row one run of `width_px` pixels.
QByteArray RunLengthBitmap(int width_px, int height_px) {
  QByteArray rows;
  for (int y = 0; y < height_px; ++y) rows.append(char(width_px)).append(char(1)).append(2, '\0');
  rows.append('\0').append(char(1));  // end of picture
  QByteArray info(40, '\0');
  const auto put32 = [](QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
  };
  put32(info, 0, 40);
  put32(info, 4, width_px);
  put32(info, 8, height_px);
  info[12] = 1;        // planes
  info[14] = 8;        // bits per pixel
  put32(info, 16, 1);  // run-length coded, 8 bits
  put32(info, 20, rows.size());
  const QByteArray palette = QByteArray::fromHex("000000ff0000ff00");  // two colours
  put32(info, 32, 2);
  QByteArray file("BM", 2);
  file.append(12, '\0');
  const int pixels_at = 14 + 40 + palette.size();
  put32(file, 2, pixels_at + rows.size());
  put32(file, 10, pixels_at);
  return file + info + palette + rows;
}

// A 4 x 2 bitmap of `bits` a pixel with a colour table of `colours`; each row begins with the
// byte `first` (the first pixel's index, or the first pixels' indices) and is 0 after it.
QByteArray IndexedBitmap(int bits, int colours, uint8_t first) {
  QByteArray palette;
  for (int i = 0; i < colours; ++i) palette.append(char(i * 20)).append(char(200)).append(2, '\0');
  QByteArray rows;
  for (int y = 0; y < 2; ++y) rows.append(char(first)).append(3, '\0');
  QByteArray info(40, '\0');
  qToLittleEndian<uint32_t>(40, info.data());
  qToLittleEndian<uint32_t>(4, info.data() + 4);
  qToLittleEndian<uint32_t>(2, info.data() + 8);
  info[12] = 1;  // planes
  info[14] = char(bits);
  qToLittleEndian<uint32_t>(colours, info.data() + 32);
  QByteArray file("BM", 2);
  file.append(12, '\0');
  const int pixels_at = 14 + 40 + palette.size();
  qToLittleEndian<uint32_t>(pixels_at + rows.size(), file.data() + 2);
  qToLittleEndian<uint32_t>(pixels_at, file.data() + 10);
  return file + info + palette + rows;
}

// A file of the fuzzers' seeds, pictures no Qt writer makes: a CMYK JPEG and a file of two icons.
QByteArray Seed(const std::string& name) {
  QFile file(QString::fromStdString(morvik::test::SourceDir() + "/fuzz/corpus/" + name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The same bitmap with its rows stored top first, as a negative height says.
QByteArray TopDown(QByteArray bmp) {
  const int32_t height = -static_cast<int32_t>(qFromLittleEndian<uint32_t>(bmp.constData() + 22));
  qToLittleEndian<int32_t>(height, bmp.data() + 22);
  return bmp;
}

QByteArray Cut(const QByteArray& bytes, qsizetype size) { return bytes.left(size); }
QByteArray Flipped(QByteArray bytes, qsizetype at, qsizetype count) {
  for (qsizetype i = at; i < at + count; ++i) bytes[i] = char(bytes[i] ^ 0x5A);
  return bytes;
}

// Readers fill the part of a picture that is missing or garbled and report nothing, and keep
// the pixels of an indexed picture that name colours past its colour table, which painting would
// read outside the table; the reader here refuses such a picture, and the message names the
// file, as a skin has many.
TEST_F(PictureReaderTest, PicturesCutShortOrCorruptAreRefusedNamingTheFile) {
  const QByteArray bmp = Encoded("bmp"), jpeg = Encoded("jpeg"), png = Encoded("png");
  const QByteArray rle = RunLengthBitmap(20, 10);
  // The reader shows the first of two icons, but the file is whole only with both.
  const QByteArray icons = Seed("fuzz_picture_ico/two.ico");
  const qsizetype scan = jpeg.indexOf("\xFF\xDA");     // the coded rows follow this marker
  const qsizetype png_text = png.indexOf("IEND") - 4;  // where the end chunk starts
  const struct {
    const char* name;
    QByteArray bytes;
    const char* damage;
  } cases[] = {
      {"cut.bmp", Cut(bmp, 500), "bitmap pixel data is cut short"},
      {"one_row_short.bmp", Cut(bmp, bmp.size() - 1), "bitmap pixel data is cut short"},
      {"top_down.bmp", Cut(TopDown(bmp), bmp.size() - 200), "bitmap pixel data is cut short"},
      {"cut_runs.bmp", Cut(rle, rle.size() - 10), "bitmap pixel data is cut short"},
      {"cut.jpg", Cut(jpeg, jpeg.size() / 2), "Premature end of JPEG file"},
      {"cut_after_rows.jpg", Cut(jpeg, jpeg.size() - 2), "Premature end of JPEG file"},
      {"garbled.jpeg", Flipped(jpeg, (scan + jpeg.size()) / 2, 8), "Corrupt JPEG data"},
      {"no_end.png", Cut(png, png_text), "PNG data is cut short"},
      {"bad_end.png", Flipped(png, png.size() - 2, 1), "PNG data is corrupt (chunk IEND"},
      {"cut.ico", Cut(icons, icons.size() - 100), "icon picture data is cut short"},
      {"short_table.bmp", IndexedBitmap(8, 9, 252),
       "pixel colour index 252 lies past its 9-colour table"},
      {"short_table_4bit.bmp", IndexedBitmap(4, 3, 0x90),
       "pixel colour index 9 lies past its 3-colour table"},
      {"short_table_1bit.bmp", IndexedBitmap(1, 1, 0x80),
       "pixel colour index 1 lies past its 1-colour table"},
  };
  for (const auto& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    const PictureResult read = ReadPicture(path);
    EXPECT_TRUE(read.error.starts_with(path + ": ")) << "name=" << c.name << ": " << read.error;
    EXPECT_NE(read.error.find(c.damage), std::string::npos)
        << "name=" << c.name << ": " << read.error;
    EXPECT_TRUE(read.picture.Empty()) << "name=" << c.name;
  }
  // The same pictures whole read as before.
  for (const auto& [name, bytes] : {std::pair{"whole.bmp", bmp},
                                    {"whole.jpg", jpeg},
                                    {"whole.png", png},
                                    {"whole_runs.bmp", rle},
                                    {"whole_top_down.bmp", TopDown(bmp)},
                                    {"whole.ico", icons},
                                    {"whole_table.bmp", IndexedBitmap(8, 9, 8)},
                                    {"whole_table_1bit.bmp", IndexedBitmap(1, 2, 0x80)}}) {
    const PictureResult read = ReadPicture(Write(name, bytes));
    EXPECT_TRUE(read.Ok()) << name << ": " << read.error;
  }
}

// JPEG pictures are decoded by the library directly so that its warnings are seen; what comes out
// is what Qt's own reader makes of the same data, pixel for pixel, for every kind of JPEG.
TEST_F(PictureReaderTest, JpegPicturesReadAsQtsReaderReadsThem) {
  // Qt cannot write CMYK; ImageMagick wrote this one, inverted as Adobe's programs do.
  const QByteArray cmyk_bytes = Seed("fuzz_picture_jpeg/cmyk.jpg");
  QByteArray progressive;
  {
    QBuffer buffer(&progressive);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(QImage::fromData(Encoded("png"))));
  }
  for (const auto& [name, bytes] : {std::pair{"colour.jpg", Encoded("jpeg")},
                                    {"grey.jpg", Encoded("jpeg", QImage::Format_Grayscale8)},
                                    {"cmyk.jpg", cmyk_bytes},
                                    {"progressive.jpg", progressive}}) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage expected = QImageReader(&buffer, "jpeg").read();
    ASSERT_FALSE(expected.isNull()) << name;
    const PictureResult read = ReadPicture(Write(name, bytes));
    ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
    EXPECT_EQ(read.picture.image.format(), expected.format()) << name;
    EXPECT_EQ(read.picture.image, expected) << name;
  }
}

// A picture kept as its file's bytes is checked when read exactly as one kept as pixels: the
// same pictures are refused with the same messages.
TEST_F(PictureReaderTest, APictureKeptAsItsBytesIsRefusedAsADecodedOneIs) {
  const QByteArray jpeg = Encoded("jpeg");
  const qsizetype scan = jpeg.indexOf("\xFF\xDA");
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"empty.jpg", ""},
               {"not.jpg", "hello"},
               {"cut.jpg", Cut(jpeg, jpeg.size() / 2)},
               {"cut_after_rows.jpg", Cut(jpeg, jpeg.size() - 2)},
               {"garbled.jpeg", Flipped(jpeg, (scan + jpeg.size()) / 2, 8)},
               {"bad.png", QByteArray("\x89PNG\r\n\x1a\nbroken", 14)}};
  for (const auto& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    const PictureResult held = ReadPicture(path, Keep::kFileBytes);
    EXPECT_FALSE(held.Ok()) << c.name;
    EXPECT_EQ(held.error, ReadPicture(path).error) << c.name;
    EXPECT_TRUE(held.picture.Empty()) << c.name;
  }
  EXPECT_EQ(ReadPicture(Path("missing.jpg"), Keep::kFileBytes).error,
            ReadPicture(Path("missing.jpg")).error);
}

// The check of a picture kept as its bytes decodes less than a full decode does; over many
// damages of the shipped backdrop, at places all through its data, the two agree on whether it is
// damaged and on the message.
TEST_F(PictureReaderTest, AJpegKeptAsItsBytesIsCheckedAsAFullDecodeFindsItsDamage) {
  QFile file(
      QString::fromStdString(morvik::test::SourceDir() + "/data/Graphics/Backdrops/desk.jpg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray desk = file.readAll();
  const qsizetype scan = desk.indexOf("\xFF\xDA");
  ASSERT_GT(scan, 0);
  int damaged = 0;
  for (int k = 0; k < 40; ++k) {
    const qsizetype at = scan + 20 + (desk.size() - scan - 40) * k / 40;
    const QByteArray bytes = k % 4 == 3 ? Cut(desk, at) : Flipped(desk, at, 1 + k % 3 * 6);
    const std::string path = Write("desk_" + std::to_string(k) + ".jpg", bytes);
    const PictureResult held = ReadPicture(path, Keep::kFileBytes);
    const PictureResult decoded = ReadPicture(path);
    EXPECT_EQ(held.error, decoded.error) << "k=" << k;
    EXPECT_EQ(held.Ok(), decoded.Ok()) << "k=" << k;
    if (!decoded.Ok()) ++damaged;
  }
  // Most of the damages are found at all, so the agreement says something.
  EXPECT_GT(damaged, 20);
}

// Kept as its bytes, a JPEG holds no pixels, knows its size, and decodes to the very pixels a
// read of the file gives, from the bytes read then, whatever becomes of the file. A picture of
// another kind keeps its pixels.
TEST_F(PictureReaderTest, AJpegKeptAsItsBytesDecodesToThePixelsOfTheFileAsRead) {
  for (const auto& [name, bytes] : {std::pair{"colour.jpg", Encoded("jpeg")},
                                    {"grey.jpg", Encoded("jpeg", QImage::Format_Grayscale8)},
                                    {"cmyk.jpg", Seed("fuzz_picture_jpeg/cmyk.jpg")}}) {
    const std::string path = Write(name, bytes);
    const QImage decoded = ReadPicture(path).picture.image;
    const PictureResult held = ReadPicture(path, Keep::kFileBytes);
    ASSERT_TRUE(held.Ok()) << name << ": " << held.error;
    ASSERT_NE(held.picture.HeldBytes(), nullptr) << name;
    EXPECT_TRUE(held.picture.image.isNull()) << name;
    EXPECT_FALSE(held.picture.Empty()) << name;
    EXPECT_EQ(QSize(held.picture.Width(), held.picture.Height()), decoded.size()) << name;
    Write(name, Encoded("png"));  // the file is replaced after the read
    const QImage again = DecodeHeld(held.picture);
    EXPECT_EQ(again.format(), decoded.format()) << name;
    EXPECT_EQ(again, decoded) << name;
    EXPECT_NE(held.picture.Key(), ReadPicture(Write(name, bytes), Keep::kFileBytes).picture.Key())
        << name << ": every read is a picture of its own";
  }
  const PictureResult png = ReadPicture(Save("logo.png", "png"), Keep::kFileBytes);
  EXPECT_EQ(png.picture.HeldBytes(), nullptr);
  EXPECT_EQ(png.picture.image, ReadPicture(Path("logo.png")).picture.image);
  EXPECT_TRUE(DecodeHeld(png.picture).isNull());
}

// A skin picture cut short and written again while the program reads it (a skin copied over
// the one in use, then a toggle): every read gives the picture or an error, and the program
// lives on. Run in a child process, which a bus error would end.
TEST_F(PictureReaderTest, AFileCutShortWhileItIsReadGivesAnErrorNotASignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QImage noise(512, 512, QImage::Format_RGB32);
  uint32_t seed = 1;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, seed = seed * 1664525u + 1013904223u);
  }
  const std::string path = Path("body.png");
  ASSERT_TRUE(noise.save(QString::fromStdString(path)));
  const QByteArray whole = [&] {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  ASSERT_GT(whole.size(), 500'000);
  EXPECT_EXIT(
      {
        std::atomic<bool> reading = true;
        std::thread cutter([&] {
          const int fd = open(path.c_str(), O_WRONLY);
          while (reading) {
            if (ftruncate(fd, whole.size() / 4) != 0) std::abort();
            if (pwrite(fd, whole.data(), static_cast<size_t>(whole.size()), 0) != whole.size()) {
              std::abort();
            }
          }
          close(fd);
        });
        int bad = 0;
        for (int i = 0; i < 100; ++i) {
          const PictureResult read = ReadPicture(path);
          if (read.Ok() ? read.picture.image.size() != noise.size() : read.error.empty()) ++bad;
        }
        reading = false;
        cutter.join();
        std::exit(bad);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pictures
