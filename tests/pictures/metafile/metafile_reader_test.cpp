#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "metafile_fixtures.h"
#include "pictures/metafile/metafile_reader.h"
#include "pictures/picture_reader.h"
#include "support/golden.h"

namespace morvik {
namespace {

using test::metafiles::kHeight;
using test::metafiles::kWidth;

QByteArray Bytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll();
}

void Write(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The picture over a grey check, so that the baseline shows what stays see-through.
QImage OverCheck(const QImage& picture) {
  QImage frame(picture.size(), QImage::Format_RGB32);
  QPainter painter(&frame);
  for (int y = 0; y < frame.height(); y += 8) {
    for (int x = 0; x < frame.width(); x += 8) {
      painter.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(200, 200, 200) : Qt::white);
    }
  }
  painter.drawImage(0, 0, picture);
  return frame;
}

uint32_t U32At(const QByteArray& bytes, qsizetype at) {
  uint32_t v;
  std::memcpy(&v, bytes.constData() + at, 4);
  return v;
}

class MetafileReaderTest : public ::testing::Test {
 protected:
  std::string Dir() const { return dir_.path().toStdString(); }
  QTemporaryDir dir_;
};

// ---- What each group of records draws ----

struct GoldenCase {
  const char* name;
  std::string (*write)(const std::string& dir);
  // A pixel that one of the group's records paints, and its colour.
  QPoint painted;
  QRgb colour;
  // A pixel no record touches: it must stay see-through.
  QPoint untouched;
};

std::string WmfShapesDefault(const std::string& dir) { return test::metafiles::WmfShapes(dir); }

const GoldenCase kGoldenCases[] = {
    {"wmf_shapes", WmfShapesDefault, {20, 20}, qRgb(230, 60, 60), {48, 20}},
    {"wmf_text_bitmaps",
     test::metafiles::WmfTextAndBitmaps,
     {10, 50},
     qRgb(220, 40, 40),
     {100, 36}},
    {"wmf_mapping", test::metafiles::WmfMappingModes, {40, 60}, qRgb(230, 80, 60), {78, 2}},
    {"emf_shapes", test::metafiles::EmfShapes, {20, 20}, qRgb(230, 60, 60), {48, 20}},
    {"emf_text_bitmaps",
     test::metafiles::EmfTextAndBitmaps,
     {10, 50},
     qRgb(220, 40, 40),
     {100, 36}},
    {"emf_mapping", test::metafiles::EmfMappingModes, {20, 20}, qRgb(230, 60, 60), {2, 2}},
    {"emf_transforms", test::metafiles::EmfTransforms, {20, 15}, qRgb(230, 60, 60), {3, 110}},
};

TEST_F(MetafileReaderTest, EachRecordGroupDrawsItsGoldenFrame) {
  for (const GoldenCase& c : kGoldenCases) {
    SCOPED_TRACE(c.name);
    const pictures::PictureResult read = pictures::ReadPicture(c.write(Dir()));
    ASSERT_TRUE(read.Ok()) << read.error;
    const QImage& picture = read.picture.image;
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(picture.pixel(c.painted), c.colour);
    EXPECT_EQ(qAlpha(picture.pixel(c.untouched)), 0);
    test::ExpectMatchesGolden(OverCheck(picture),
                              std::string("tests/pictures/metafile/golden/") + c.name + ".png");
  }
}

TEST_F(MetafileReaderTest, MappingModesAndWindowChangesPlaceEachFigure) {
  // WMF: the window halved and moved 800 units by its own records puts the ellipse at 80-155.
  const QImage wmf = pictures::ReadPicture(test::metafiles::WmfMappingModes(Dir())).picture.image;
  ASSERT_FALSE(wmf.isNull());
  EXPECT_EQ(wmf.pixel(117, 60), qRgb(60, 120, 220));
  EXPECT_EQ(wmf.pixel(150, 60), qRgb(60, 120, 220));
  EXPECT_EQ(qAlpha(wmf.pixel(78, 60)), 0);
  EXPECT_EQ(qAlpha(wmf.pixel(157, 60)), 0);

  const QImage picture =
      pictures::ReadPicture(test::metafiles::EmfMappingModes(Dir())).picture.image;
  ASSERT_FALSE(picture.isNull());
  // Six 8 mm squares (30 pixels at 96 dpi), in text, metric, English and twips units.
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const int left = 6 + (n % 4) * 38, top = 6 + (n / 4) * 58;
    EXPECT_GT(qAlpha(picture.pixel(left + 2, top + 2)), 0);
    EXPECT_GT(qAlpha(picture.pixel(left + 28, top + 28)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(left + 33, top + 15)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(left + 15, top + 33)), 0);
  }
  // Isotropic keeps the circle round in a tall viewport; anisotropic stretches it.
  EXPECT_EQ(qAlpha(picture.pixel(6 + 2 * 38 + 15, 64 + 40)), 0);
  EXPECT_GT(qAlpha(picture.pixel(6 + 3 * 38 + 15, 64 + 40)), 0);
}

