// Records as office and drawing programs write them, each in a small file of our own writing:
// how they are drawn, and that a record drawn nowhere here leaves the rest of a sound file drawn.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <uemf_utf.h>

#include "metafile_writer.h"
#include "pictures/metafile/metafile_picture.h"
#include "pictures/picture_reader.h"

namespace morvik {
namespace {

using metafile_writer::Emf;
using metafile_writer::Ref;
using metafile_writer::Wmf;

const U_RECTL kNoBounds{0, 0, -1, -1};
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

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

uint32_t U32At(const QByteArray& b, qsizetype at) {
  uint32_t v;
  std::memcpy(&v, b.constData() + at, 4);
  return v;
}

// The offset of the first EMF record of `type`, or -1.
qsizetype FindEmfRecord(const QByteArray& b, uint32_t type) {
  for (qsizetype at = 0; at + 8 <= b.size() && U32At(b, at + 4) != 0; at += U32At(b, at + 4)) {
    if (U32At(b, at) == type) return at;
  }
  return -1;
}

// A record made here byte by byte, handed to the writer (which frees it).
char* Record(const QByteArray& bytes) {
  char* record = static_cast<char*>(malloc(static_cast<size_t>(bytes.size())));
  std::memcpy(record, bytes.constData(), static_cast<size_t>(bytes.size()));
  return record;
}

void SolidBrush(Emf& e, QColor c) {
  uint32_t brush = 0;
  e.Add(createbrushindirect_set(&brush, e.Handles(), logbrush_set(U_BS_SOLID, Ref(c), 0)));
  e.Add(selectobject_set(brush, e.Handles()));
}

pictures::PictureResult Read(const std::string& path) {
  pictures::PictureResult read = pictures::ReadPicture(path);
  EXPECT_TRUE(read.Ok()) << read.error;
  read.picture.image = read.picture.image.convertToFormat(QImage::Format_ARGB32);
  return read;
}

class MetafileRecordsTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.path().toStdString() + "/" + name; }
  QTemporaryDir dir_;
};

// Two square figures of one path, each begun by a move-to and drawn with Bezier curves from
// there (straight ones: their control points on the line), the first closed, then filled. They
// stay two squares: no wedge joins the first to the second.
TEST_F(MetafileRecordsTest, BezierFiguresOfOnePathStayApart) {
  const std::string path = Path("figures.emf");
  {
    Emf e(path, {60, 30});
    SolidBrush(e, Qt::red);
    e.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    e.Add(U_EMRBEGINPATH_set());
    for (const int left : {5, 35}) {
      const int right = left + 20;
      e.Add(U_EMRMOVETOEX_set(point32_set(left, 5)));
      const U_POINTL edges[] = {{left, 5},   {right, 5},  {right, 5}, {right, 5}, {right, 25},
                                {right, 25}, {right, 25}, {left, 25}, {left, 25}};
      e.Add(U_EMRPOLYBEZIERTO_set(kNoBounds, 9, edges));
      // The second figure is left open: filling closes it, to its own start.
      if (left == 5) e.Add(U_EMRCLOSEFIGURE_set());
    }
    e.Add(U_EMRENDPATH_set());
    e.Add(U_EMRFILLPATH_set(kNoBounds));
    ASSERT_TRUE(e.Finish());
  }
  const QImage picture = Read(path).picture.image;
  EXPECT_EQ(picture.pixel(15, 15), kRed);
  EXPECT_EQ(picture.pixel(45, 15), kRed);
  for (const QPoint between : {QPoint(30, 7), QPoint(30, 15), QPoint(30, 23)}) {
    EXPECT_EQ(qAlpha(picture.pixel(between)), 0) << between.x() << ", " << between.y();
  }
}

// A 32-bit bottom-up bitmap of `pixels` (blue, green, red, alpha bytes), one row.
struct Dib32 {
  U_BITMAPINFO* info;
  std::vector<char> bits;
  explicit Dib32(const std::vector<uint32_t>& pixels) {
    info = bitmapinfo_set(bitmapinfoheader_set(static_cast<int32_t>(pixels.size()), 1, 1, 32,
                                               U_BI_RGB, 4 * pixels.size(), 0, 0, 0, 0),
                          nullptr);
    bits.resize(4 * pixels.size());
    std::memcpy(bits.data(), pixels.data(), bits.size());
  }
  ~Dib32() { free(info); }
};

