#include "pictures/metafile/wmf_player.h"

#include <uwmf.h>

#include <cstring>
#include <vector>

#include "pictures/metafile/emf_player.h"
#include "pictures/metafile/metafile_canvas.h"
#include "pictures/metafile/metafile_picture.h"
#include "pictures/metafile/wmf_records.h"

namespace pictures::metafile {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// libuemf's field readers may look a few bytes past a short record before they refuse it;
// the copy they read ends in this many zero bytes so that never leaves the buffer.
constexpr size_t kPadding = 64;

class WmfPlayer {
 public:
  WmfPlayer(const char* data, size_t size) : buffer_(data, data + size), size_(size) {
    // `size_` keeps the true length, so the padding is never counted as file content.
    buffer_.resize(size + kPadding, '\0');
  }

  std::string Read(const Sizing& sizing, QImage* picture);

 private:
  const char* At(size_t offset) const { return buffer_.data() + offset; }
  const char* Limit() const { return buffer_.data() + size_; }
  std::string ReadHeader();
  std::vector<char> EmbeddedEmf() const;
  std::string PlayRecords(Canvas& canvas);
  std::string PlayRecord(Canvas& canvas, const char* rec, size_t size, size_t record_no);

  std::vector<char> buffer_;
  size_t size_;
  size_t records_ = 0;  // offset of the first record after the header
  bool placeable_ = false;
  U_RECT16 bounds_{};  // placeable: the picture's box in logical units
  QSize size_px_;
};

std::string WmfPlayer::ReadHeader() {
  U_WMRPLACEABLE placeable{};
  U_WMRHEADER header{};
  const int header_size = wmfheader_get(At(0), Limit(), &placeable, &header);
  placeable_ = placeable.Key == kPlaceableKey;
  const size_t start = placeable_ ? U_SIZE_WMRPLACEABLE : 0;
  if (size_ < start + U_SIZE_WMRHEADER) {
    return "Invalid metafile: the file is too short for a metafile header";
  }
  if (header_size == 0 && placeable_) {
    // The placeable header was read: what is wrong with the frame it gives is told first.
    if (placeable.Inch == 0)
      return "Invalid metafile: the placeable header gives no units per inch";
    if (placeable.Dst.left == placeable.Dst.right || placeable.Dst.top == placeable.Dst.bottom) {
      return "Invalid metafile: its frame is empty";
    }
    return "Invalid metafile: no metafile header follows its placeable header";
  }
  if (header_size == 0) return "Invalid metafile: the file does not begin with a metafile header";
  // The header's size field is not relied on: some writers count the placeable header in it
  // and some do not. The records run from the header to the end-of-file record.
  if ((header.iType != 1 && header.iType != 2) || header.Size16w != 9) {
    return "Invalid metafile: the metafile header is damaged";
  }
  records_ = start + U_SIZE_WMRHEADER;
  if (placeable_) {
    bounds_ = placeable.Dst;
    const int inch = placeable.Inch;
    if (inch <= 0) return "Invalid metafile: the placeable header gives no units per inch";
    // The desktop keeps the size in hundredths of a millimetre and shows it at 96 dpi.
    const long long width_mm100 = MulDiv(bounds_.right - bounds_.left, 2540, inch);
    const long long height_mm100 = MulDiv(bounds_.bottom - bounds_.top, 2540, inch);
    size_px_ = QSize(static_cast<int>(std::llabs(MulDiv(width_mm100, 96, 2540))),
                     static_cast<int>(std::llabs(MulDiv(height_mm100, 96, 2540))));
    return {};
  }
  // A plain metafile is as large as the first window extent it sets, one pixel a unit.
  for (size_t offset = records_; offset + U_SIZE_METARECORD <= size_;) {
    const size_t rec_size = U_WMRRECSAFE_get(At(offset), Limit());
    if (rec_size == 0) break;
    const uint8_t type = static_cast<uint8_t>(At(offset)[4]);
    if (type == U_WMR_EOF) break;
    U_POINT16 ext{};
    if (type == U_WMR_SETWINDOWEXT && U_WMRSETWINDOWEXT_get(At(offset), &ext) != 0) {
      size_px_ = QSize(std::abs(ext.x), std::abs(ext.y));
      bounds_ = U_RECT16{0, 0, ext.x, ext.y};
      return {};
    }
    offset += rec_size;
  }
  return "Invalid metafile: a metafile without a placeable header must set a window extent";
}

// Office programs keep the enhanced metafile a Windows metafile was made from in comment
// escapes ("WMFC"), cut into parts in order; each part gives the whole one's size. The whole
// enhanced metafile, or nothing when a part is missing, out of order or of another size.
std::vector<char> WmfPlayer::EmbeddedEmf() const {
  constexpr uint16_t kMfComment = 0x000F;
  constexpr uint32_t kWmfcId = 0x43464D57;                    // "WMFC"
  constexpr size_t kPartHeader = U_SIZE_METARECORD + 4 + 34;  // escape, byte count, fields
  std::vector<char> emf;
  uint32_t total = 0, parts = 0, seen = 0;
  for (size_t offset = records_; size_ - offset >= U_SIZE_METARECORD;) {
    const size_t rec_size = U_WMRRECSAFE_get(At(offset), Limit());
    if (rec_size == 0) return {};
    const char* rec = At(offset);
    const uint8_t type = static_cast<uint8_t>(rec[4]);
    if (type == U_WMR_EOF) break;
    offset += rec_size;
    if (type != U_WMR_ESCAPE || rec_size < kPartHeader) continue;
    const char* p = rec + U_SIZE_METARECORD;
    if (U16(p) != kMfComment || U32(p + 4) != kWmfcId || U32(p + 8) != 1) continue;
    const uint32_t count = U32(p + 22), part = U32(p + 26), remaining = U32(p + 30);
    const uint32_t whole = U32(p + 34);
    if (seen == 0) {
      total = whole, parts = count;
      if (total == 0 || total > size_) return {};
      emf.reserve(total);
    }
    if (whole != total || count != parts || part > rec_size - kPartHeader ||
        emf.size() + part > total || remaining != total - emf.size() - part) {
      return {};
    }
    emf.insert(emf.end(), p + 38, p + 38 + part);
    ++seen;
  }
  if (seen == 0 || seen != parts || emf.size() != total) return {};
  return emf;
}

std::string WmfPlayer::Read(const Sizing& sizing, QImage* picture) {
  if (std::string error = ReadHeader(); !error.empty()) return error;
  // Drawn at another size, the frame is stretched over it: an empty one would be divided by.
  if (size_px_.isEmpty()) return "Invalid metafile: its frame is empty";
  if (size_px_.width() > kMaxSidePx || size_px_.height() > kMaxSidePx) {
    return "Invalid metafile: its frame is too large";
  }
  // The enhanced metafile it carries, when whole and readable, drawn over the Windows
  // metafile's frame: it holds what the conversion to the older format lost.
  if (const std::vector<char> emf = EmbeddedEmf();
      !emf.empty() && LooksLikeEmf(emf.data(), emf.size())) {
    QImage drawn;
    if (ReadEmf(emf.data(), emf.size(), Sizing{1, sizing.For(size_px_)}, &drawn).empty()) {
      *picture = drawn;
      return {};
    }
  }
  return PaintMetafile(
      size_px_, sizing,
      [this](QPainter& painter, const QTransform& stretch) {
        Canvas canvas(painter, QSizeF(96 / 25.4, 96 / 25.4), stretch);
        // The box of the picture fills the picture; the records may set their own window.
        canvas.SetMapMode(U_MM_ANISOTROPIC);
        canvas.SetWindowOrg(QPointF(bounds_.left, bounds_.top));
        canvas.SetWindowExt(QSizeF(bounds_.right - bounds_.left, bounds_.bottom - bounds_.top));
        canvas.SetViewportExt(QSizeF(size_px_.width(), size_px_.height()));
        return PlayRecords(canvas);
      },
      picture);
}

// Walks the records from `records_`, numbering them from 1 for the messages. Reaching the
// end-of-file record is the one way to succeed, so a file cut off between two records is reported
// too.
std::string WmfPlayer::PlayRecords(Canvas& canvas) {
  size_t record_no = 1;
  for (size_t offset = records_;; ++record_no) {
    // The subtraction is unsigned and must not wrap. It cannot, as a record running past the end
    // is refused before `offset` moves over it.
    if (size_ - offset < U_SIZE_METARECORD) {
      return Damaged(record_no, "is missing: the file ends before its end-of-file record");
    }
    const size_t rec_size = U_WMRRECSAFE_get(At(offset), Limit());
    if (rec_size == 0) return Damaged(record_no, "has a size that runs past the end of the file");
    // Bytes after this record are ignored.
    if (static_cast<uint8_t>(At(offset)[4]) == U_WMR_EOF) return {};
    if (std::string error = PlayRecord(canvas, At(offset), rec_size, record_no); !error.empty()) {
      return error;
    }
    offset += rec_size;
  }
}

std::string WmfPlayer::PlayRecord(Canvas& canvas, const char* rec, size_t size, size_t record_no) {
  const uint8_t type = static_cast<uint8_t>(rec[4]);
  auto too_short = [&] {
    return Damaged(record_no, (std::string("(") + U_wmr_names(type) + ") is too short").c_str());
  };
  U_COLORREF colour{};
  uint16_t mode = 0;
  U_POINT16 a{}, b{};
  U_RECT16 r{};
  switch (type) {
    case U_WMR_SETBKCOLOR:
      if (!U_WMRSETBKCOLOR_get(rec, &colour)) return too_short();
      canvas.SetBkColour(Colour(colour));
      return {};
    case U_WMR_SETTEXTCOLOR:
      if (!U_WMRSETTEXTCOLOR_get(rec, &colour)) return too_short();
      canvas.SetTextColour(Colour(colour));
      return {};
    case U_WMR_SETBKMODE:
      if (!U_WMRSETBKMODE_get(rec, &mode)) return too_short();
      canvas.SetBkOpaque(mode == U_OPAQUE);
      return {};
    case U_WMR_SETMAPMODE:
      if (!U_WMRSETMAPMODE_get(rec, &mode)) return too_short();
      canvas.SetMapMode(mode);
      return {};
    case U_WMR_SETPOLYFILLMODE:
      if (!U_WMRSETPOLYFILLMODE_get(rec, &mode)) return too_short();
      canvas.SetWinding(mode == U_WINDING);
      return {};
    case U_WMR_SETTEXTALIGN:
      if (!U_WMRSETTEXTALIGN_get(rec, &mode)) return too_short();
      canvas.SetTextAlign(mode);
      return {};
    case U_WMR_SETWINDOWORG:
      if (!U_WMRSETWINDOWORG_get(rec, &a)) return too_short();
      canvas.SetWindowOrg(Point(a));
      return {};
    case U_WMR_SETWINDOWEXT:
      if (!U_WMRSETWINDOWEXT_get(rec, &a)) return too_short();
      canvas.SetWindowExt(QSizeF(a.x, a.y));
      return {};
    case U_WMR_SETVIEWPORTORG:
      if (!U_WMRSETVIEWPORTORG_get(rec, &a)) return too_short();
      canvas.SetViewportOrg(Point(a));
      return {};
    case U_WMR_SETVIEWPORTEXT:
      if (!U_WMRSETVIEWPORTEXT_get(rec, &a)) return too_short();
      canvas.SetViewportExt(QSizeF(a.x, a.y));
      return {};
    case U_WMR_OFFSETWINDOWORG:
      if (!U_WMROFFSETWINDOWORG_get(rec, &a)) return too_short();
      canvas.OffsetWindowOrg(Point(a));
      return {};
    case U_WMR_OFFSETVIEWPORTORG:
      if (!U_WMROFFSETVIEWPORTORG_get(rec, &a)) return too_short();
      canvas.OffsetViewportOrg(Point(a));
      return {};
    case U_WMR_SCALEWINDOWEXT:
    case U_WMR_SCALEVIEWPORTEXT: {
      // Read by hand: libuemf's reader takes the four fields in another order than its writer
      // and the format put them (y denominator, y numerator, x denominator, x numerator).
      if (size < U_SIZE_WMRSCALEWINDOWEXT) return too_short();
      const char* p = rec + U_SIZE_METARECORD;
      const double y_denom = S16(p), y_num = S16(p + 2), x_denom = S16(p + 4), x_num = S16(p + 6);
      if (type == U_WMR_SCALEWINDOWEXT) {
        canvas.ScaleWindowExt(x_num, x_denom, y_num, y_denom);
      } else {
        canvas.ScaleViewportExt(x_num, x_denom, y_num, y_denom);
      }
      return {};
    }
    case U_WMR_SAVEDC:
      canvas.Save();
      return {};
    case U_WMR_RESTOREDC: {
      int16_t which = 0;
      if (!U_WMRRESTOREDC_get(rec, &which)) return too_short();
      canvas.Restore(which);
      return {};
    }
    case U_WMR_INTERSECTCLIPRECT:
      if (!U_WMRINTERSECTCLIPRECT_get(rec, &r)) return too_short();
      canvas.IntersectClip(Box(r));
      return {};
    case U_WMR_EXCLUDECLIPRECT:
      if (!U_WMREXCLUDECLIPRECT_get(rec, &r)) return too_short();
      canvas.ExcludeClip(Box(r));
      return {};
    case U_WMR_MOVETO:
      if (!U_WMRMOVETO_get(rec, &a)) return too_short();
      canvas.MoveTo(Point(a));
      return {};
    case U_WMR_LINETO:
      if (!U_WMRLINETO_get(rec, &a)) return too_short();
      canvas.LineTo(Point(a));
      return {};
    case U_WMR_RECTANGLE:
      if (!U_WMRRECTANGLE_get(rec, &r)) return too_short();
      canvas.Rectangle(Box(r));
      return {};
    case U_WMR_ELLIPSE:
      if (!U_WMRELLIPSE_get(rec, &r)) return too_short();
      canvas.Ellipse(Box(r));
      return {};
    case U_WMR_ROUNDRECT: {
      int16_t h = 0, w = 0;
      if (!U_WMRROUNDRECT_get(rec, &h, &w, &r)) return too_short();
      canvas.RoundRect(Box(r), QSizeF(w, h));
      return {};
    }
    case U_WMR_ARC:
    case U_WMR_CHORD:
    case U_WMR_PIE: {
      const int got = type == U_WMR_ARC     ? U_WMRARC_get(rec, &a, &b, &r)
                      : type == U_WMR_CHORD ? U_WMRCHORD_get(rec, &a, &b, &r)
                                            : U_WMRPIE_get(rec, &a, &b, &r);
      if (!got) return too_short();
      canvas.Arc(Box(r), Point(a), Point(b),
                 type == U_WMR_ARC     ? ArcKind::kArc
                 : type == U_WMR_CHORD ? ArcKind::kChord
                                       : ArcKind::kPie);
      return {};
    }
    case U_WMR_SETPIXEL:
      if (!U_WMRSETPIXEL_get(rec, &colour, &a)) return too_short();
      canvas.SetPixel(Point(a), Colour(colour));
      return {};
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE: {
      // A figure of no points draws nothing; libuemf's reader takes it for a record cut short.
      if (size >= U_SIZE_METARECORD + 2 && U16(rec + U_SIZE_METARECORD) == 0) return {};
      uint16_t count = 0;
      const char* data = nullptr;
      const int got = type == U_WMR_POLYGON ? U_WMRPOLYGON_get(rec, &count, &data)
                                            : U_WMRPOLYLINE_get(rec, &count, &data);
      if (!got) return too_short();
      if (U_SIZE_METARECORD + 2 + size_t{count} * 4 > size) {
        return Damaged(record_no, "has more points than the record holds");
      }
      if (type == U_WMR_POLYGON) {
        canvas.Polygon(Points<int16_t>(data, count));
      } else {
        canvas.Polyline(Points<int16_t>(data, count));
      }
      return {};
    }
    case U_WMR_POLYPOLYGON: {
      uint16_t polys = 0;
      const uint16_t* counts = nullptr;
      const char* data = nullptr;
      if (!U_WMRPOLYPOLYGON_get(rec, &polys, &counts, &data)) return too_short();
      size_t total = 0;
      const size_t counts_end = U_SIZE_METARECORD + 2 + size_t{polys} * 2;
      if (counts_end > size) return Damaged(record_no, "has more polygons than the record holds");
      const char* count_bytes = rec + U_SIZE_METARECORD + 2;
      for (size_t i = 0; i < polys; ++i) total += U16(count_bytes + 2 * i);
      if (counts_end + total * 4 > size) {
        return Damaged(record_no, "has more points than the record holds");
      }
      std::vector<std::vector<QPointF>> polygons;
      const char* p = rec + counts_end;
      for (size_t i = 0; i < polys; ++i) {
        const size_t n = U16(count_bytes + 2 * i);
        polygons.push_back(Points<int16_t>(p, n));
        p += n * 4;
      }
      canvas.PolyPolygon(polygons);
      return {};
    }
    case U_WMR_SELECTOBJECT:
      if (!U_WMRSELECTOBJECT_get(rec, &mode)) return too_short();
      canvas.Select(mode);
      return {};
    case U_WMR_DELETEOBJECT:
      if (!U_WMRDELETEOBJECT_get(rec, &mode)) return too_short();
      canvas.Delete(mode);
      return {};
    case U_WMR_CREATEPENINDIRECT:
    case U_WMR_CREATEBRUSHINDIRECT:
    case U_WMR_CREATEFONTINDIRECT:
    case U_WMR_DIBCREATEPATTERNBRUSH:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEREGION:
    case U_WMR_F8:  // CREATEBRUSH
    case U_WMR_CREATEBITMAP:
    case U_WMR_CREATEBITMAPINDIRECT:
      return wmf::CreateObject(canvas, rec, size, record_no);
    case U_WMR_TEXTOUT:
    case U_WMR_EXTTEXTOUT:
      return wmf::PlayText(canvas, rec, size, record_no);
    case U_WMR_PATBLT:
    case U_WMR_BITBLT:
    case U_WMR_STRETCHBLT:
    case U_WMR_DIBBITBLT:
    case U_WMR_DIBSTRETCHBLT:
    case U_WMR_STRETCHDIB:
    case U_WMR_SETDIBTODEV:
      return wmf::PlayBitmap(canvas, rec, size, record_no);
    default:
      return {};  // outside the played set: skipped
  }
}

}  // namespace

// The player is a temporary that lives until Read returns, which covers all of the playing.
// `picture` is set only on success.
std::string ReadWmf(const char* data, size_t size, const Sizing& sizing, QImage* picture) {
  return WmfPlayer(data, size).Read(sizing, picture);
}

}  // namespace pictures::metafile