// ---- Size ----

TEST_F(MetafileReaderTest, SizeComesFromTheFrameAt96Dpi) {
  // Placeable at 1440 units to the inch; plain from its window extent; EMF from its frame.
  EXPECT_EQ(pictures::ReadPicture(test::metafiles::WmfMappingModes(Dir())).picture.image.size(),
            QSize(kWidth, kHeight));
  EXPECT_EQ(pictures::ReadPicture(test::metafiles::WmfPlain(Dir())).picture.image.size(),
            QSize(80, 60));
  // An EMF frame of 50.8 x 25.4 mm is 192 x 96 pixels, whatever the reference device.
  QByteArray emf = Bytes(test::metafiles::EmfShapes(Dir()));
  const uint32_t frame[4] = {0, 0, 5080, 2540};
  std::memcpy(emf.data() + 24, frame, sizeof frame);
  const uint32_t device[4] = {1024, 768, 320, 240};
  std::memcpy(emf.data() + 72, device, sizeof device);
  const pictures::PictureResult read = pictures::DecodePicture(emf, "frame.emf");
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_EQ(read.picture.image.size(), QSize(192, 96));
}

// At a zoom the records are drawn anew: the default pen's one-pixel outline stays one pixel
// wide, where an enlarged picture would have it two.
TEST_F(MetafileReaderTest, AScaledReadDrawsTheRecordsAnewAtThatSize) {
  const std::string emf = Dir() + "/box.emf", wmf = Dir() + "/box.wmf";
  {
    metafile_writer::Emf e(emf, {20, 10});
    e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 20, 10}));
    ASSERT_TRUE(e.Finish());
    metafile_writer::Wmf w(wmf, {20, 10}, 96, true);
    w.Add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    w.Add(U_WMRSETWINDOWEXT_set(point16_set(20, 10)));
    w.Add(U_WMRRECTANGLE_set(U_RECT16{0, 0, 20, 10}));
    ASSERT_TRUE(w.Finish());
  }
  for (const std::string& path : {emf, wmf}) {
    for (const int scale : {2, 3}) {
      SCOPED_TRACE(path + " at " + std::to_string(scale));
      const pictures::PictureResult read = pictures::ReadMetafile(path, scale);
      ASSERT_TRUE(read.Ok()) << read.error;
      const QImage& picture = read.picture.image;
      ASSERT_EQ(picture.size(), QSize(20 * scale, 10 * scale));
      EXPECT_EQ(picture.pixel(0, 5 * scale), qRgb(0, 0, 0));
      EXPECT_EQ(picture.pixel(1, 5 * scale), qRgb(255, 255, 255));  // the default white brush
      EXPECT_EQ(picture.pixel(20 * scale - 1, 5 * scale), qRgb(0, 0, 0));
      EXPECT_EQ(picture.pixel(20 * scale - 2, 5 * scale), qRgb(255, 255, 255));
    }
  }
}