// The raster operations office programs draw a bitmap with see-through parts with, and the one
// that inverts what is drawn: OR then AND (the bitmap shows where the first is white, and
// what is under it elsewhere), AND then OR, and the inversion of a red rectangle to cyan.
TEST_F(MetafileRecordsTest, RasterOperationsOfBitmapsWithSeeThroughPartsAreDrawn) {
  // Left half opaque, right half see-through: the bitmap red, white where see-through; the mask
  // white where opaque, black elsewhere, and the other way round for AND-then-OR.
  const Dib32 white_black({0xFFFFFFFF, 0xFF000000});
  const Dib32 black_white({0xFF000000, 0xFFFFFFFF});
  const Dib32 red_white({0xFFFF0000, 0xFFFFFFFF});
  const Dib32 red_black({0xFFFF0000, 0xFF000000});
  struct Pass {
    const Dib32* dib;
    uint32_t rop;
  };
  struct Case {
    const char* name;
    std::vector<Pass> passes;
  };
  const Case cases[] = {
      {"or then and", {{&white_black, U_SRCPAINT}, {&red_white, U_SRCAND}}},
      {"and then or", {{&black_white, U_SRCAND}, {&red_black, U_SRCPAINT}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("rops.emf");
    {
      Emf e(path, {40, 20});
      // Blue under the right half of the second copy, to show what the see-through part keeps.
      SolidBrush(e, Qt::blue);
      e.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
      e.Add(U_EMRRECTANGLE_set(U_RECTL{30, 0, 41, 21}));
      for (const int left : {0, 20}) {
        for (const Pass& pass : c.passes) {
          e.Add(U_EMRSTRETCHDIBITS_set(kNoBounds, point32_set(left, 0), point32_set(20, 20),
                                       point32_set(0, 0), point32_set(2, 1), U_DIB_RGB_COLORS,
                                       pass.rop, pass.dib->info,
                                       static_cast<uint32_t>(pass.dib->bits.size()),
                                       const_cast<char*>(pass.dib->bits.data())));
        }
      }
      ASSERT_TRUE(e.Finish());
    }
    const QImage picture = Read(path).picture.image;
    EXPECT_EQ(picture.pixel(3, 10), kRed);
    EXPECT_EQ(qAlpha(picture.pixel(15, 10)), 0);  // see-through, over nothing
    EXPECT_EQ(picture.pixel(23, 10), kRed);
    EXPECT_EQ(picture.pixel(35, 10), kBlue);  // see-through, over blue
  }

  const std::string path = Path("invert.emf");
  {
    Emf e(path, {40, 20});
    SolidBrush(e, Qt::red);
    e.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 21, 21}));
    e.Add(U_EMRBITBLT_set(kNoBounds, point32_set(10, 0), point32_set(20, 20), point32_set(0, 0),
                          xform_set(1, 0, 0, 1, 0, 0), Ref(Qt::white), U_DIB_RGB_COLORS,
                          U_DSTINVERT, nullptr, 0, nullptr));
    ASSERT_TRUE(e.Finish());
  }
  const QImage picture = Read(path).picture.image;
  EXPECT_EQ(picture.pixel(5, 10), kRed);
  EXPECT_EQ(picture.pixel(15, 10), qRgb(0, 255, 255));
  EXPECT_EQ(qAlpha(picture.pixel(25, 10)), 0);  // nothing there to invert
}

