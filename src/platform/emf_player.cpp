/*
 * Plays an enhanced metafile into a QImage: the header fixes the picture's size and the mapping
 * from the reference device, then the records are walked in file order up to the end-of-file
 * record. Each played record is unpacked and turned into calls on a Canvas, which carries the
 * drawing state from one record to the next, so their order matters. The header must be read
 * first, because the walk depends on the byte limit and mapping it leaves behind. Errors travel
 * back as text, empty for success, and the first one ends the reading without a picture.
 */
#include "platform/emf_player.h"

#include <uemf.h>
#include <uemf_safe.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/metafile_canvas.h"
#include "platform/metafile_dib.h"
#include "platform/metafile_picture.h"

namespace platform::metafile {

namespace {

constexpr size_t kRecordHeader = 8;

// The fixed part of a record as libuemf lays it out; fields past the record's end read as 0.
template <class T>
T Fixed(const char* rec, size_t size) {
  // The zeros stand in for what a short record lacks, and the bounded copy stops at `size`.
  // Callers can therefore lay a longer struct over a shorter record, as is done for the world
  // transform.
  T t{};
  std::memcpy(&t, rec, std::min(sizeof(T), size));
  return t;
}

uint32_t U32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

QPointF Point(U_POINTL p) { return QPointF(p.x, p.y); }
// The edges are taken as they stand, in whatever order: left 10 and right 5 give a width of -5,
// and nothing is added for an inclusive right or bottom edge.
QRectF Box(U_RECTL r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

// Whether `count` items of `item` bytes from `offset` lie inside a record of `size` bytes.
bool Fits(uint64_t offset, uint64_t count, uint64_t item, uint64_t size) {
  // Capping the count keeps the product from wrapping in 64 bits, and testing the offset first
  // does the same for the subtraction. Three 8-byte points at offset 28 fit a record of 52 bytes
  // exactly, 24 against 24; a fourth needs 32 and fails.
  return count <= (1ull << 32) && offset <= size && count * item <= size - offset;
}

// Reads signed x and y pairs, 16-bit (4 bytes a point) or 32-bit (8 bytes). Nothing is checked
// here: the caller must have shown with Fits that all `count` points lie in the record.
std::vector<QPointF> Points(const char* data, size_t count, bool small) {
  std::vector<QPointF> points;
  points.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (small) {
      int16_t xy[2];
      std::memcpy(xy, data + 4 * i, 4);
      points.emplace_back(xy[0], xy[1]);
    } else {
      int32_t xy[2];
      std::memcpy(xy, data + 8 * i, 8);
      points.emplace_back(xy[0], xy[1]);
    }
  }
  return points;
}

// One NaN or infinity in a matrix would spread to the coordinates mapped through it, so PlayRecord
// drops such a transform and keeps the one in force.
bool Finite(const U_XFORM& x) {
  return std::isfinite(x.eM11) && std::isfinite(x.eM12) && std::isfinite(x.eM21) &&
         std::isfinite(x.eM22) && std::isfinite(x.eDx) && std::isfinite(x.eDy);
}

class EmfPlayer {
 public:
  EmfPlayer(const char* data, size_t size) : buffer_(data, data + size) {}
  std::string Read(QImage* picture);

 private:
  std::string ReadHeader();
  std::string PlayRecord(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                         size_t record_no);
  std::string PlayPoly(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                       size_t record_no);
  std::string PlayText(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                       size_t record_no);
  std::string PlayBitmap(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                         size_t record_no);
  std::string CreateObject(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                           size_t record_no);

