/*
 * Turns the variable-length parts of EMF records into points, objects, text, gradients and bitmaps
 * and hands them to the canvas. The functions share one pattern: read the fixed fields, show with
 * Fits that every counted array lies inside the record, and only then read the arrays. A record
 * found damaged returns its message before the canvas has been changed. Nothing is kept here
 * between calls; what lasts, such as created objects and the font charset that narrow text is
 * decoded with, lives in the canvas, so records have to be played in file order.
 */
#include "pictures/metafile/emf_records.h"

#include <vector>

#include "pictures/metafile/metafile_dib.h"
#include "pictures/metafile/metafile_picture.h"

namespace pictures::metafile::emf {

namespace {

std::vector<QPointF> PointsOf(const char* data, size_t count, bool small) {
  return small ? Points<int16_t>(data, count) : Points<int32_t>(data, count);
}

}  // namespace

std::string PlayPoly(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                     size_t record_no) {
  // The 16-bit forms are numbered after all the 32-bit ones this function takes, so one comparison
  // tells them apart. A point is then two 16-bit or two 32-bit coordinates.
  const bool small = type >= U_EMR_POLYBEZIER16;
  const size_t point_size = small ? 4 : 8;
  const bool poly_poly = type == U_EMR_POLYPOLYLINE || type == U_EMR_POLYPOLYGON ||
                         type == U_EMR_POLYPOLYLINE16 || type == U_EMR_POLYPOLYGON16;
  // emr, rclBounds, then [nPolys,] the point count, [the counts,] the points.
  const size_t counts_at = kRecordHeader + 16;
  if (poly_poly) {
    if (size < counts_at + 8) return Damaged(record_no, "is too short");
    const uint32_t polys = U32(rec + counts_at);
    const uint32_t total = U32(rec + counts_at + 4);
    // The points start after the table of counts. Two figures of 3 and 4 small points put the
    // counts at byte 32 and the points at 32 + 2 * 4 = 40, and the record needs 40 + 7 * 4 = 68
    // bytes.
    const size_t points_at = counts_at + 8 + size_t{polys} * 4;
    // The first test covers the count table read in the loop below, the second covers all the
    // points together.
    if (!Fits(counts_at + 8, polys, 4, size) || !Fits(points_at, total, point_size, size)) {
      return Damaged(record_no, "has more points than the record holds");
    }
    std::vector<std::vector<QPointF>> figures;
    uint64_t used = 0;
    for (size_t i = 0; i < polys; ++i) {
      const uint32_t n = U32(rec + counts_at + 8 + 4 * i);
      // Tested before the points are read: the figures share the `total` points checked above, so
      // a running sum within `total` keeps each figure inside the record. The sum is 64-bit and
      // cannot wrap. Points left over when the counts add up to less are ignored.
      if (used + n > total) return Damaged(record_no, "counts more points than it has");
      figures.push_back(PointsOf(rec + points_at + used * point_size, n, small));
      used += n;
    }
    if (type == U_EMR_POLYPOLYGON || type == U_EMR_POLYPOLYGON16) {
      canvas.PolyPolygon(figures);
    } else {
      canvas.PolyPolyline(figures);
    }
    return {};
  }
  if (size < counts_at + 4) return Damaged(record_no, "is too short");
  const uint32_t count = U32(rec + counts_at);
  if (!Fits(counts_at + 4, count, point_size, size)) {
    return Damaged(record_no, "has more points than the record holds");
  }
  const std::vector<QPointF> points = PointsOf(rec + counts_at + 4, count, small);
  // The 16-bit single forms follow in the same order as the 32-bit ones, so taking off the fixed
  // distance maps each to its twin: POLYGON16 is 86, the distance is 85 - 2 = 83, and 86 - 83 = 3
  // is POLYGON.
  switch (small ? type - (U_EMR_POLYBEZIER16 - U_EMR_POLYBEZIER) : type) {
    case U_EMR_POLYBEZIER:
      canvas.PolyBezier(points, false);
      break;
    case U_EMR_POLYBEZIERTO:
      canvas.PolyBezier(points, true);
      break;
    case U_EMR_POLYGON:
      canvas.Polygon(points);
      break;
    case U_EMR_POLYLINE:
      canvas.Polyline(points);
      break;
    case U_EMR_POLYLINETO:
      canvas.PolylineTo(points);
      break;
    default:
      break;
  }
  return {};
}

// Builds the pen, brush or font a record describes and puts it in the slot the record names,
// replacing what was there. It does not select it: drawing changes only once the canvas is told to
// select that slot.
std::string CreateObject(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                         size_t record_no) {
  const uint32_t index = size >= 12 ? U32(rec + 8) : 0;
  Object object;
  switch (type) {
    case U_EMR_CREATEPEN: {
      const auto r = Fixed<U_EMRCREATEPEN>(rec, size);
      object = Pen{static_cast<int>(r.lopn.lopnStyle), static_cast<double>(r.lopn.lopnWidth.x),
                   Colour(r.lopn.lopnColor)};
      break;
    }
    case U_EMR_EXTCREATEPEN: {
      const auto r = Fixed<U_EMREXTCREATEPEN>(rec, size);
      // Only a geometric pen has a width in logical units that grows with the mapping. Any other
      // gets width 0, which Canvas::DevicePen turns into the thinnest line at every scale.
      const bool geometric = (r.elp.elpPenStyle & U_PS_GEOMETRIC) != 0;
      object = Pen{static_cast<int>(r.elp.elpPenStyle),
                   geometric ? static_cast<double>(r.elp.elpWidth) : 0.0, Colour(r.elp.elpColor)};
      break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
      const auto r = Fixed<U_EMRCREATEBRUSHINDIRECT>(rec, size);
      // Starts as a solid brush; the two tests below change the kind, so a style they do not name
      // stays solid. The hatch number matters only for the hatched kind.
      Brush brush{Brush::Kind::kSolid, Colour(r.lb.lbColor), static_cast<int>(r.lb.lbHatch), {}};
      if (r.lb.lbStyle == U_BS_NULL) brush.kind = Brush::Kind::kNull;
      if (r.lb.lbStyle == U_BS_HATCHED) brush.kind = Brush::Kind::kHatched;
      object = brush;
      break;
    }
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT: {
      const auto r = Fixed<U_EMRCREATEDIBPATTERNBRUSHPT>(rec, size);
      // Header and pixels are separate ranges in the record, each with its own offset, so both are
      // checked before either decoder sees a pointer.
      if (!Fits(r.offBmi, r.cbBmi, 1, size) || !Fits(r.offBits, r.cbBits, 1, size)) {
        return Damaged(record_no, "has a bitmap outside the record");
      }
      Brush brush{Brush::Kind::kPattern, Qt::black, 0, {}};
      bool damaged = false;
      // A monochrome brush's bitmap that names no colours takes them from the background and
      // text colours where it is drawn.
      if (r.iUsage == U_DIB_PAL_INDICES && type == U_EMR_CREATEMONOBRUSH) {
        // Black and white are placeholders here: with `colours_from_state` set,
        // Canvas::DeviceBrush replaces the first two colours with the background and text colours
        // current at the time of drawing.
        brush.pattern = DecodeMonoDib(rec + r.offBmi, r.cbBmi, rec + r.offBits, r.cbBits,
                                      qRgb(0, 0, 0), qRgb(255, 255, 255));
        brush.colours_from_state = true;
      } else {
        brush.pattern = DecodeDib(rec + r.offBmi, r.cbBmi, rec + r.offBits, r.cbBits, &damaged);
      }
      if (damaged) return Damaged(record_no, "holds a bitmap that cannot be read");
      // A brush of a kind of bitmap not read here paints as a solid black one.
      if (brush.pattern.isNull()) brush.kind = Brush::Kind::kSolid;
      object = brush;
      break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: {
      const auto r = Fixed<U_EMREXTCREATEFONTINDIRECTW>(rec, size);
      const U_LOGFONT& lf = r.elfw.elfLogFont;
      Font font;
      font.height = lf.lfHeight;
      font.escapement = lf.lfEscapement;
      font.weight = lf.lfWeight;
      font.italic = lf.lfItalic != 0;
      font.underline = lf.lfUnderline != 0;
      font.strike_out = lf.lfStrikeOut != 0;
      font.charset = lf.lfCharSet;
      // A face name that fills the whole array has no terminating zero, so the length is counted
      // with the array's size as the limit.
      size_t length = 0;
      while (length < U_LF_FACESIZE && lf.lfFaceName[length] != 0) ++length;
      font.face = QString::fromUtf16(reinterpret_cast<const char16_t*>(lf.lfFaceName),
                                     static_cast<qsizetype>(length));
      object = font;
      break;
    }
    default:
      break;  // a palette: it keeps its slot
  }
  // Reached for palettes too, with the object as it was default-made, so that the slot counts as
  // taken.
  if (!canvas.CreateAt(index, std::move(object))) {
    return Damaged(record_no, "names an object slot beyond any table");
  }
  return {};
}

// The characters and advances are found through offsets counted from the record's start, while the
// optional rectangle and the offset of the advances follow the fixed text fields directly.
std::string PlayText(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                     size_t record_no) {
  const auto r = Fixed<U_EMREXTTEXTOUTW>(rec, size);
  const U_EMRTEXT& t = r.emrtext;
  const bool wide = type == U_EMR_EXTTEXTOUTW;
  if (!Fits(t.offString, t.nChars, wide ? 2 : 1, size)) {
    return Damaged(record_no, "has more characters than the record holds");
  }
  const size_t text_at = offsetof(U_EMREXTTEXTOUTW, emrtext);
  const size_t rect_at = text_at + sizeof(U_EMRTEXT);
  const bool has_rect = !(t.fOptions & U_ETO_NO_RECT);
  // Without a rectangle the advances' offset moves up into its place, so its position depends on
  // the flag: 16 bytes further on when there is a rectangle.
  const size_t dx_field = rect_at + (has_rect ? sizeof(U_RECTL) : 0);
  // The rectangle lies before this field, so this one test covers both reads below.
  if (dx_field + 4 > size) return Damaged(record_no, "is too short");
  const U_RECTL rect = has_rect ? Fixed<U_RECTL>(rec + rect_at, sizeof(U_RECTL)) : U_RECTL{};
  const uint32_t dx_at = U32(rec + dx_field);
  std::vector<double> advances;
  if (dx_at != 0) {
    // With U_ETO_PDY each character has a pair of values, across and down. Stepping 8 bytes reads
    // the first of each pair and passes over the second: character 2 is read at dx_at + 16.
    const size_t step = (t.fOptions & U_ETO_PDY) ? 8 : 4;
    if (!Fits(dx_at, t.nChars, step, size)) {
      return Damaged(record_no, "has more advances than the record holds");
    }
    for (size_t i = 0; i < t.nChars; ++i) {
      // The cast to a signed type keeps a negative advance negative; as unsigned, -1 would become
      // 4294967295.
      advances.push_back(static_cast<int32_t>(U32(rec + dx_at + step * i)));
    }
  }
  QString text;
  if (wide) {
    std::vector<char16_t> chars(t.nChars);
    // Copied rather than read in place because the offset need not be a multiple of two. With no
    // characters the vector's pointer may be null, which memcpy must not be given.
    if (t.nChars != 0) std::memcpy(chars.data(), rec + t.offString, t.nChars * 2);
    text = QString::fromUtf16(chars.data(), static_cast<qsizetype>(chars.size()));
  } else {
    text = AnsiText(rec + t.offString, t.nChars, canvas.FontCharset(), &advances);
  }
  canvas.TextOut(Point(t.ptlReference), text, advances, t.fOptions, Box(rect));
  return {};
}

std::string PlaySmallText(Canvas& canvas, const char* rec, size_t size, size_t record_no) {
  const auto r = Fixed<U_EMRSMALLTEXTOUT>(rec, size);
  const bool narrow = (r.fuOptions & U_ETO_SMALL_CHARS) != 0;
  const bool has_rect = !(r.fuOptions & U_ETO_NO_RECT);
  // There are no offsets in this record: the text comes straight after the fixed part, or after
  // the rectangle when there is one.
  const size_t text_at = sizeof(U_EMRSMALLTEXTOUT) + (has_rect ? sizeof(U_RECTL) : 0);
  // Fits also requires text_at itself to lie within the record, so the rectangle read below is
  // covered even when there are no characters.
  if (!Fits(text_at, r.cChars, narrow ? 1 : 2, size)) {
    return Damaged(record_no, "has more characters than the record holds");
  }
  const U_RECTL rect =
      has_rect ? Fixed<U_RECTL>(rec + sizeof(U_EMRSMALLTEXTOUT), sizeof(U_RECTL)) : U_RECTL{};
  QString text;
  if (narrow) {
    text = AnsiText(rec + text_at, r.cChars, canvas.FontCharset());
  } else {
    std::vector<char16_t> chars(r.cChars);
    if (r.cChars != 0) std::memcpy(chars.data(), rec + text_at, size_t{r.cChars} * 2);
    text = QString::fromUtf16(chars.data(), static_cast<qsizetype>(chars.size()));
  }
  // Only the opaque and clipped flags are passed on; the others, such as the one for small
  // characters, have done their work above. The empty list says that the record gives no advances.
  canvas.TextOut(Point(r.Dest), text, {}, r.fuOptions & (U_ETO_OPAQUE | U_ETO_CLIPPED), Box(rect));
  return {};
}

std::string PlayGradient(Canvas& canvas, const char* rec, size_t size, size_t record_no) {
  const auto r = Fixed<U_EMRGRADIENTFILL>(rec, size);
  const size_t vertices_at = sizeof(U_EMRGRADIENTFILL);
  const bool triangles = r.ulMode == U_GRADIENT_FILL_TRIANGLE;
  const size_t item = triangles ? sizeof(U_GRADIENT3) : sizeof(U_GRADIENT4);
  // The vertices come first and the objects that index them follow. The second offset is computed
  // in 64 bits, so a huge vertex count cannot wrap it back into the record.
  if (!Fits(vertices_at, r.nTriVert, sizeof(U_TRIVERTEX), size) ||
      !Fits(vertices_at + uint64_t{r.nTriVert} * sizeof(U_TRIVERTEX), r.nGradObj, item, size)) {
    return Damaged(record_no, "has more vertices than the record holds");
  }
  if (r.ulMode > U_GRADIENT_FILL_TRIANGLE) return {};
  // Looks up a vertex by the index an object gives. An index past the table returns false and the
  // caller drops that one shape, not the whole record. Colour channels are 16-bit with the
  // significant part on top, so 0x8000 >> 8 gives 128.
  auto vertex = [&](uint32_t i, QPointF* at, QColor* colour) {
    if (i >= r.nTriVert) return false;
    const auto v =
        Fixed<U_TRIVERTEX>(rec + vertices_at + i * sizeof(U_TRIVERTEX), sizeof(U_TRIVERTEX));
    *at = QPointF(v.x, v.y);
    *colour = QColor(v.Red >> 8, v.Green >> 8, v.Blue >> 8);
    return true;
  };
  const char* objects = rec + vertices_at + size_t{r.nTriVert} * sizeof(U_TRIVERTEX);
  for (size_t i = 0; i < r.nGradObj; ++i) {
    if (triangles) {
      const auto g = Fixed<U_GRADIENT3>(objects + i * item, item);
      QPointF p[3];
      QColor c[3];
      if (vertex(g.Vertex1, &p[0], &c[0]) && vertex(g.Vertex2, &p[1], &c[1]) &&
          vertex(g.Vertex3, &p[2], &c[2])) {
        canvas.GradientTriangle(p, c);
      }
    } else {
      const auto g = Fixed<U_GRADIENT4>(objects + i * item, item);
      QPointF a, b;
      QColor ca, cb;
      if (vertex(g.UpperLeft, &a, &ca) && vertex(g.LowerRight, &b, &cb)) {
        canvas.GradientRect(QRectF(a, b), ca, cb, r.ulMode == U_GRADIENT_FILL_RECT_V);
      }
    }
  }
  return {};
}

// Brings the five record types to one set of values (target, source, bitmap ranges, operation,
// opacity), then decodes and draws in one common path. Types without an operation of their own
// keep U_SRCCOPY.
std::string PlayBitmap(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                       size_t record_no) {
  QRectF dest, src;
  uint32_t off_bmi = 0, cb_bmi = 0, off_bits = 0, cb_bits = 0, usage = 0;
  uint32_t rop = U_SRCCOPY;
  bool own_rows = false;  // source rows as the bitmap counts them, not as a device does
  double opacity = 1;
  bool with_alpha = false;
  if (type == U_EMR_STRETCHDIBITS) {
    const auto r = Fixed<U_EMRSTRETCHDIBITS>(rec, size);
    dest = QRectF(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y);
    src = QRectF(r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y);
    off_bmi = r.offBmiSrc, cb_bmi = r.cbBmiSrc, off_bits = r.offBitsSrc, cb_bits = r.cbBitsSrc;
    usage = r.iUsageSrc, rop = r.dwRop, own_rows = true;
  } else if (type == U_EMR_SETDIBITSTODEVICE) {
    const auto r = Fixed<U_EMRSETDIBITSTODEVICE>(rec, size);
    // This record has no target size: pixels are copied one to one, so the source size serves for
    // both.
    dest = QRectF(r.Dest.x, r.Dest.y, r.cSrc.x, r.cSrc.y);
    src = QRectF(r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y);
    off_bmi = r.offBmiSrc, cb_bmi = r.cbBmiSrc, off_bits = r.offBitsSrc, cb_bits = r.cbBitsSrc;
    usage = r.iUsageSrc, own_rows = true;
  } else if (type == U_EMR_ALPHABLEND) {
    const auto r = Fixed<U_EMRALPHABLEND>(rec, size);
    dest = QRectF(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y);
    src = QRectF(r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y);
    off_bmi = r.offBmiSrc, cb_bmi = r.cbBmiSrc, off_bits = r.offBitsSrc, cb_bits = r.cbBitsSrc;
    usage = r.iUsageSrc;
    opacity = r.Blend.Global / 255.0;
    // The bitmap's own alpha, premultiplied, takes part when the blend says so.
    with_alpha = (r.Blend.Op & U_AC_SRC_ALPHA) != 0;
  } else {
    const auto r = Fixed<U_EMRSTRETCHBLT>(rec, size);
    dest = QRectF(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y);
    // BITBLT has the same fields up to the source extent, which only STRETCHBLT has; it does not
    // stretch, so its target size stands in.
    const U_POINTL extent = type == U_EMR_STRETCHBLT ? r.cSrc : r.cDest;
    src = QRectF(r.Src.x, r.Src.y, extent.x, extent.y);
    off_bmi = r.offBmiSrc, cb_bmi = r.cbBmiSrc, off_bits = r.offBitsSrc, cb_bits = r.cbBitsSrc;
    usage = r.iUsageSrc, rop = r.dwRop;
  }
  QImage bitmap;
  // A record with no bitmap is still drawn, with a null image, since some operations, such as a
  // pattern fill, need no source.
  if (cb_bmi != 0) {
    if (!Fits(off_bmi, cb_bmi, 1, size) || !Fits(off_bits, cb_bits, 1, size)) {
      return Damaged(record_no, "has a bitmap outside the record");
    }
    if (usage == U_DIB_PAL_COLORS) return {};  // colours from a palette: not played
    bool damaged = false;
    bitmap =
        with_alpha ? DecodeDibWithAlpha(rec + off_bmi, cb_bmi, rec + off_bits, cb_bits) : QImage();
    // Reached for bitmaps without alpha and for those the alpha decoder returned nothing for; only
    // this decoder reports damage.
    if (bitmap.isNull()) {
      bitmap = DecodeDib(rec + off_bmi, cb_bmi, rec + off_bits, cb_bits, &damaged);
    }
    if (damaged) return Damaged(record_no, "holds a bitmap that cannot be read");
    if (bitmap.isNull()) return {};  // a kind of bitmap not read here: the record is skipped
    if (own_rows && DibIsBottomUp(rec + off_bmi, cb_bmi)) {
      // The source rows of such a bitmap count from its bottom, while the image counts from its
      // top. In a bitmap 100 rows high, a source at 10 with height 20 moves to 100 - 10 - 20 = 70.
      src.moveTop(bitmap.height() - src.top() - src.height());
    }
  }
  canvas.Blit(dest, src, bitmap, rop, opacity);
  return {};
}

}  // namespace pictures::metafile::emf