TEST_F(MetafileReaderTest, BothConventionsOfTheWmfSizeFieldRead) {
  using metafile_writer::Wmf;
  const QByteArray ours =
      Bytes(test::metafiles::WmfShapes(Dir(), Wmf::SizeField::kCountsPlaceable));
  const QByteArray windows =
      Bytes(test::metafiles::WmfShapes(Dir(), Wmf::SizeField::kMetafileOnly));
  ASSERT_EQ(ours.size(), windows.size());
  // The size of the file in words, 28 bytes in: with and without the 22-byte placeable header.
  EXPECT_EQ(U32At(ours, 28), static_cast<uint32_t>(ours.size() / 2));
  EXPECT_EQ(U32At(windows, 28), static_cast<uint32_t>((windows.size() - 22) / 2));
  const pictures::PictureResult a = pictures::DecodePicture(ours, "ours.wmf");
  const pictures::PictureResult b = pictures::DecodePicture(windows, "windows.wmf");
  ASSERT_TRUE(a.Ok()) << a.error;
  ASSERT_TRUE(b.Ok()) << b.error;
  EXPECT_EQ(a.picture.image, b.picture.image);
}

// ---- Choosing the reader ----

TEST_F(MetafileReaderTest, ExtensionsInAnyCaseReachTheReaderAndTheContentDecidesTheKind) {
  const QByteArray emf = Bytes(test::metafiles::EmfShapes(Dir()));
  const QByteArray wmf = Bytes(test::metafiles::WmfPlain(Dir()));
  Write(Dir() + "/upper.EMF", emf);
  Write(Dir() + "/emf_named.wmf", emf);  // an enhanced metafile behind the older extension
  Write(Dir() + "/mixed.Wmf", wmf);
  EXPECT_EQ(pictures::ReadPicture(Dir() + "/upper.EMF").picture.image.size(), QSize(160, 120));
  EXPECT_EQ(pictures::ReadPicture(Dir() + "/emf_named.wmf").picture.image.size(), QSize(160, 120));
  EXPECT_EQ(pictures::ReadPicture(Dir() + "/mixed.Wmf").picture.image.size(), QSize(80, 60));
  const pictures::PictureResult missing = pictures::ReadPicture(Dir() + "/none.emf");
  EXPECT_FALSE(missing.Ok());
  EXPECT_TRUE(missing.picture.Empty());
}

// A folder named in bytes that are not UTF-8 (0xFF 0xFE): its metafiles are read all the same.
TEST_F(MetafileReaderTest, MetafilesInAFolderNamedInBytesThatAreNotUtf8AreRead) {
  const std::string folder = Dir() + "/\xff\xfe";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const QByteArray wmf = Bytes(test::metafiles::WmfPlain(Dir()));
  const QByteArray emf = Bytes(test::metafiles::EmfShapes(Dir()));
  std::ofstream(folder + "/plain.wmf", std::ios::binary) << wmf.toStdString();
  std::ofstream(folder + "/shapes.emf", std::ios::binary) << emf.toStdString();
  EXPECT_EQ(pictures::ReadPicture(folder + "/plain.wmf").picture.image.size(), QSize(80, 60));
  EXPECT_EQ(pictures::ReadPicture(folder + "/shapes.emf").picture.image.size(), QSize(160, 120));
  // The temporary folder's own removal goes through text, and would miss this one.
  std::filesystem::remove_all(folder);
}

// ---- Damaged and truncated files ----

struct DamageCase {
  const char* name;
  bool emf;
  std::function<void(QByteArray&)> damage;
  const char* message;  // the start of the reader's message
};

// Writes a field of the fixture; `at` is negative when the record to damage was not found.
void PutU32(QByteArray& b, qsizetype at, uint32_t v) {
  ASSERT_TRUE(at >= 0 && at + 4 <= b.size()) << "no field at " << at;
  std::memcpy(b.data() + at, &v, 4);
}
void PutU16(QByteArray& b, qsizetype at, uint16_t v) {
  ASSERT_TRUE(at >= 0 && at + 2 <= b.size()) << "no field at " << at;
  std::memcpy(b.data() + at, &v, 2);
}