// Alpha blending: the bitmap's own premultiplied alpha and the record's constant alpha.
TEST_F(MetafileRecordsTest, AlphaBlendingDrawsByTheBitmapsAlphaAndItsOwn) {
  // Opaque red, then green at half alpha (premultiplied: green 128 of alpha 128).
  const Dib32 dib({0xFFFF0000, 0x80008000});
  struct Case {
    uint8_t constant;
    uint8_t format;
    QRgb left, right;  // over blue
  };
  const Case cases[] = {
      {255, U_AC_SRC_ALPHA, kRed, qRgb(0, 128, 127)},
      {128, U_AC_SRC_ALPHA, qRgb(128, 0, 127), qRgb(0, 64, 191)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.constant});
    const std::string path = Path("blend.emf");
    {
      Emf e(path, {20, 10});
      SolidBrush(e, Qt::blue);
      e.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
      e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 21, 11}));
      e.Add(U_EMRALPHABLEND_set(
          kNoBounds, point32_set(0, 0), point32_set(20, 10), point32_set(0, 0), point32_set(2, 1),
          xform_set(1, 0, 0, 1, 0, 0), Ref(Qt::white), U_DIB_RGB_COLORS,
          U_BLEND{0, 0, c.constant, c.format}, dib.info, static_cast<uint32_t>(dib.bits.size()),
          const_cast<char*>(dib.bits.data())));
      ASSERT_TRUE(e.Finish());
    }
    const QImage picture = Read(path).picture.image;
    for (const auto& [x, expected] : {std::pair{3, c.left}, std::pair{15, c.right}}) {
      const QRgb got = picture.pixel(x, 5);
      EXPECT_NEAR(qRed(got), qRed(expected), 2) << x;
      EXPECT_NEAR(qGreen(got), qGreen(expected), 2) << x;
      EXPECT_NEAR(qBlue(got), qBlue(expected), 2) << x;
    }
  }
}

// 8-bit text in the code page of its font's character set; a character of two bytes advances
// by the advances of both.
TEST(MetafileText, EightBitTextIsReadInTheCodePageOfItsFontsCharacterSet) {
  struct Case {
    uint8_t charset;
    const char* bytes;
    const char* utf8;
    std::vector<double> advances, merged;
  };
  const Case cases[] = {
      {U_SHIFTJIS_CHARSET,
       "\x93\xfa\x96\x7b"
       "A",
       "日本A",
       {5, 6, 7, 8, 9},
       {11, 15, 9}},
      {U_GB2312_CHARSET, "\xd6\xd0\xce\xc4", "中文", {1, 1, 2, 2}, {2, 4}},
      {U_CHINESEBIG5_CHARSET, "\xa4\xa4\xa4\xe5", "中文", {}, {}},
      {U_HANGUL_CHARSET, "\xc7\xd1", "한", {}, {}},
      {U_RUSSIAN_CHARSET, "\xcf\xf0\xe8", "При", {1, 2, 3}, {1, 2, 3}},
      {U_GREEK_CHARSET, "\xe1", "α", {}, {}},
      {U_ANSI_CHARSET, "\x80\xe9", "€é", {}, {}},
      {U_DEFAULT_CHARSET, "\x93x\x94", "“x”", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::vector<double> advances = c.advances;
    const QString text =
        pictures::metafile::AnsiText(c.bytes, std::strlen(c.bytes), c.charset, &advances);
    EXPECT_EQ(text, QString::fromUtf8(c.utf8));
    EXPECT_EQ(advances, c.merged);
  }
}

// The same characters drawn from 8-bit Shift-JIS text and from wide text are the same picture.
TEST_F(MetafileRecordsTest, ShiftJisTextDrawsTheCharactersWideTextDraws) {
  auto write = [&](const char* name, bool wide) {
    const std::string path = Path(name);
    Emf e(path, {60, 30});
    uint16_t* face = U_Utf8ToUtf16le("Liberation Sans", 0, nullptr);
    const U_LOGFONT lf =
        logfont_set(-16, 0, 0, 0, 400, 0, 0, 0, U_SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
    free(face);
    uint32_t font = 0;
    e.Add(extcreatefontindirectw_set(&font, e.Handles(), reinterpret_cast<const char*>(&lf),
                                     nullptr));
    e.Add(selectobject_set(font, e.Handles()));
    e.Add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    char narrow[] = "\x93\xfa\x96\x7b";
    uint32_t narrow_dx[] = {8, 8, 9, 9};
    char16_t wide_text[] = u"日本";
    uint32_t wide_dx[] = {16, 18};
    char* text =
        wide ? emrtext_set(point32_set(4, 4), 2, 2, wide_text, U_ETO_NONE, kNoBounds, wide_dx)
             : emrtext_set(point32_set(4, 4), 4, 1, narrow, U_ETO_NONE, kNoBounds, narrow_dx);
    e.Add(wide ? U_EMREXTTEXTOUTW_set(kNoBounds, U_GM_COMPATIBLE, 1, 1,
                                      reinterpret_cast<PU_EMRTEXT>(text))
               : U_EMREXTTEXTOUTA_set(kNoBounds, U_GM_COMPATIBLE, 1, 1,
                                      reinterpret_cast<PU_EMRTEXT>(text)));
    free(text);
    EXPECT_TRUE(e.Finish());
    return path;
  };
  const QImage narrow = Read(write("narrow.emf", false)).picture.image;
  const QImage wide = Read(write("wide.emf", true)).picture.image;
  EXPECT_EQ(narrow, wide);
}

// A WMF that carries the EMF it was made from in comment escapes draws the EMF, when every part
// of it is there; with one missing, its own records.
TEST_F(MetafileRecordsTest, AWindowsMetafileDrawsTheEnhancedMetafileItCarriesWhenWhole) {
  const std::string emf_path = Path("inner.emf");
  {
    Emf e(emf_path, {40, 20});
    SolidBrush(e, Qt::blue);
    e.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 41, 21}));
    ASSERT_TRUE(e.Finish());
  }
  const QByteArray emf = Bytes(emf_path);
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "whole" : "a part missing");
    const std::string path = Path("outer.wmf");
    {
      Wmf w(path, {40, 20}, 96, true);
      uint32_t brush = 0;
      w.Add(wcreatebrushindirect_set(&brush, w.Handles(),
                                     U_WLOGBRUSH_set(U_BS_SOLID, Ref(Qt::red), 0)));
      w.Add(wselectobject_set(brush, w.Handles()));
      w.Add(U_WMRRECTANGLE_set(U_RECT16{0, 0, 41, 21}));
      // Two parts; the second one left out when not whole.
      const qsizetype first = emf.size() / 2;
      for (int part = 0; part < (whole ? 2 : 1); ++part) {
        const QByteArray data = part == 0 ? emf.left(first) : emf.mid(first);
        const uint32_t remaining = static_cast<uint32_t>(part == 0 ? emf.size() - first : 0);
        QByteArray comment;
        auto u32 = [&](uint32_t v) { comment.append(reinterpret_cast<const char*>(&v), 4); };
        u32(0x43464D57);          // "WMFC"
        u32(1);                   // an enhanced metafile
        u32(0x00010000);          // version
        comment.append(2, '\0');  // checksum
        u32(0);                   // flags
        u32(2);                   // parts
        u32(static_cast<uint32_t>(data.size()));
        u32(remaining);
        u32(static_cast<uint32_t>(emf.size()));
        comment.append(data);
        w.Add(U_WMRESCAPE_set(0x000F /* MFCOMMENT */, static_cast<uint16_t>(comment.size()),
                              comment.constData()));
      }
      ASSERT_TRUE(w.Finish());
    }
    const QImage picture = Read(path).picture.image;
    ASSERT_EQ(picture.size(), QSize(40, 20));
    EXPECT_EQ(picture.pixel(20, 10), whole ? kBlue : kRed);
  }
}

