/*
 * Turns single metafile records into canvas calls: object records fill the canvas's slots, text
 * records are decoded and drawn, and bitmap records end in one blit. Each function tests the
 * lengths it relies on, lets libuemf locate the fields, then converts them and hands them to the
 * canvas. The canvas is the only state carried between calls. Slots are taken as objects are made
 * and text is decoded with the charset the canvas reports at that moment, so records must be
 * played in file order.
 */
#include "pictures/metafile/wmf_records.h"

#include "pictures/metafile/metafile_dib.h"
#include "pictures/metafile/metafile_picture.h"

namespace pictures::metafile::wmf {

// Every record that makes an object takes a slot, also those not played, so that the slots
// of the objects after it stay right.
std::string CreateObject(Canvas& canvas, const char* rec, size_t size, size_t record_no) {
  const uint8_t type = static_cast<uint8_t>(rec[4]);
  const char* params = rec + U_SIZE_METARECORD;
  // The subtraction is unsigned, so the caller must pass at least a whole record header; a smaller
  // size would wrap to a huge room and defeat the checks below.
  const size_t params_size = size - U_SIZE_METARECORD;
  auto too_short = [&] {
    return Damaged(record_no, (std::string("(") + U_wmr_names(type) + ") is too short").c_str());
  };
  switch (type) {
    case U_WMR_CREATEPENINDIRECT: {
      U_PEN pen{};
      // The size test stands first so that libuemf's reader is not called on a record shorter than
      // its fixed form.
      if (size < U_SIZE_WMRCREATEPENINDIRECT || !U_WMRCREATEPENINDIRECT_get(rec, &pen)) {
        return too_short();
      }
      uint32_t c;
      std::memcpy(&c, &pen.Color, 4);
      canvas.CreateInFreeSlot(
          Pen{pen.Style, static_cast<double>(S16(reinterpret_cast<const char*>(pen.Widthw))),
              ColourRef(c)});
      return {};
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
      const char* lb = nullptr;
      if (size < U_SIZE_WMRCREATEBRUSHINDIRECT || !U_WMRCREATEBRUSHINDIRECT_get(rec, &lb)) {
        return too_short();
      }
      uint32_t c;
      // The colour sits between the 16-bit style at 0 and the hatch at 6, so it is copied out
      // bytewise rather than read as an aligned integer.
      std::memcpy(&c, lb + 2, 4);
      const uint16_t style = U16(lb);
      // Solid is the starting kind, so a style other than null or hatched paints in the plain
      // colour.
      Brush brush{Brush::Kind::kSolid, ColourRef(c), U16(lb + 6), {}};
      if (style == U_BS_NULL) brush.kind = Brush::Kind::kNull;
      if (style == U_BS_HATCHED) brush.kind = Brush::Kind::kHatched;
      canvas.CreateInFreeSlot(brush);
      return {};
    }
    case U_WMR_CREATEFONTINDIRECT: {
      const char* f = nullptr;
      if (size < U_SIZE_METARECORD + U_SIZE_FONT_CORE || !U_WMRCREATEFONTINDIRECT_get(rec, &f)) {
        return too_short();
      }
      Font font;
      font.height = S16(f);
      font.escapement = S16(f + 4);
      font.weight = S16(f + 8);
      font.italic = f[10] != 0;
      font.underline = f[11] != 0;
      font.strike_out = f[12] != 0;
      font.charset = static_cast<uint8_t>(f[13]);
      // The face name may end with the record: 10 bytes after the fixed part give a room of 10,
      // while 50 give 32. The size test above keeps this subtraction from wrapping. The charset
      // must be set before the name is decoded with it.
      const size_t face_room = std::min<size_t>(params_size - U_SIZE_FONT_CORE, 32);
      font.face = AnsiText(f + U_SIZE_FONT_CORE, face_room, font.charset);
      canvas.CreateInFreeSlot(font);
      return {};
    }
    case U_WMR_DIBCREATEPATTERNBRUSH: {
      if (params_size < 4) return too_short();
      Brush brush{Brush::Kind::kPattern, Qt::black, 0, {}};
      if (U16(params) != U_BS_PATTERN) {
        bool damaged = false;
        // The packed bitmap starts after two 16-bit fields, the style and the colour usage.
        brush.pattern = DecodePackedDib(params + 4, params_size - 4, &damaged);
        if (damaged) return Damaged(record_no, "holds a bitmap that cannot be read");
        // A brush of a kind of bitmap not read here paints as a solid black one.
        if (brush.pattern.isNull()) brush.kind = Brush::Kind::kSolid;
      }
      canvas.CreateInFreeSlot(brush);
      return {};
    }
    default:
      // The empty object keeps later numbers right: with a pen, a palette and a brush made in an
      // empty table, the brush must land in slot 2, not 1.
      canvas.CreateInFreeSlot(std::monostate{});
      return {};
  }
}

std::string PlayText(Canvas& canvas, const char* rec, size_t size, size_t record_no) {
  const uint8_t type = static_cast<uint8_t>(rec[4]);
  const char* params = rec + U_SIZE_METARECORD;
  const size_t params_size = size - U_SIZE_METARECORD;
  if (type == U_WMR_TEXTOUT) {
    if (params_size < 2) return Damaged(record_no, "(U_WMR_TEXTOUT) is too short");
    const int16_t length = S16(params);
    // Text is stored in whole 16-bit words, so 5 characters take 6 bytes and 6 take 6. A negative
    // length counts as 0 here, before the cast could make it huge, and is refused on the next
    // line. The position follows the text, so 5 characters need 2 + 6 + 4 = 12 bytes.
    const size_t padded = (static_cast<size_t>(std::max<int16_t>(length, 0)) + 1) & ~size_t{1};
    if (length < 0 || 2 + padded + 4 > params_size) {
      return Damaged(record_no, "has more characters than the record holds");
    }
    U_POINT16 at{};
    int16_t got_length = 0;
    const char* text = nullptr;
    if (!U_WMRTEXTOUT_get(rec, &at, &got_length, &text)) {
      return Damaged(record_no, "(U_WMR_TEXTOUT) is too short");
    }
    canvas.TextOut(Point(at), AnsiText(text, static_cast<size_t>(length), canvas.FontCharset()), {},
                   0, {});
    return {};
  }
  if (params_size < 8) return Damaged(record_no, "(U_WMR_EXTTEXTOUT) is too short");
  const int16_t length = S16(params + 4);
  const uint16_t options = U16(params + 6);
  // The rectangle is in the record only when one of these options is set, and it moves the text
  // and the advances 8 bytes on.
  const size_t rect_size = (options & (U_ETO_OPAQUE | U_ETO_CLIPPED)) ? 8 : 0;
  const size_t padded = (static_cast<size_t>(std::max<int16_t>(length, 0)) + 1) & ~size_t{1};
  if (length < 0 || 8 + rect_size + padded > params_size) {
    return Damaged(record_no, "has more characters than the record holds");
  }
  U_POINT16 at{};
  int16_t got_length = 0;
  uint16_t got_options = 0;
  const char* text = nullptr;
  const int16_t* dx = nullptr;
  U_RECT16 rect{};
  if (!U_WMREXTTEXTOUT_get(rec, &at, &got_length, &got_options, &text, &dx, &rect)) {
    return Damaged(record_no, "(U_WMR_EXTTEXTOUT) is too short");
  }
  // The advances are there when the record has room for them.
  std::vector<double> advances;
  // For 5 characters with a rectangle the advances start at 8 + 8 + 6 = 22 and need 10 bytes, so a
  // record with fewer than 32 bytes of parameters is drawn without them. There is one advance for
  // each byte of text, not for each decoded character.
  const size_t dx_offset = 8 + rect_size + padded;
  if (length > 0 && dx_offset + 2 * static_cast<size_t>(length) <= params_size) {
    for (int16_t i = 0; i < length; ++i) advances.push_back(S16(params + dx_offset + 2 * i));
  }
  const QString characters =
      AnsiText(text, static_cast<size_t>(length), canvas.FontCharset(), &advances);
  canvas.TextOut(Point(at), characters, advances, options, Box(rect));
  return {};
}

std::string PlayBitmap(Canvas& canvas, const char* rec, size_t size, size_t record_no) {
  const uint8_t type = static_cast<uint8_t>(rec[4]);
  U_POINT16 dst{}, cdst{}, src{}, csrc{};
  uint32_t rop = 0;
  const char* dib = nullptr;
  uint16_t usage = 0;
  int got = 0;
  switch (type) {
    case U_WMR_PATBLT:
      got = U_WMRPATBLT_get(rec, &dst, &cdst, &rop);
      break;
    case U_WMR_BITBLT:
    case U_WMR_STRETCHBLT: {
      // Device-dependent bitmaps are not played; the forms without one are pattern fills.
      U_BITMAP16 bm{};
      const char* px = nullptr;
      got = type == U_WMR_BITBLT
                ? U_WMRBITBLT_get(rec, &dst, &cdst, &src, &rop, &bm, &px)
                : U_WMRSTRETCHBLT_get(rec, &dst, &cdst, &src, &csrc, &rop, &bm, &px);
      if (got && px != nullptr) return {};
      break;
    }
    case U_WMR_DIBBITBLT:
      got = U_WMRDIBBITBLT_get(rec, &dst, &cdst, &src, &rop, &dib);
      break;
    case U_WMR_DIBSTRETCHBLT:
      got = U_WMRDIBSTRETCHBLT_get(rec, &dst, &cdst, &src, &csrc, &rop, &dib);
      break;
    case U_WMR_STRETCHDIB:
      got = U_WMRSTRETCHDIB_get(rec, &dst, &cdst, &src, &csrc, &usage, &rop, &dib);
      break;
    case U_WMR_SETDIBTODEV: {
      uint16_t scans = 0, start = 0;
      got = U_WMRSETDIBTODEV_get(rec, &dst, &cdst, &src, &usage, &scans, &start, &dib);
      // This record carries no raster operation of its own; it is a plain copy.
      rop = U_SRCCOPY;
      break;
    }
    default:
      return {};
  }
  if (!got) {
    return Damaged(record_no, (std::string("(") + U_wmr_names(type) + ") is too short").c_str());
  }
  // These records give no source size: the source is as large as the destination and is not
  // scaled.
  if (type == U_WMR_BITBLT || type == U_WMR_DIBBITBLT || type == U_WMR_SETDIBTODEV) csrc = cdst;
  QImage bitmap;
  // Without a bitmap the image stays null and the blit below gets only the raster operation and
  // the areas.
  if (dib != nullptr) {
    if (dib < rec || dib >= rec + size) return Damaged(record_no, "has no room for its bitmap");
    // The decoder may read up to the record's end and no further: a bitmap 28 bytes into a record
    // of 100 has 72.
    const size_t dib_size = static_cast<size_t>(rec + size - dib);
    if (usage == U_DIB_PAL_COLORS) return {};  // colours from a palette: not played
    bool damaged = false;
    bitmap = DecodePackedDib(dib, dib_size, &damaged);
    if (damaged) return Damaged(record_no, "holds a bitmap that cannot be read");
    if (bitmap.isNull()) return {};  // a kind of bitmap not read here: the record is skipped
    // Source rows of a bitmap given by itself count from the bottom of a bottom-up bitmap.
    const bool own_rows = type == U_WMR_STRETCHDIB || type == U_WMR_SETDIBTODEV;
    // The flip needs the decoded height: in a bitmap of 100 rows, 30 rows starting at 10 from the
    // bottom start at 100 - 10 - 30 = 60 from the top.
    if (own_rows && DibIsBottomUp(dib, dib_size))
      src.y = static_cast<int16_t>(bitmap.height() - src.y - csrc.y);
  }
  canvas.Blit(QRectF(dst.x, dst.y, cdst.x, cdst.y), QRectF(src.x, src.y, csrc.x, csrc.y), bitmap,
              rop);
  return {};
}

}  // namespace pictures::metafile::wmf