// The offset of the first record of `type` after the header.
qsizetype FindEmfRecord(const QByteArray& b, uint32_t type) {
  if (b.size() < 8) return -1000;
  for (qsizetype at = 0; at + 8 <= b.size(); at += U32At(b, at + 4)) {
    if (U32At(b, at) == type) return at;
    if (U32At(b, at + 4) == 0) break;
  }
  return -1000;
}

qsizetype FindWmfRecord(const QByteArray& b, uint8_t type) {
  for (qsizetype at = 22 + 18; at + 6 <= b.size(); at += 2 * qsizetype{U32At(b, at)}) {
    if (static_cast<uint8_t>(b[at + 4]) == type) return at;
    if (U32At(b, at) == 0) break;
  }
  return -1000;
}

const DamageCase kDamageCases[] = {
    {"empty file", false, [](QByteArray& b) { b.clear(); }, "Invalid metafile"},
    {"wmf cut in its header", false, [](QByteArray& b) { b.truncate(30); },
     "Invalid metafile: the file is too short"},
    {"noise of a metafile's size", false,
     [](QByteArray& b) {
       for (qsizetype i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 97 + 13) % 251);
     },
     "Invalid metafile: the file does not begin with a metafile header"},
    {"wmf cut in a record", false, [](QByteArray& b) { b.truncate(b.size() / 2 + 1); },
     "Damaged metafile: record"},
    {"wmf without its end record", false, [](QByteArray& b) { b.truncate(b.size() - 6); },
     "Damaged metafile: record"},
    {"wmf polygon counting more points than it holds", false,
     [](QByteArray& b) { PutU16(b, FindWmfRecord(b, 0x24) + 6, 5000); },
     "Damaged metafile: record"},
    {"wmf poly-polygon counting more points than it holds", false,
     [](QByteArray& b) { PutU16(b, FindWmfRecord(b, 0x38) + 8, 0x7FFF); },
     "Damaged metafile: record"},
    {"wmf record size past the end", false,
     [](QByteArray& b) { PutU32(b, FindWmfRecord(b, 0x1B), 0x7FFFFFFF); },
     "Damaged metafile: record"},
    {"wmf zero units per inch", false, [](QByteArray& b) { PutU16(b, 14, 0); }, "Invalid metafile"},
    // The placeable header's box: left, top, right, bottom from byte 6, then the units per inch.
    {"wmf empty frame", false, [](QByteArray& b) { PutU16(b, 10, 0); },
     "Invalid metafile: its frame is empty"},
    {"wmf frame too large", false,
     [](QByteArray& b) {
       PutU16(b, 10, 0x7FFF);
       PutU16(b, 14, 1);
     },
     "Invalid metafile: its frame is too large"},
    {"wmf header of another size", false, [](QByteArray& b) { PutU16(b, 24, 7); },
     "Invalid metafile"},
    // A header size past the end of the file (byte 24): no header follows the placeable one, and
    // a frame that cannot be used is told before that.
    {"wmf with no header after its placeable one", false,
     [](QByteArray& b) { PutU16(b, 24, 0x7FFF); },
     "Invalid metafile: no metafile header follows its placeable header"},
    {"wmf with no units per inch and no header after", false,
     [](QByteArray& b) {
       PutU16(b, 14, 0);
       PutU16(b, 24, 0x7FFF);
     },
     "Invalid metafile: the placeable header gives no units per inch"},
    {"wmf with an empty frame and no header after", false,
     [](QByteArray& b) {
       PutU16(b, 10, 0);
       PutU16(b, 24, 0x7FFF);
     },
     "Invalid metafile: its frame is empty"},
    {"emf cut in its header", true, [](QByteArray& b) { b.truncate(60); }, "Invalid metafile"},
    {"emf shorter than its header says", true, [](QByteArray& b) { b.truncate(b.size() - 40); },
     "Damaged metafile"},
    {"emf record size past the end", true,
     [](QByteArray& b) { PutU32(b, FindEmfRecord(b, 43) + 4, 0x7FFFFFF0); },
     "Damaged metafile: record"},
    {"emf record size not a multiple of four", true,
     [](QByteArray& b) { PutU32(b, FindEmfRecord(b, 43) + 4, 26); }, "Damaged metafile: record"},
    {"emf polygon with an impossible count", true,
     [](QByteArray& b) { PutU32(b, FindEmfRecord(b, 86) + 24, 0x40000001); },
     "Damaged metafile: record"},
    {"emf poly-polygon counting more points than it has", true,
     [](QByteArray& b) { PutU32(b, FindEmfRecord(b, 8) + 32, 0x20000000); },
     "Damaged metafile: record"},
    {"emf bitmap offset outside the record", true,
     [](QByteArray& b) { PutU32(b, FindEmfRecord(b, 81) + 48, 0xFFFFFF00); },
     "Damaged metafile: record"},
    {"emf text running past its record", true,
     [](QByteArray& b) { PutU32(b, FindEmfRecord(b, 84) + 44, 0x10000000); },
     "Damaged metafile: record"},
    {"emf empty frame", true, [](QByteArray& b) { PutU32(b, 32, 0); }, "Invalid metafile"},
    {"emf frame from the least to the greatest number", true,
     [](QByteArray& b) { PutU32(b, 24, 0x80000000u); }, "Invalid metafile"},
    {"emf frame too large", true,
     [](QByteArray& b) {
       PutU32(b, 32, 0x7FFFFFF);
       PutU32(b, 36, 0x7FFFFFF);
     },
     "Invalid metafile"},
};