// A sound file with one record that cannot be drawn here is read, and the records after it are
// drawn: a green rectangle last. The odd record is written, or a written one changed, by `odd`.
TEST_F(MetafileRecordsTest, ARecordThatCannotBeDrawnLeavesTheRestOfTheFileDrawn) {
  // A 2 x 1 8-bit bitmap of three colours (red, green, blue), pixels 2 and 1.
  const U_RGBQUAD colours[3] = {rgbquad_set(255, 0, 0, 0), rgbquad_set(0, 255, 0, 0),
                                rgbquad_set(0, 0, 255, 0)};
  struct Case {
    const char* name;
    std::function<void(Emf&)> odd;
    std::function<void(QByteArray&)> change;  // of the written file
    QPoint drawn;
    QRgb colour;  // at `drawn`: what the odd record draws, or the rectangle under it
  };
  auto eight_bit = [&](Emf& e) {
    U_BITMAPINFO* info = bitmapinfo_set(bitmapinfoheader_set(2, 1, 1, 8, U_BI_RGB, 4, 0, 0, 3, 0),
                                        const_cast<U_RGBQUAD*>(colours));
    char pixels[4] = {2, 1, 0, 0};
    e.Add(U_EMRSTRETCHDIBITS_set(kNoBounds, point32_set(0, 0), point32_set(20, 10),
                                 point32_set(0, 0), point32_set(2, 1), U_DIB_RGB_COLORS, U_SRCCOPY,
                                 info, 4, pixels));
    free(info);
  };
  // The header's colour count, 40 bytes into the bitmap's record: the table is the room left.
  auto uncounted = [](QByteArray& b) {
    const qsizetype at = FindEmfRecord(b, U_EMR_STRETCHDIBITS);
    ASSERT_GE(at, 0);
    const qsizetype info = at + U32At(b, at + 48);
    std::memset(b.data() + info + 32, 0, 4);
  };
  auto jpeg = [](QByteArray& b) {
    const qsizetype at = FindEmfRecord(b, U_EMR_STRETCHDIBITS);
    ASSERT_GE(at, 0);
    const uint32_t bi_jpeg = 4;
    std::memcpy(b.data() + at + U32At(b, at + 48) + 16, &bi_jpeg, 4);
  };
  // A monochrome brush whose bitmap names no colours (DIB_PAL_INDICES, no colour table): its
  // zeros take the background colour, its ones the text colour.
  auto mono_brush = [](Emf& e) {
    QByteArray r;
    auto u32 = [&](uint32_t v) { r.append(reinterpret_cast<const char*>(&v), 4); };
    u32(U_EMR_CREATEMONOBRUSH);
    u32(32 + 40 + 32);
    u32(20);                 // its slot
    u32(U_DIB_PAL_INDICES);  // no colours
    u32(32), u32(40), u32(72), u32(32);
    u32(40), u32(8), u32(8);
    r.append("\x01\x00\x01\x00", 4);  // one plane, one bit
    u32(0), u32(32), u32(0), u32(0), u32(0), u32(0);
    for (int row = 0; row < 8; ++row) u32(0);  // all zeros: the background colour
    e.Add(Record(r));
    e.Add(U_EMRSETTEXTCOLOR_set(Ref(Qt::yellow)));
    e.Add(U_EMRSETBKCOLOR_set(Ref(Qt::blue)));
    e.Add(U_EMRSELECTOBJECT_set(20));
    e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 11, 11}));
  };
  const Case cases[] = {
      {"8-bit bitmap whose table is the room its record leaves",
       eight_bit,
       uncounted,
       {3, 5},
       kBlue},
      {"JPEG bitmap", eight_bit, jpeg, {3, 5}, kRed},
      {"monochrome brush without colours", mono_brush, {}, {5, 5}, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("odd.emf");
    {
      Emf e(path, {40, 20});
      e.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
      SolidBrush(e, Qt::red);
      e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 21, 21}));
      c.odd(e);
      SolidBrush(e, Qt::green);
      e.Add(U_EMRRECTANGLE_set(U_RECTL{30, 0, 41, 21}));
      ASSERT_TRUE(e.Finish());
    }
    if (c.change) {
      QByteArray bytes = Bytes(path);
      c.change(bytes);
      Write(path, bytes);
    }
    const QImage picture = Read(path).picture.image;
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(c.drawn), c.colour);
    EXPECT_EQ(picture.pixel(35, 10), kGreen);
  }

  // A WMF polygon of no points.
  const std::string path = Path("empty.wmf");
  {
    Wmf w(path, {40, 20}, 96, true);
    w.Add(U_WMRPOLYGON_set(0, nullptr));
    uint32_t brush = 0;
    w.Add(wcreatebrushindirect_set(&brush, w.Handles(),
                                   U_WLOGBRUSH_set(U_BS_SOLID, Ref(Qt::green), 0)));
    w.Add(wselectobject_set(brush, w.Handles()));
    w.Add(U_WMRRECTANGLE_set(U_RECT16{30, 0, 41, 21}));
    ASSERT_TRUE(w.Finish());
  }
  EXPECT_EQ(Read(path).picture.image.pixel(35, 10), kGreen);
}