  std::vector<char> buffer_;  // a copy, so that the records are aligned as libuemf reads them
  size_t limit_ = 0;          // the end of the records: the header's byte count
  QSize size_px_;
  QSizeF px_per_mm_;
  QTransform device_to_picture_;
};

bool IsPlayed(uint32_t type);

std::string EmfPlayer::ReadHeader() {
  if (!LooksLikeEmf(buffer_.data(), buffer_.size())) {
    return "Invalid metafile: the enhanced metafile header is damaged";
  }
  const auto header = Fixed<U_EMRHEADER>(buffer_.data(), buffer_.size());
  // The signature test lets through files of only 44 bytes, for which Fixed has filled the rest of
  // the header with zeros; requiring the whole header record inside the buffer turns those away
  // before the zeros are used.
  if (header.emr.nSize < U_SIZE_EMRHEADER_MIN || header.emr.nSize % 4 != 0 ||
      header.emr.nSize > buffer_.size()) {
    return "Invalid metafile: the enhanced metafile header is damaged";
  }
  if (header.nBytes > buffer_.size()) {
    return "Damaged metafile: the file is shorter than its header says (" +
           std::to_string(buffer_.size()) + " of " + std::to_string(header.nBytes) + " bytes)";
  }
  // A byte count smaller than the header record is raised to cover it. With nBytes 0 and a
  // 108-byte header the limit is 108, so the walk steps over record 1 and reports record 2 as
  // missing.
  limit_ = std::max<size_t>(header.nBytes, header.emr.nSize);

  // The frame is in hundredths of a millimetre; the desktop shows it at 96 dpi.
  const long long width_mm100 =
      static_cast<long long>(header.rclFrame.right) - header.rclFrame.left;
  // Widened before subtracting, since edges near opposite ends of the 32-bit range would overflow
  // an int.
  const long long height_mm100 =
      static_cast<long long>(header.rclFrame.bottom) - header.rclFrame.top;
  // 2540 hundredths of a millimetre make an inch, so a frame 5080 wide gives 192 pixels.
  const long long width_px = MulDiv(width_mm100, 96, 2540);
  const long long height_px = MulDiv(height_mm100, 96, 2540);
  if (width_px <= 0 || height_px <= 0) return "Invalid metafile: its frame is empty";
  if (width_px > kMaxSidePx || height_px > kMaxSidePx) {
    return "Invalid metafile: its frame is too large";
  }
  size_px_ = QSize(static_cast<int>(width_px), static_cast<int>(height_px));
  // The records draw on the reference device; the frame, measured on that device, fills the
  // picture.
  const bool device_known = header.szlDevice.cx > 0 && header.szlDevice.cy > 0 &&
                            header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0;
  // With 1920 pixels over 480 mm this is 4 per millimetre, and a frame 2540 wide covers 101.6
  // device pixels, which the mapping below scales to 96 picture pixels, by about 0.945.
  px_per_mm_ = device_known ? QSizeF(double(header.szlDevice.cx) / header.szlMillimeters.cx,
                                     double(header.szlDevice.cy) / header.szlMillimeters.cy)
                            : QSizeF(96 / 25.4, 96 / 25.4);
  const QRectF frame_device(header.rclFrame.left / 100.0 * px_per_mm_.width(),
                            header.rclFrame.top / 100.0 * px_per_mm_.height(),
                            width_mm100 / 100.0 * px_per_mm_.width(),
                            height_mm100 / 100.0 * px_per_mm_.height());
  if (frame_device.width() <= 0 || frame_device.height() <= 0) {
    return "Invalid metafile: its frame is empty";
  }
  // In Qt the left factor applies first, so the frame's corner is moved to the origin in device
  // pixels and only then scaled. Swapped, the shift would be taken in picture pixels and the
  // drawing would land off its place.
  device_to_picture_ = QTransform::fromTranslate(-frame_device.left(), -frame_device.top()) *
                       QTransform::fromScale(size_px_.width() / frame_device.width(),
                                             size_px_.height() / frame_device.height());
  return {};
}

// Succeeds only by reaching the end-of-file record, and writes *picture only then, so after an
// error the caller's image is as it was. Records are numbered from 1, the header being the first,
// for the messages.
std::string EmfPlayer::Read(QImage* picture) {
  if (std::string error = ReadHeader(); !error.empty()) return error;
  QImage image;
  if (std::string error = NewPicture(size_px_, &image); !error.empty()) return error;
  QPainter painter(&image);
  Canvas canvas(painter, px_per_mm_, device_to_picture_);

  size_t record_no = 1;
  for (size_t offset = 0;; ++record_no) {
    // The subtraction cannot wrap: offset stays within limit_, because each step was checked
    // against the bytes left before it was taken.
    if (limit_ - offset < kRecordHeader) {
      return Damaged(record_no, "is missing: the file ends before its end-of-file record");
    }
    const char* rec = buffer_.data() + offset;
    const uint32_t type = U32(rec);
    const uint32_t size = U32(rec + 4);
    // A size of zero would keep the walk on the same record for ever, and one under 8 would start
    // the next record inside this one's header.
    if (size < kRecordHeader || size % 4 != 0 || size > limit_ - offset) {
      return Damaged(record_no, "has a size that runs past the end of the file");
    }
    if (type == U_EMR_EOF) break;
    // The header has already been read. Types that are not played are stepped over without the
    // libuemf check, so bad counts in a record that would draw nothing here do not cost the whole
    // picture.
    if (record_no > 1 && IsPlayed(type)) {
      if (!U_emf_record_safe(rec)) {
        return Damaged(record_no, (std::string("(") + U_emr_names(type) +
                                   ") has counts or offsets outside the record")
                                      .c_str());
      }
      if (std::string error = PlayRecord(canvas, rec, type, size, record_no); !error.empty()) {
        return error;
      }
    }
    offset += size;
  }
  painter.end();
  *picture = image;
  return {};
}

// This list and the cases of PlayRecord must agree. A type added here alone falls to PlayRecord's
// default and would be read as points by PlayPoly; one added only there is stepped over by Read.
bool IsPlayed(uint32_t type) {
  switch (type) {
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYLINETO:
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON:
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETVIEWPORTEXTEX:
    case U_EMR_SETVIEWPORTORGEX:
    case U_EMR_SETPIXELV:
    case U_EMR_SETMAPMODE:
    case U_EMR_SETBKMODE:
    case U_EMR_SETPOLYFILLMODE:
    case U_EMR_SETTEXTALIGN:
    case U_EMR_SETTEXTCOLOR:
    case U_EMR_SETBKCOLOR:
    case U_EMR_MOVETOEX:
    case U_EMR_EXCLUDECLIPRECT:
    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX:
    case U_EMR_SAVEDC:
    case U_EMR_RESTOREDC:
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM:
    case U_EMR_SELECTOBJECT:
    case U_EMR_CREATEPEN:
    case U_EMR_CREATEBRUSHINDIRECT:
    case U_EMR_DELETEOBJECT:
    case U_EMR_ELLIPSE:
    case U_EMR_RECTANGLE:
    case U_EMR_ROUNDRECT:
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE:
    case U_EMR_CREATEPALETTE:
    case U_EMR_LINETO:
    case U_EMR_SETARCDIRECTION:
    case U_EMR_BEGINPATH:
    case U_EMR_ENDPATH:
    case U_EMR_CLOSEFIGURE:
    case U_EMR_FILLPATH:
    case U_EMR_STROKEANDFILLPATH:
    case U_EMR_STROKEPATH:
    case U_EMR_ABORTPATH:
    case U_EMR_EXTSELECTCLIPRGN:
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_STRETCHDIBITS:
    case U_EMR_EXTCREATEFONTINDIRECTW:
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW:
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYLINETO16:
    case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYPOLYGON16:
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_EXTCREATEPEN:
      return true;
    default:
      return false;
  }
}

std::string EmfPlayer::PlayRecord(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                                  size_t record_no) {
  // A record of 8 bytes has no such field and gives 0; reading on would pick up the type of the
  // next record.
  const uint32_t value = size >= 12 ? U32(rec + 8) : 0;  // the first field of most records
  switch (type) {
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETVIEWPORTEXTEX: {
      // The viewport record has the same layout, so one struct reads both; the same is done below
      // for origins, clip rectangles, line ends and box shapes.
      const auto r = Fixed<U_EMRSETWINDOWEXTEX>(rec, size);
      const QSizeF ext(r.szlExtent.cx, r.szlExtent.cy);
      type == U_EMR_SETWINDOWEXTEX ? canvas.SetWindowExt(ext) : canvas.SetViewportExt(ext);
      return {};
    }
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETVIEWPORTORGEX: {
      const QPointF org = Point(Fixed<U_EMRSETWINDOWORGEX>(rec, size).ptlOrigin);
      type == U_EMR_SETWINDOWORGEX ? canvas.SetWindowOrg(org) : canvas.SetViewportOrg(org);
      return {};
    }
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX: {
      const auto r = Fixed<U_EMRSCALEVIEWPORTEXTEX>(rec, size);
      if (type == U_EMR_SCALEVIEWPORTEXTEX) {
        canvas.ScaleViewportExt(r.xNum, r.xDenom, r.yNum, r.yDenom);
      } else {
        canvas.ScaleWindowExt(r.xNum, r.xDenom, r.yNum, r.yDenom);
      }
      return {};
    }
    case U_EMR_SETMAPMODE:
      canvas.SetMapMode(static_cast<int>(value));
      return {};
    case U_EMR_SETBKMODE:
      canvas.SetBkOpaque(value == U_OPAQUE);
      return {};
    case U_EMR_SETPOLYFILLMODE:
      canvas.SetWinding(value == U_WINDING);
      return {};
    case U_EMR_SETTEXTALIGN:
      canvas.SetTextAlign(static_cast<int>(value));
      return {};
    case U_EMR_SETTEXTCOLOR:
      canvas.SetTextColour(ColourRef(value));
      return {};
    case U_EMR_SETBKCOLOR:
      canvas.SetBkColour(ColourRef(value));
      return {};
    case U_EMR_SETARCDIRECTION:
      canvas.SetArcClockwise(value == U_AD_CLOCKWISE);
      return {};
    case U_EMR_SETPIXELV: {
      const auto r = Fixed<U_EMRSETPIXELV>(rec, size);
      canvas.SetPixel(Point(r.ptlPixel), Colour(r.crColor));
      return {};
    }
    case U_EMR_MOVETOEX:
      canvas.MoveTo(Point(Fixed<U_EMRMOVETOEX>(rec, size).ptl));
      return {};
    case U_EMR_LINETO:
      canvas.LineTo(Point(Fixed<U_EMRMOVETOEX>(rec, size).ptl));
      return {};
    case U_EMR_EXCLUDECLIPRECT:
      canvas.ExcludeClip(Box(Fixed<U_EMREXCLUDECLIPRECT>(rec, size).rclClip));
      return {};
    case U_EMR_INTERSECTCLIPRECT:
      canvas.IntersectClip(Box(Fixed<U_EMREXCLUDECLIPRECT>(rec, size).rclClip));
      return {};
    case U_EMR_EXTSELECTCLIPRGN: {
      const auto r = Fixed<U_EMREXTSELECTCLIPRGN>(rec, size);
      if (r.cbRgnData == 0) {  // no region: back to no clipping
        if (r.iMode == U_RGN_COPY) canvas.ResetClip();
        return {};
      }
      const size_t data = offsetof(U_EMREXTSELECTCLIPRGN, RgnData);
      const auto rgn = Fixed<U_RGNDATAHEADER>(rec + data, size - data);
      // nCount is the region data's own figure, so it is measured against the record before the
      // loop uses it: 16 bytes a rectangle, counted from the end of the region's header.
      if (!Fits(data + sizeof(U_RGNDATAHEADER), rgn.nCount, sizeof(U_RECTL), size)) {
        return Damaged(record_no, "has more rectangles than the record holds");
      }
      QRegion region;
      for (size_t i = 0; i < rgn.nCount; ++i) {
        const auto rect = Fixed<U_RECTL>(rec + data + sizeof(U_RGNDATAHEADER) + i * sizeof(U_RECTL),
                                         sizeof(U_RECTL));
        // The rectangles are united before the clip is touched, so that iMode applies once to the
        // whole region; applied one by one, an intersection would keep only what they all share.
        region += WholePixels(Box(rect));
      }
      canvas.CombineClip(region, static_cast<int>(r.iMode));
      return {};
    }
    case U_EMR_SAVEDC:
      canvas.Save();
      return {};
    case U_EMR_RESTOREDC:
      // Read through the struct because the count is signed: -1 names the latest saved state,
      // which the unsigned `value` would show as 4294967295.
      canvas.Restore(Fixed<U_EMRRESTOREDC>(rec, size).iRelative);
      return {};
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: {
      const auto r = Fixed<U_EMRMODIFYWORLDTRANSFORM>(rec, size);
      if (!Finite(r.xform)) return {};
      const QTransform t(r.xform.eM11, r.xform.eM12, r.xform.eM21, r.xform.eM22, r.xform.eDx,
                         r.xform.eDy);
      if (type == U_EMR_SETWORLDTRANSFORM) {
        canvas.SetWorldTransform(t);
      } else {
        canvas.ModifyWorldTransform(t, static_cast<int>(r.iMode));
      }
      return {};
    }
    case U_EMR_SELECTOBJECT:
      // A stock object carries a flag bit in its handle and has no slot in the file's object
      // table, so the flag is tested before the value is taken as a slot number.
      if (value & U_STOCK_OBJECT) {
        canvas.SelectStock(value);
      } else {
        canvas.Select(value);
      }
      return {};
    case U_EMR_DELETEOBJECT:
      canvas.Delete(value);
      return {};
    case U_EMR_RECTANGLE:
      canvas.Rectangle(Box(Fixed<U_EMRELLIPSE>(rec, size).rclBox));
      return {};
    case U_EMR_ELLIPSE:
      canvas.Ellipse(Box(Fixed<U_EMRELLIPSE>(rec, size).rclBox));
      return {};
    case U_EMR_ROUNDRECT: {
      const auto r = Fixed<U_EMRROUNDRECT>(rec, size);
      canvas.RoundRect(Box(r.rclBox), QSizeF(r.szlCorner.cx, r.szlCorner.cy));
      return {};
    }
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE: {
      const auto r = Fixed<U_EMRARC>(rec, size);
      canvas.Arc(Box(r.rclBox), Point(r.ptlStart), Point(r.ptlEnd),
                 type == U_EMR_ARC     ? ArcKind::kArc
                 : type == U_EMR_CHORD ? ArcKind::kChord
                                       : ArcKind::kPie);
      return {};
    }
    case U_EMR_BEGINPATH:
      canvas.BeginPath();
      return {};
    case U_EMR_ENDPATH:
      canvas.EndPath();
      return {};
    case U_EMR_ABORTPATH:
      canvas.AbortPath();
      return {};
    case U_EMR_CLOSEFIGURE:
      canvas.CloseFigure();
      return {};
    case U_EMR_FILLPATH:
      canvas.FillPath();
      return {};
    case U_EMR_STROKEPATH:
      canvas.StrokePath();
      return {};
    case U_EMR_STROKEANDFILLPATH:
      canvas.StrokeAndFillPath();
      return {};
    case U_EMR_CREATEPEN:
    case U_EMR_CREATEBRUSHINDIRECT:
    case U_EMR_EXTCREATEFONTINDIRECTW:
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_EXTCREATEPEN:
    case U_EMR_CREATEPALETTE:
      return CreateObject(canvas, rec, type, size, record_no);
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW:
      return PlayText(canvas, rec, type, size, record_no);
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_STRETCHDIBITS:
      return PlayBitmap(canvas, rec, type, size, record_no);
    default:
      return PlayPoly(canvas, rec, type, size, record_no);
  }
}

std::string EmfPlayer::PlayPoly(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                                size_t record_no) {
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
    // With two figures the counts sit at bytes 32 and 36 and the points start at 40.
    const size_t points_at = counts_at + 8 + size_t{polys} * 4;
    if (!Fits(counts_at + 8, polys, 4, size) || !Fits(points_at, total, point_size, size)) {
      return Damaged(record_no, "has more points than the record holds");
    }
    std::vector<std::vector<QPointF>> figures;
    // 64 bits wide, so that adding a count near 4 billion cannot wrap past the test below. With a
    // total of 5, counts of 3 and 4 stop at the second, 7 against 5; points left over after the
    // last figure are ignored.
    uint64_t used = 0;
    for (size_t i = 0; i < polys; ++i) {
      const uint32_t n = U32(rec + counts_at + 8 + 4 * i);
      if (used + n > total) return Damaged(record_no, "counts more points than it has");
      figures.push_back(Points(rec + points_at + used * point_size, n, small));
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
  const std::vector<QPointF> points = Points(rec + counts_at + 4, count, small);
  // Shifts a 16-bit type onto its 32-bit twin, both families being numbered in the same order:
  // POLYLINE16 is 87, the gap is 83, and 87 - 83 gives 4, POLYLINE.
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

std::string EmfPlayer::CreateObject(Canvas& canvas, const char* rec, uint32_t type, size_t size,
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
      const bool geometric = (r.elp.elpPenStyle & U_PS_GEOMETRIC) != 0;
      // Only a geometric pen's width is in logical units; a cosmetic one's counts device pixels,
      // so 0 goes over in its place.
      object = Pen{static_cast<int>(r.elp.elpPenStyle),
                   geometric ? static_cast<double>(r.elp.elpWidth) : 0.0, Colour(r.elp.elpColor)};
      break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
      const auto r = Fixed<U_EMRCREATEBRUSHINDIRECT>(rec, size);
      Brush brush{Brush::Kind::kSolid, Colour(r.lb.lbColor), static_cast<int>(r.lb.lbHatch), {}};
      if (r.lb.lbStyle == U_BS_NULL) brush.kind = Brush::Kind::kNull;
      if (r.lb.lbStyle == U_BS_HATCHED) brush.kind = Brush::Kind::kHatched;
      object = brush;
      break;
    }
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT: {
      const auto r = Fixed<U_EMRCREATEDIBPATTERNBRUSHPT>(rec, size);
      if (!Fits(r.offBmi, r.cbBmi, 1, size) || !Fits(r.offBits, r.cbBits, 1, size)) {
        return Damaged(record_no, "has a bitmap outside the record");
      }
      Brush brush{Brush::Kind::kPattern, Qt::black, 0, {}};
      brush.pattern = DecodeDib(rec + r.offBmi, r.cbBmi, rec + r.offBits, r.cbBits);
      if (brush.pattern.isNull()) return Damaged(record_no, "holds a bitmap that cannot be read");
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
      // The name need not end in a zero: one that fills all U_LF_FACESIZE units is stopped by the
      // bound.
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
  if (!canvas.CreateAt(index, std::move(object))) {
    return Damaged(record_no, "names an object slot beyond any table");
  }
  return {};
}

std::string EmfPlayer::PlayText(Canvas& canvas, const char* rec, uint32_t type, size_t size,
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
  // The rectangle is optional and the advance offset follows it directly, so the offset's place
  // moves by 16 bytes. The length test on the next line covers the rectangle as well, since it
  // lies before that field.
  const size_t dx_field = rect_at + (has_rect ? sizeof(U_RECTL) : 0);
  if (dx_field + 4 > size) return Damaged(record_no, "is too short");
  const U_RECTL rect = has_rect ? Fixed<U_RECTL>(rec + rect_at, sizeof(U_RECTL)) : U_RECTL{};
  const uint32_t dx_at = U32(rec + dx_field);
  std::vector<double> advances;
  if (dx_at != 0) {
    // With U_ETO_PDY each character has an x and a y advance, and only the x is used: for dx_at
    // 100 the reads are at 100, 108, 116 and so on.
    const size_t step = (t.fOptions & U_ETO_PDY) ? 8 : 4;
    if (!Fits(dx_at, t.nChars, step, size)) {
      return Damaged(record_no, "has more advances than the record holds");
    }
    for (size_t i = 0; i < t.nChars; ++i) {
      advances.push_back(static_cast<int32_t>(U32(rec + dx_at + step * i)));
    }
  }
  QString text;
  if (wide) {
    std::vector<char16_t> chars(t.nChars);
    // Copied out because the string's offset need not be even. An empty vector may give a null
    // pointer, which memcpy must not be passed even for zero bytes, hence the guard.
    if (t.nChars != 0) std::memcpy(chars.data(), rec + t.offString, t.nChars * 2);
    text = QString::fromUtf16(chars.data(), static_cast<qsizetype>(chars.size()));
  } else {
    text = AnsiText(rec + t.offString, t.nChars);
  }
  canvas.TextOut(Point(t.ptlReference), text, advances, t.fOptions, Box(rect));
  return {};
}

std::string EmfPlayer::PlayBitmap(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                                  size_t record_no) {
  QRectF dest, src;
  uint32_t off_bmi = 0, cb_bmi = 0, off_bits = 0, cb_bits = 0, usage = 0;
  uint32_t rop = U_SRCCOPY;
  bool own_rows = false;  // source rows as the bitmap counts them, not as a device does
  if (type == U_EMR_STRETCHDIBITS) {
    const auto r = Fixed<U_EMRSTRETCHDIBITS>(rec, size);
    dest = QRectF(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y);
    src = QRectF(r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y);
    off_bmi = r.offBmiSrc, cb_bmi = r.cbBmiSrc, off_bits = r.offBitsSrc, cb_bits = r.cbBitsSrc;
    usage = r.iUsageSrc, rop = r.dwRop, own_rows = true;
  } else if (type == U_EMR_SETDIBITSTODEVICE) {
    const auto r = Fixed<U_EMRSETDIBITSTODEVICE>(rec, size);
    // This record has one extent for both sides, so the bitmap is not scaled, and no raster
    // operation, so `rop` stays U_SRCCOPY.
    dest = QRectF(r.Dest.x, r.Dest.y, r.cSrc.x, r.cSrc.y);
    src = QRectF(r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y);
    off_bmi = r.offBmiSrc, cb_bmi = r.cbBmiSrc, off_bits = r.offBitsSrc, cb_bits = r.cbBitsSrc;
    usage = r.iUsageSrc, own_rows = true;
  } else {
    const auto r = Fixed<U_EMRSTRETCHBLT>(rec, size);
    dest = QRectF(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y);
    // A BITBLT record shares the struct's earlier fields but has no cSrc: those bytes may already
    // belong to its bitmap. It copies without scaling, so the destination's extent serves for the
    // source too.
    const U_POINTL extent = type == U_EMR_STRETCHBLT ? r.cSrc : r.cDest;
    src = QRectF(r.Src.x, r.Src.y, extent.x, extent.y);
    off_bmi = r.offBmiSrc, cb_bmi = r.cbBmiSrc, off_bits = r.offBitsSrc, cb_bits = r.cbBitsSrc;
    usage = r.iUsageSrc, rop = r.dwRop;
  }
  QImage bitmap;
  // Without a bitmap the null image still goes to Blit, since raster operations such as PATCOPY
  // need no source.
  if (cb_bmi != 0) {
    if (!Fits(off_bmi, cb_bmi, 1, size) || !Fits(off_bits, cb_bits, 1, size)) {
      return Damaged(record_no, "has a bitmap outside the record");
    }
    if (usage == U_DIB_PAL_COLORS) return {};  // colours from a palette: not played
    bitmap = DecodeDib(rec + off_bmi, cb_bmi, rec + off_bits, cb_bits);
    if (bitmap.isNull()) return Damaged(record_no, "holds a bitmap that cannot be read");
    if (own_rows && DibIsBottomUp(rec + off_bmi, cb_bmi)) {
      // The record counts source rows up from the bottom of such a bitmap; this turns them into
      // rows from the top. Of 100 rows, 20 starting at 10 get the top 100 - 10 - 20 = 70.
      src.moveTop(bitmap.height() - src.top() - src.height());
    }
  }
  canvas.Blit(dest, src, bitmap, rop);
  return {};
}

}  // namespace

bool LooksLikeEmf(const char* data, size_t size) {
  // The signature is the four bytes at 40, so 44 bytes are the least that can be tested. Passing
  // says nothing of the rest: ReadHeader repeats this test and then checks the sizes and the
  // frame.
  return size >= 44 && U32(data) == U_EMR_HEADER && U32(data + 40) == U_ENHMETA_SIGNATURE;
}

// The player works on its own copy, so `data` may have any alignment and need only live for the
// call.
std::string ReadEmf(const char* data, size_t size, QImage* picture) {
  return EmfPlayer(data, size).Read(picture);
}

}  // namespace platform::metafile