TEST_F(MetafileReaderTest, DamagedFilesGiveTheReadersMessageAndNoPicture) {
  const QByteArray wmf = Bytes(test::metafiles::WmfShapes(Dir()));
  const QByteArray emf_shapes = Bytes(test::metafiles::EmfShapes(Dir()));
  const QByteArray emf_text = Bytes(test::metafiles::EmfTextAndBitmaps(Dir()));
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = c.emf ? emf_shapes : wmf;
    if (std::string(c.name).find("bitmap") != std::string::npos ||
        std::string(c.name).find("text") != std::string::npos) {
      bytes = emf_text;
    }
    c.damage(bytes);
    const std::string path = Dir() + "/damaged.emf";
    Write(path, bytes);
    // Every message names the file, whether the damage lies in a record or in the header; and
    // the file is refused as well where it is drawn anew, stretched or zoomed.
    for (const pictures::PictureResult& read :
         {pictures::ReadPicture(path), pictures::ReadMetafileAt(path, QSize(40, 30)),
          pictures::ReadMetafile(path, 2)}) {
      EXPECT_EQ(read.error.rfind(path + ": " + c.message, 0), 0u) << read.error;
      EXPECT_TRUE(read.picture.Empty());
    }
  }
}

// Coordinates and transforms far outside any picture are drawn as far as they reach and
// nothing more: no wrapped numbers (the sanitizer build checks that), no picture lost.
TEST_F(MetafileReaderTest, AbsurdCoordinatesAreDrawnAsFarAsTheyReach) {
  const std::string path = Dir() + "/far.emf";
  {
    metafile_writer::Emf e(path, {20, 10});
    uint32_t brush = 0;
    e.Add(createbrushindirect_set(&brush, e.Handles(),
                                  logbrush_set(U_BS_SOLID, metafile_writer::Ref(Qt::red), 0)));
    e.Add(selectobject_set(brush, e.Handles()));
    const int32_t far = std::numeric_limits<int32_t>::max();
    e.Add(U_EMRRECTANGLE_set(U_RECTL{-far, -far, far, far}));
    e.Add(U_EMRINTERSECTCLIPRECT_set(U_RECTL{-far, -far, far, far}));
    e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(1e30f, 0, 0, 1e30f, 0, 0)));
    e.Add(U_EMRELLIPSE_set(U_RECTL{-5, -5, 5, 5}));
    e.Add(U_EMRARC_set(U_RECTL{-5, -5, 5, 5}, point32_set(5, 0), point32_set(0, 5)));
    // A font of the least height and turn there is, and text in it.
    const int32_t least = std::numeric_limits<int32_t>::min();
    const U_LOGFONT lf = logfont_set(least, 0, least, least, 400, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    uint32_t font = 0;
    e.Add(extcreatefontindirectw_set(&font, e.Handles(), reinterpret_cast<const char*>(&lf),
                                     nullptr));
    e.Add(selectobject_set(font, e.Handles()));
    uint16_t text[] = {'M', 0};
    uint32_t dx[] = {4};
    char* emrtext = emrtext_set(point32_set(2, 2), 1, 2, text, U_ETO_NONE, U_RECTL{}, dx);
    e.Add(U_EMREXTTEXTOUTW_set(U_RECTL{0, 0, -1, -1}, U_GM_COMPATIBLE, 1, 1,
                               reinterpret_cast<PU_EMRTEXT>(emrtext)));
    free(emrtext);
    ASSERT_TRUE(e.Finish());
  }
  const pictures::PictureResult read = pictures::ReadPicture(path);
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_EQ(read.picture.image.size(), QSize(20, 10));
}