// Fills, clipping, lines and text a skin picture may be drawn with, each in a 40 x 20 picture:
// the pixels the record draws, and pixels it leaves see-through (0).
TEST_F(MetafileRecordsTest, GradientsRegionsClipPathsArcsToAndSmallTextAreDrawn) {
  struct Pixel {
    QPoint at;
    QRgb colour;
    int tolerance = 0;  // of each channel, for gradients
  };
  struct Case {
    const char* name;
    std::function<void(Emf&)> draw;
    std::vector<Pixel> pixels;
  };
  auto region = [](std::vector<U_RECTL> rects) {
    U_RECTL bounds = rects[0];
    return rgndata_set(rgndataheader_set(static_cast<U_NUM_RECTL>(rects.size()), bounds),
                       rects.data());
  };
  auto red_box = [](Emf& e, U_RECTL box) {
    SolidBrush(e, Qt::red);
    e.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    e.Add(U_EMRRECTANGLE_set(box));
  };
  const Case cases[] = {
      {"gradient across a rectangle",
       [](Emf& e) {
         U_TRIVERTEX v[2] = {{0, 0, 0xFF00, 0, 0, 0}, {40, 20, 0, 0, 0xFF00, 0}};
         const uint32_t rect[2] = {0, 1};
         e.Add(U_EMRGRADIENTFILL_set(kNoBounds, 2, 1, U_GRADIENT_FILL_RECT_H, v, rect));
       },
       {{{0, 10}, qRgb(255, 0, 0), 12},
        {{39, 10}, qRgb(0, 0, 255), 12},
        {{20, 10}, qRgb(128, 0, 128), 12}}},
      {"gradient over a triangle",
       [](Emf& e) {
         U_TRIVERTEX v[3] = {
             {0, 0, 0xFF00, 0, 0, 0}, {40, 0, 0, 0xFF00, 0, 0}, {0, 20, 0, 0, 0xFF00, 0}};
         const uint32_t triangle[3] = {0, 1, 2};
         e.Add(U_EMRGRADIENTFILL_set(kNoBounds, 3, 1, U_GRADIENT_FILL_TRIANGLE, v, triangle));
       },
       {{{1, 1}, qRgb(255, 0, 0), 40}, {{36, 1}, qRgb(0, 255, 0), 40}, {{35, 18}, 0}}},
      {"region filled with a brush of its own",
       [&](Emf& e) {
         uint32_t green = 0;
         e.Add(createbrushindirect_set(&green, e.Handles(),
                                       logbrush_set(U_BS_SOLID, Ref(Qt::green), 0)));
         U_RGNDATA* rgn = region({{5, 5, 15, 15}});
         e.Add(U_EMRFILLRGN_set(kNoBounds, green, rgn));
         free(rgn);
       },
       {{{10, 10}, kGreen}, {{20, 10}, 0}}},
      {"region painted with the selected brush",
       [&](Emf& e) {
         SolidBrush(e, Qt::blue);
         U_RGNDATA* rgn = region({{5, 5, 15, 15}, {25, 5, 35, 15}});
         e.Add(U_EMRPAINTRGN_set(rgn));
         free(rgn);
       },
       {{{10, 10}, kBlue}, {{30, 10}, kBlue}, {{20, 10}, 0}}},
      {"region framed",
       [&](Emf& e) {
         uint32_t green = 0;
         e.Add(createbrushindirect_set(&green, e.Handles(),
                                       logbrush_set(U_BS_SOLID, Ref(Qt::green), 0)));
         U_RGNDATA* rgn = region({{0, 0, 20, 20}});
         e.Add(U_EMRFRAMERGN_set(kNoBounds, green, sizel_set(2, 2), rgn));
         free(rgn);
       },
       {{{0, 10}, kGreen}, {{1, 10}, kGreen}, {{10, 10}, 0}, {{25, 10}, 0}}},
      {"region inverted",
       [&](Emf& e) {
         red_box(e, U_RECTL{0, 0, 41, 21});
         U_RGNDATA* rgn = region({{0, 0, 20, 20}});
         e.Add(U_EMRINVERTRGN_set(rgn));
         free(rgn);
       },
       {{{10, 10}, qRgb(0, 255, 255)}, {{30, 10}, kRed}}},
      {"clip by a path",
       [&](Emf& e) {
         e.Add(U_EMRBEGINPATH_set());
         e.Add(U_EMRELLIPSE_set(U_RECTL{0, 0, 20, 20}));
         e.Add(U_EMRENDPATH_set());
         e.Add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY));
         red_box(e, U_RECTL{0, 0, 41, 21});
       },
       {{{10, 10}, kRed}, {{1, 1}, 0}, {{30, 10}, 0}}},
      {"clip moved",
       [&](Emf& e) {
         e.Add(U_EMRINTERSECTCLIPRECT_set(U_RECTL{0, 0, 10, 20}));
         e.Add(U_EMROFFSETCLIPRGN_set(point32_set(20, 0)));
         red_box(e, U_RECTL{0, 0, 41, 21});
       },
       {{{25, 10}, kRed}, {{5, 10}, 0}}},
      {"arc-to: a line to the arc's start, then the arc",
       [](Emf& e) {
         e.Add(U_EMRMOVETOEX_set(point32_set(0, 10)));
         e.Add(U_EMRARCTO_set(U_RECTL{20, 0, 40, 20}, point32_set(20, 10), point32_set(30, 0)));
         // The current position is now the arc's end, at its top.
         e.Add(U_EMRLINETO_set(point32_set(30, 19)));
       },
       {{{10, 10}, 0xFF000000}, {{30, 15}, 0xFF000000}, {{5, 3}, 0}}},
      {"small text out of 8-bit characters",
       [](Emf& e) {
         uint16_t* face = U_Utf8ToUtf16le("Liberation Sans", 0, nullptr);
         const U_LOGFONT lf =
             logfont_set(-18, 0, 0, 0, 900, 0, 0, 0, U_ANSI_CHARSET, 0, 0, 0, 0, face);
         free(face);
         uint32_t font = 0;
         e.Add(extcreatefontindirectw_set(&font, e.Handles(), reinterpret_cast<const char*>(&lf),
                                          nullptr));
         e.Add(selectobject_set(font, e.Handles()));
         e.Add(U_EMRSETBKCOLOR_set(Ref(Qt::green)));  // an opaque background
         e.Add(U_EMRSMALLTEXTOUT_set(point32_set(2, 1), 2, U_ETO_SMALL_CHARS | U_ETO_NO_RECT,
                                     U_GM_COMPATIBLE, 1, 1, kNoBounds, "HH"));
       },
       {{{38, 18}, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("record.emf");
    {
      Emf e(path, {40, 20});
      c.draw(e);
      ASSERT_TRUE(e.Finish());
    }
    const QImage picture = Read(path).picture.image;
    ASSERT_EQ(picture.size(), QSize(40, 20));
    for (const Pixel& p : c.pixels) {
      const QRgb got = picture.pixel(p.at);
      SCOPED_TRACE(testing::Message() << p.at.x() << ", " << p.at.y() << ": " << std::hex << got);
      if (p.colour == 0) {
        EXPECT_EQ(qAlpha(got), 0);
        continue;
      }
      EXPECT_EQ(qAlpha(got), 255);
      EXPECT_NEAR(qRed(got), qRed(p.colour), p.tolerance);
      EXPECT_NEAR(qGreen(got), qGreen(p.colour), p.tolerance);
      EXPECT_NEAR(qBlue(got), qBlue(p.colour), p.tolerance);
    }
  }
  // The small text draws letters over its opaque background.
  const QImage picture = Read(Path("record.emf")).picture.image;
  int background = 0, letters = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const QRgb p = picture.pixel(x, y);
      background += p == kGreen;
      letters += qAlpha(p) == 255 && p != kGreen;
    }
  }
  EXPECT_GT(background, 20);
  EXPECT_GT(letters, 20);
}

