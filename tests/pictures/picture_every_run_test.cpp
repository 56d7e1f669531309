// Pictures whose pixels the toolkit's readers leave to chance read the same on every run: each
// is read with the heap's fresh and freed memory filled with two different bytes (glibc's
// M_PERTURB, as MALLOC_PERTURB_ does), and must give the very same, right, pixels both times.

#include <gtest/gtest.h>
#include <malloc.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <string>

#include "pictures/picture_reader.h"

namespace pictures {
namespace {

QByteArray Le32(uint32_t v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray Le16(uint16_t v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

// A bitmap file: its file header before `info` (header and colour table) and `pixels`.
QByteArray Bitmap(const QByteArray& info, const QByteArray& pixels) {
  return "BM" + Le32(static_cast<uint32_t>(14 + info.size() + pixels.size())) + Le32(0) +
         Le32(static_cast<uint32_t>(14 + info.size())) + info + pixels;
}

// A 40-byte header of a 4 x 3 bitmap, then a colour table of red, green and blue.
QByteArray InfoWithThreeColours(uint16_t bits, uint32_t compression, uint32_t data_size) {
  QByteArray info = Le32(40) + Le32(4) + Le32(3) + Le16(1) + Le16(bits) + Le32(compression) +
                    Le32(data_size) + Le32(2835) + Le32(2835) + Le32(3) + Le32(0);
  for (const QRgb c : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
    const char entry[4] = {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)),
                           static_cast<char>(qRed(c)), 0};
    info += QByteArray(entry, 4);
  }
  return info;
}

QImage ReadWithHeapFilledBy(int fill, const QByteArray& bytes, const std::string& name) {
  mallopt(M_PERTURB, fill);
  const PictureResult read = DecodePicture(bytes, name);
  mallopt(M_PERTURB, 0);
  EXPECT_TRUE(read.Ok()) << name << ": " << read.error;
  return read.picture.image.convertToFormat(QImage::Format_ARGB32);
}

// Reads the file twice over differently filled heaps; both readings are returned as one.
QImage ReadTwice(const QByteArray& bytes, const std::string& name) {
  const QImage first = ReadWithHeapFilledBy(0x55, bytes, name);
  const QImage second = ReadWithHeapFilledBy(0xAA, bytes, name);
  EXPECT_EQ(first, second) << name << " reads differently from run to run";
  return first;
}

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Run-length data that skips pixels by each of its three ways: the bottom row ends early, a jump
// passes over the middle row and the top row's first pixel, and the picture ends early. The
// skipped pixels take the table's first colour (red).
TEST(PicturesReadOnEveryRun, PixelsARunLengthBitmapSkipsTakeItsFirstColour) {
  struct Case {
    const char* name;
    uint16_t bits;
    uint32_t compression;
    QByteArray data;
  };
  const Case cases[] = {
      {"rle8.bmp", 8, 1,
       QByteArray::fromHex("0201"      // two of colour 1 (green)
                           "0000"      // end of the bottom row
                           "00020101"  // a jump one right, one up: over the middle row
                           "0003020201"
                           "00"       // three pixels one by one, padded
                           "0001")},  // end of the picture
      {"rle4.bmp", 4, 2,
       QByteArray::fromHex("0211"
                           "0000"
                           "00020101"
                           "00032210"  // three four-bit pixels in two bytes
                           "0001")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray file = Bitmap(
        InfoWithThreeColours(c.bits, c.compression, static_cast<uint32_t>(c.data.size())), c.data);
    const QImage image = ReadTwice(file, c.name);
    ASSERT_EQ(image.size(), QSize(4, 3));
    const QRgb expected[3][4] = {{kRed, kBlue, kBlue, kGreen},  // the top row
                                 {kRed, kRed, kRed, kRed},
                                 {kGreen, kGreen, kRed, kRed}};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(x, y), expected[y][x]) << x << ", " << y;
    }
  }
}

// A bitmap of the old 12-byte header whose colour table has two of its 256 colours: the pixels
// follow those two, where the file's header says they start.
TEST(PicturesReadOnEveryRun, AnOldHeaderBitmapWithAShortColourTableReadsItsOwnPixels) {
  const QByteArray info = Le32(12) + Le16(4) + Le16(2) + Le16(1) + Le16(8) +
                          QByteArray::fromHex(
                              "0000ff"
                              "ff0000");  // red, blue
  const QByteArray pixels = QByteArray::fromHex(
      "00010001"
      "01010000");  // bottom row first
  const QImage image = ReadTwice(Bitmap(info, pixels), "os2.bmp");
  ASSERT_EQ(image.size(), QSize(4, 2));
  const QRgb expected[2][4] = {{kBlue, kBlue, kRed, kRed}, {kRed, kBlue, kRed, kBlue}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(x, y), expected[y][x]) << x << ", " << y;
  }
  // A pixel naming a colour past the two is still found.
  const QByteArray past = QByteArray::fromHex(
      "00010002"
      "01010000");
  const PictureResult read = DecodePicture(Bitmap(info, past), "os2.bmp");
  EXPECT_EQ(read.error, "os2.bmp: pixel colour index 2 lies past its 2-colour table");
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

QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
  QByteArray length(4, '\0'), crc(4, '\0');
  qToBigEndian(static_cast<uint32_t>(data.size()), length.data());
  qToBigEndian(Crc32(type + data), crc.data());
  return length + type + data + crc;
}