// A window extent scaled down record by record until one unit is more pixels than any number
// holds: the dashed pen is then infinitely wide, which kept the dash stroker busy for ever. It
// is drawn as far as it reaches, and the records after it are drawn as ever.
TEST_F(MetafileReaderTest, APenMappedInfinitelyWideDoesNotStopTheReading) {
  const std::string path = Dir() + "/grown.wmf";
  {
    metafile_writer::Wmf w(path, {20, 10}, 96, true);
    w.Add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    w.Add(U_WMRSAVEDC_set());
    for (int i = 0; i < 75; ++i) {
      w.Add(U_WMRSCALEWINDOWEXT_set(point16_set(32767, 32767), point16_set(1, 1)));
    }
    uint32_t pen = 0;
    w.Add(wcreatepenindirect_set(&pen, w.Handles(),
                                 U_PEN_set(U_PS_DASH, 1, metafile_writer::Ref(Qt::red))));
    w.Add(wselectobject_set(pen, w.Handles()));
    w.Add(U_WMRELLIPSE_set(U_RECT16{0, 0, 10, 10}));
    w.Add(U_WMRRESTOREDC_set(-1));
    w.Add(U_WMRSETPIXEL_set(metafile_writer::Ref(Qt::blue), point16_set(15, 5)));
    ASSERT_TRUE(w.Finish());
  }
  for (const pictures::PictureResult& read :
       {pictures::ReadPicture(path), pictures::ReadMetafileAt(path, QSize(40, 20))}) {
    ASSERT_TRUE(read.Ok()) << read.error;
    const QImage& picture = read.picture.image;
    const QPoint pixel = picture.width() == 20 ? QPoint(15, 5) : QPoint(30, 10);
    EXPECT_EQ(picture.pixel(pixel), qRgb(0, 0, 255));
  }
}