// Files of EMF+ records only (in comments) come out blank, as the desktop's own player, which
// plays no EMF+, shows them; with records of both kinds the EMF ones are drawn.
TEST_F(MetafileRecordsTest, EmfPlusRecordsAreLeftUndrawn) {
  // An EMF+ header record, as it lies in its comment.
  const QByteArray plus = QByteArray("EMF+", 4) + QByteArray::fromHex(
                                                      "01400100"
                                                      "1c000000"
                                                      "10000000"
                                                      "02100cdb"
                                                      "01000000"
                                                      "60000000"
                                                      "60000000");
  for (const bool with_emf : {false, true}) {
    SCOPED_TRACE(with_emf ? "with EMF records" : "EMF+ only");
    const std::string path = Path("plus.emf");
    {
      Emf e(path, {20, 10});
      e.Add(U_EMRCOMMENT_set(static_cast<U_CBDATA>(plus.size()), plus.constData()));
      if (with_emf) {
        SolidBrush(e, Qt::green);
        e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 21, 11}));
      }
      ASSERT_TRUE(e.Finish());
    }
    const QImage picture = Read(path).picture.image;
    ASSERT_EQ(picture.size(), QSize(20, 10));
    EXPECT_EQ(picture.pixel(10, 5), with_emf ? kGreen : 0u);
  }
}

}  // namespace
}  // namespace morvik