// A 16-bit RGB PNG of `width` x 1 pixels with a transparency chunk naming one colour.
QByteArray DeepPngWithTransparency(const QList<QRgba64>& pixels, QRgba64 see_through) {
  QByteArray header(13, '\0');
  qToBigEndian(static_cast<uint32_t>(pixels.size()), header.data());
  qToBigEndian(uint32_t{1}, header.data() + 4);
  header[8] = 16;  // bits a channel
  header[9] = 2;   // RGB
  QByteArray transparent(6, '\0');
  qToBigEndian(see_through.red(), transparent.data());
  qToBigEndian(see_through.green(), transparent.data() + 2);
  qToBigEndian(see_through.blue(), transparent.data() + 4);
  QByteArray row(1, '\0');  // no filter
  for (const QRgba64 p : pixels) {
    QByteArray rgb(6, '\0');
    qToBigEndian(p.red(), rgb.data());
    qToBigEndian(p.green(), rgb.data() + 2);
    qToBigEndian(p.blue(), rgb.data() + 4);
    row += rgb;
  }
  const QByteArray zlib = qCompress(row).mid(4);  // without Qt's length in front
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("tRNS", transparent) +
         Chunk("IDAT", zlib) + Chunk("IEND", {});
}

TEST(PicturesReadOnEveryRun, ASixteenBitPngIsSeeThroughWhereItsTransparencyChunkSays) {
  const QRgba64 grey = QRgba64::fromRgba64(0x8080, 0x8080, 0x8080, 0xFFFF);
  const QRgba64 near_grey = QRgba64::fromRgba64(0x8080, 0x8080, 0x8081, 0xFFFF);
  const QRgba64 red = QRgba64::fromRgba64(0xFFFF, 0, 0, 0xFFFF);
  QList<QRgba64> pixels;
  for (int i = 0; i < 64; ++i) pixels << (i % 3 == 0 ? grey : i % 3 == 1 ? near_grey : red);
  const QImage image = ReadTwice(DeepPngWithTransparency(pixels, grey), "deep.png");
  ASSERT_EQ(image.size(), QSize(64, 1));
  for (int i = 0; i < 64; ++i) {
    SCOPED_TRACE(i);
    // Only the named colour itself, to the last of its 16 bits, is see-through.
    if (i % 3 == 0) {
      EXPECT_EQ(qAlpha(image.pixel(i, 0)), 0);
    } else if (i % 3 == 1) {
      EXPECT_EQ(image.pixel(i, 0), qRgb(0x80, 0x80, 0x80));
    } else {
      EXPECT_EQ(image.pixel(i, 0), kRed);
    }
  }
}

}  // namespace
}  // namespace pictures