// An 8-bit bitmap in a metafile whose colour table is shorter than its pixels need: painted, it
// would be read from outside the table. The record is refused; the same bitmap with every pixel
// inside its table is drawn.
TEST_F(MetafileReaderTest, ABitmapWhosePixelsRunPastItsColourTableIsRefused) {
  U_RGBQUAD colours[2] = {rgbquad_set(255, 0, 0, 0), rgbquad_set(0, 0, 255, 0)};
  const U_BITMAPINFOHEADER header = bitmapinfoheader_set(4, 4, 1, 8, U_BI_RGB, 16, 0, 0, 2, 0);
  U_BITMAPINFO* info = bitmapinfo_set(header, colours);
  for (const char index : {'\x01', '\xC8'}) {
    SCOPED_TRACE(int(static_cast<uint8_t>(index)));
    char pixels[16];
    std::memset(pixels, index, sizeof pixels);
    const std::string emf = Dir() + "/indexed.emf", wmf = Dir() + "/indexed.wmf";
    {
      metafile_writer::Emf e(emf, {8, 8});
      e.Add(U_EMRSTRETCHDIBITS_set(U_RECTL{0, 0, -1, -1}, point32_set(0, 0), point32_set(8, 8),
                                   point32_set(0, 0), point32_set(4, 4), U_DIB_RGB_COLORS,
                                   U_SRCCOPY, info, sizeof pixels, pixels));
      ASSERT_TRUE(e.Finish());
      metafile_writer::Wmf w(wmf, {8, 8}, 96, true);
      w.Add(U_WMRSTRETCHDIB_set(point16_set(0, 0), point16_set(8, 8), point16_set(0, 0),
                                point16_set(4, 4), U_DIB_RGB_COLORS, U_SRCCOPY, info, sizeof pixels,
                                pixels));
      ASSERT_TRUE(w.Finish());
    }
    for (const std::string& path : {emf, wmf}) {
      const pictures::PictureResult read = pictures::ReadPicture(path);
      if (index == 1) {
        ASSERT_TRUE(read.Ok()) << path << ": " << read.error;
        EXPECT_EQ(read.picture.image.pixel(3, 3), qRgb(0, 0, 255)) << path;
      } else {
        EXPECT_EQ(read.error.rfind(path + ": Damaged metafile: record ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find("holds a bitmap that cannot be read"), std::string::npos)
            << read.error;
        EXPECT_TRUE(read.picture.Empty()) << path;
      }
    }
  }
  free(info);
}

// A clip rectangle under a turned world transform clips to the turned square.
TEST_F(MetafileReaderTest, ATurnedClipRectangleClipsToItsTurnedShape) {
  const std::string path = Dir() + "/turned.emf";
  {
    metafile_writer::Emf e(path, {40, 40});
    uint32_t brush = 0;
    e.Add(createbrushindirect_set(&brush, e.Handles(),
                                  logbrush_set(U_BS_SOLID, metafile_writer::Ref(Qt::red), 0)));
    e.Add(selectobject_set(brush, e.Handles()));
    e.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    // Turned 45 degrees about the picture's centre: the square's corners point up and down.
    const float c = 0.70710678f;
    e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(c, c, -c, c, 20, 20 - 14.142136f)));
    e.Add(U_EMRINTERSECTCLIPRECT_set(U_RECTL{0, 0, 20, 20}));
    e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 0, 0)));
    e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 40, 40}));
    ASSERT_TRUE(e.Finish());
  }
  const pictures::PictureResult read = pictures::ReadPicture(path);
  ASSERT_TRUE(read.Ok()) << read.error;
  const QImage& picture = read.picture.image;
  EXPECT_EQ(picture.pixel(20, 20), qRgb(255, 0, 0));  // the centre
  EXPECT_EQ(picture.pixel(20, 8), qRgb(255, 0, 0));   // towards the top corner
  EXPECT_EQ(qAlpha(picture.pixel(8, 8)), 0);          // the picture's corners are outside
  EXPECT_EQ(qAlpha(picture.pixel(32, 32)), 0);
}

// Every prefix of a file is a truncated metafile: each gives a message, none a crash.
TEST_F(MetafileReaderTest, EveryTruncationIsRefused) {
  for (const QByteArray& whole : {Bytes(test::metafiles::WmfTextAndBitmaps(Dir())),
                                  Bytes(test::metafiles::EmfShapes(Dir()))}) {
    for (qsizetype length = 0; length < whole.size(); length += 2) {
      const pictures::PictureResult read = pictures::DecodePicture(whole.left(length), "cut.emf");
      ASSERT_FALSE(read.Ok()) << "a prefix of " << length << " bytes read as a picture";
      ASSERT_FALSE(read.error.empty());
    }
  }
}

}  // namespace
}  // namespace morvik
