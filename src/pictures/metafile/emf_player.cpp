/*
 * Turns the bytes of an enhanced metafile into a picture by playing its records, one after
 * another, on a canvas. The header is read first, since it gives the picture's size, the end of
 * the records and the mapping from the reference device, and the painting callback uses all three.
 * The records are then walked by their own sizes up to the end-of-file record; those of a type
 * played here become canvas calls, directly or through the emf helpers for text, bitmaps,
 * gradients, objects and polygons. Errors travel as strings: an empty one means success, and the
 * first other one stops the walk.
 */
#include "pictures/metafile/emf_player.h"

#include <uemf.h>
#include <uemf_safe.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "pictures/metafile/emf_records.h"
#include "pictures/metafile/metafile_canvas.h"
#include "pictures/metafile/metafile_picture.h"

namespace pictures::metafile {

namespace {

using emf::Fits;
using emf::kRecordHeader;

// The six numbers come straight from the file as floats, so they may be NaN or infinite. One such
// value would spoil every point mapped through the matrix, so PlayRecord skips a transform record
// that fails this test and keeps the transform it had.
bool Finite(const U_XFORM& x) {
  return std::isfinite(x.eM11) && std::isfinite(x.eM12) && std::isfinite(x.eM21) &&
         std::isfinite(x.eM22) && std::isfinite(x.eDx) && std::isfinite(x.eDy);
}

// Holds the state of one reading. ReadHeader must succeed before PlayRecords runs: until then
// limit_ is 0 and the size and the transforms are not set.
class EmfPlayer {
 public:
  EmfPlayer(const char* data, size_t size) : buffer_(data, data + size) {}
  std::string Read(const Sizing& sizing, QImage* picture);

 private:
  std::string ReadHeader();
  std::string PlayRecords(Canvas& canvas);
  std::string PlayRecord(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                         size_t record_no);

  std::vector<char> buffer_;  // a copy, so that the records are aligned as libuemf reads them
  size_t limit_ = 0;          // the end of the records: the header's byte count
  // The frame's size at 96 dpi, before the stretch that the sizing asks for.
  QSize size_px_;
  // Kept for each axis, since the device's pixels need not be square.
  QSizeF px_per_mm_;
  // Moves the frame's top left corner to the origin, then scales the frame to size_px_.
  QTransform device_to_picture_;
};

bool IsPlayed(uint32_t type);

// The region data `data` bytes into a record, in reference-device pixels.
std::string RegionAt(const char* rec, size_t data, size_t size, size_t record_no, QRegion* region) {
  // The region's header has to lie inside the record before its rectangle count can be read.
  if (data + sizeof(U_RGNDATAHEADER) > size) return Damaged(record_no, "is too short");
  const auto rgn = Fixed<U_RGNDATAHEADER>(rec + data, size - data);
  // The count comes from the file, so it is held against the record's size before the loop relies
  // on it. In a clip region record the data starts at byte 16; with a 32-byte region header and
  // 16-byte rectangles, two rectangles need 16 + 32 + 2 * 16 = 80 bytes, and a count of 3 in such
  // a record is refused.
  if (!Fits(data + sizeof(U_RGNDATAHEADER), rgn.nCount, sizeof(U_RECTL), size)) {
    return Damaged(record_no, "has more rectangles than the record holds");
  }
  // The region is the union of its rectangles; a count of 0 leaves it as it was passed in, which
  // is empty at both callers.
  for (size_t i = 0; i < rgn.nCount; ++i) {
    const auto rect =
        Fixed<U_RECTL>(rec + data + sizeof(U_RGNDATAHEADER) + i * sizeof(U_RECTL), sizeof(U_RECTL));
    *region += WholePixels(Box(rect));
  }
  return {};
}

// Checks the header and derives from it the limit_, size_px_, px_per_mm_ and device_to_picture_
// that the playing needs. The order matters: the signature is tested before any other field is
// read, and the frame is known not to be empty before anything is divided by its size.
std::string EmfPlayer::ReadHeader() {
  if (!LooksLikeEmf(buffer_.data(), buffer_.size())) {
    return "Invalid metafile: the enhanced metafile header is damaged";
  }
  const auto header = Fixed<U_EMRHEADER>(buffer_.data(), buffer_.size());
  // PlayRecords steps over the header by this same size, so it must be a multiple of 4 and lie
  // within the buffer, or the second record would be looked for in the wrong place.
  if (header.emr.nSize < U_SIZE_EMRHEADER_MIN || header.emr.nSize % 4 != 0 ||
      header.emr.nSize > buffer_.size()) {
    return "Invalid metafile: the enhanced metafile header is damaged";
  }
  // Only a file shorter than the header's count is refused. Bytes after that count are allowed and
  // never reached, as limit_ stops before them.
  if (header.nBytes > buffer_.size()) {
    return "Damaged metafile: the file is shorter than its header says (" +
           std::to_string(buffer_.size()) + " of " + std::to_string(header.nBytes) + " bytes)";
  }
  // Neither value is larger than the buffer at this point. Taking the larger one keeps the header
  // record itself inside the limit when the byte count is too small, for instance 0: the walk then
  // steps over the header and reports record 2 as missing.
  limit_ = std::max<size_t>(header.nBytes, header.emr.nSize);

  // The frame is in hundredths of a millimetre; the desktop shows it at 96 dpi.
  const long long width_mm100 =
      static_cast<long long>(header.rclFrame.right) - header.rclFrame.left;
  // Widened before subtracting, since the difference of two 32-bit edges may not fit in 32 bits.
  const long long height_mm100 =
      static_cast<long long>(header.rclFrame.bottom) - header.rclFrame.top;
  // 2540 hundredths of a millimetre are one inch, so a frame 25400 wide gives 25400 * 96 / 2540 =
  // 960 pixels.
  const long long width_px = MulDiv(width_mm100, 96, 2540);
  const long long height_px = MulDiv(height_mm100, 96, 2540);
  // Catches a frame with its edges swapped as well as one too small to make a single pixel.
  if (width_px <= 0 || height_px <= 0) return "Invalid metafile: its frame is empty";
  // Has to come before the narrowing to int below.
  if (width_px > kMaxSidePx || height_px > kMaxSidePx) {
    return "Invalid metafile: its frame is too large";
  }
  size_px_ = QSize(static_cast<int>(width_px), static_cast<int>(height_px));
  // The records draw on the reference device; the frame, measured on that device, fills the
  // picture.
  const bool device_known = header.szlDevice.cx > 0 && header.szlDevice.cy > 0 &&
                            header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0;
  // All four device sizes must be positive, as two of them are divisors here. With one missing,
  // the device is taken to have 96 dpi, the same resolution as the picture, so the frame keeps its
  // scale but for rounding.
  px_per_mm_ = device_known ? QSizeF(double(header.szlDevice.cx) / header.szlMillimeters.cx,
                                     double(header.szlDevice.cy) / header.szlMillimeters.cy)
                            : QSizeF(96 / 25.4, 96 / 25.4);
  // The frame in device pixels. With a device 1920 pixels and 480 mm wide there are 4 pixels to a
  // millimetre, so a frame from 1000 to 26400 starts at pixel 40 and is 1016 wide.
  const QRectF frame_device(header.rclFrame.left / 100.0 * px_per_mm_.width(),
                            header.rclFrame.top / 100.0 * px_per_mm_.height(),
                            width_mm100 / 100.0 * px_per_mm_.width(),
                            height_mm100 / 100.0 * px_per_mm_.height());
  if (frame_device.width() <= 0 || frame_device.height() <= 0) {
    return "Invalid metafile: its frame is empty";
  }
  // In Qt the left factor is applied first: the shift, then the scale. In the example above x = 40
  // goes to 0 and x = 1056 goes to 1016 * 960 / 1016 = 960, the right edge. Swapping the factors
  // would shift by unscaled device pixels.
  device_to_picture_ = QTransform::fromTranslate(-frame_device.left(), -frame_device.top()) *
                       QTransform::fromScale(size_px_.width() / frame_device.width(),
                                             size_px_.height() / frame_device.height());
  return {};
}

// ReadHeader goes first because size_px_ is passed on at once and the callback reads the other
// members it sets.
std::string EmfPlayer::Read(const Sizing& sizing, QImage* picture) {
  if (std::string error = ReadHeader(); !error.empty()) return error;
  return PaintMetafile(
      size_px_, sizing,
      [this](QPainter& painter, const QTransform& stretch) {
        // The canvas is made inside the callback, so each call starts from a new one. The stretch
        // is applied last, after the device's pixels have been mapped to the picture's.
        Canvas canvas(painter, px_per_mm_, device_to_picture_ * stretch);
        return PlayRecords(canvas);
      },
      picture);
}

// Walks the records from the start of the buffer, the header being record 1, and returns an empty
// string only on meeting the end-of-file record. The offset never passes limit_, because a
// record's size is held against what is left before it is added; so the unsigned subtractions here
// cannot wrap.
std::string EmfPlayer::PlayRecords(Canvas& canvas) {
  size_t record_no = 1;
  for (size_t offset = 0;; ++record_no) {
    if (limit_ - offset < kRecordHeader) {
      return Damaged(record_no, "is missing: the file ends before its end-of-file record");
    }
    const char* rec = buffer_.data() + offset;
    const uint32_t type = U32(rec);
    const uint32_t size = U32(rec + 4);
    // A size of 0 would keep the walk at the same record for ever, and one that is not a multiple
    // of 4 would put the following records out of alignment. This test must precede the libuemf
    // check, which is given only the record's start and so cannot know where the buffer ends.
    if (size < kRecordHeader || size % 4 != 0 || size > limit_ - offset) {
      return Damaged(record_no, "has a size that runs past the end of the file");
    }
    // What follows the end-of-file record is not looked at.
    if (type == U_EMR_EOF) return {};
    // The header is not played again, and records of other types are stepped over without an
    // error, their contents unchecked.
    if (record_no > 1 && IsPlayed(type)) {
      // libuemf refuses a small text record without a rectangle, which is sound; its reading
      // here checks every count itself.
      if (type != U_EMR_SMALLTEXTOUT && !U_emf_record_safe(rec)) {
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
}

// The types that PlayRecord handles. A type added here without a case of its own there falls
// through to PlayPoly, so both switches have to be changed together.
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
    case U_EMR_ALPHABLEND:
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
    case U_EMR_SETMITERLIMIT:
    case U_EMR_SETSTRETCHBLTMODE:
    case U_EMR_SELECTCLIPPATH:
    case U_EMR_OFFSETCLIPRGN:
    case U_EMR_ARCTO:
    case U_EMR_GRADIENTFILL:
    case U_EMR_SMALLTEXTOUT:
    case U_EMR_FILLRGN:
    case U_EMR_FRAMERGN:
    case U_EMR_INVERTRGN:
    case U_EMR_PAINTRGN:
      return true;
    default:
      return false;
  }
}

// Reads one record and makes the canvas call or calls the helper for it; only types that IsPlayed
// accepts arrive here. Types whose fields are laid out alike share one struct, whatever type its
// name mentions. The canvas keeps the drawing state between records, so the order in which they
// are played matters.
std::string EmfPlayer::PlayRecord(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                                  size_t record_no) {
  // A record with nothing after its type and size, such as one that begins a path, has no such
  // field and gets 0.
  const uint32_t value = size >= 12 ? U32(rec + 8) : 0;  // the first field of most records
  switch (type) {
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETVIEWPORTEXTEX: {
      // The window and viewport records both hold just one extent, so one struct serves both.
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
      // A line record holds a single point, as a move record does.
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
      // With any mode but copy, a record without a region leaves the clipping unchanged.
      if (r.cbRgnData == 0) {  // no region: back to no clipping
        if (r.iMode == U_RGN_COPY) canvas.ResetClip();
        return {};
      }
      QRegion region;
      const size_t data = offsetof(U_EMREXTSELECTCLIPRGN, RgnData);
      if (std::string error = RegionAt(rec, data, size, record_no, &region); !error.empty()) {
        return error;
      }
      canvas.CombineClip(region, static_cast<int>(r.iMode));
      return {};
    }
    case U_EMR_SELECTCLIPPATH:
      canvas.SelectClipPath(static_cast<int>(value));
      return {};
    case U_EMR_OFFSETCLIPRGN:
      canvas.OffsetClip(Point(Fixed<U_EMROFFSETCLIPRGN>(rec, size).ptlOffset));
      return {};
    case U_EMR_FILLRGN:
    case U_EMR_FRAMERGN:
    case U_EMR_INVERTRGN:
    case U_EMR_PAINTRGN: {
      // The region data starts at a different place in each type: a fill record has a brush index
      // before it, a frame record a brush index and a stroke size. Invert and paint records have
      // neither, and so share one offset.
      const size_t data = type == U_EMR_FILLRGN    ? offsetof(U_EMRFILLRGN, RgnData)
                          : type == U_EMR_FRAMERGN ? offsetof(U_EMRFRAMERGN, RgnData)
                                                   : offsetof(U_EMRINVERTRGN, RgnData);
      QRegion region;
      if (std::string error = RegionAt(rec, data, size, record_no, &region); !error.empty()) {
        return error;
      }
      if (type == U_EMR_FILLRGN) {
        canvas.FillRegion(region, Fixed<U_EMRFILLRGN>(rec, size).ihBrush);
      } else if (type == U_EMR_FRAMERGN) {
        const auto r = Fixed<U_EMRFRAMERGN>(rec, size);
        canvas.FrameRegion(region, r.ihBrush, QSizeF(r.szlStroke.cx, r.szlStroke.cy));
      } else if (type == U_EMR_INVERTRGN) {
        canvas.InvertRegion(region);
      } else {
        // A paint record names no brush, so none is passed on.
        canvas.FillRegion(region, std::nullopt);
      }
      return {};
    }
    case U_EMR_SETMITERLIMIT:
      canvas.SetMiterLimit(value);
      return {};
    case U_EMR_SETSTRETCHBLTMODE:
      canvas.SetStretchHalftone(value == U_STRETCH_HALFTONE);
      return {};
    case U_EMR_GRADIENTFILL:
      return emf::PlayGradient(canvas, rec, size, record_no);
    case U_EMR_SMALLTEXTOUT:
      return emf::PlaySmallText(canvas, rec, size, record_no);
    case U_EMR_SAVEDC:
      canvas.Save();
      return {};
    case U_EMR_RESTOREDC:
      canvas.Restore(Fixed<U_EMRRESTOREDC>(rec, size).iRelative);
      return {};
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: {
      // A set record is a modify record without the mode at its end, so iMode is used only in the
      // modify branch.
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
      // One flag bit tells the system's stock objects from those the file created, whose value is
      // their index in the file's object table.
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
    case U_EMR_ARCTO:
    case U_EMR_CHORD:
    case U_EMR_PIE: {
      // The four kinds hold the same box, start and end point; only the way the curve is joined up
      // differs.
      const auto r = Fixed<U_EMRARC>(rec, size);
      canvas.Arc(Box(r.rclBox), Point(r.ptlStart), Point(r.ptlEnd),
                 type == U_EMR_ARC     ? ArcKind::kArc
                 : type == U_EMR_ARCTO ? ArcKind::kArcTo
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
      return emf::CreateObject(canvas, rec, type, size, record_no);
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW:
      return emf::PlayText(canvas, rec, type, size, record_no);
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_STRETCHDIBITS:
    case U_EMR_ALPHABLEND:
      return emf::PlayBitmap(canvas, rec, type, size, record_no);
    default:
      // What is left are the polygon, polyline and Bézier types, with 32-bit or 16-bit points.
      return emf::PlayPoly(canvas, rec, type, size, record_no);
  }
}

}  // namespace

// The size is tested first, so that both reads stay inside the data: the signature takes the four
// bytes from 40 to 43. Passing means only that the data starts like such a file; ReadHeader checks
// the rest.
bool LooksLikeEmf(const char* data, size_t size) {
  return size >= 44 && U32(data) == U_EMR_HEADER && U32(data + 40) == U_ENHMETA_SIGNATURE;
}

// The player copies the data, so `data` need not be aligned in any way.
std::string ReadEmf(const char* data, size_t size, const Sizing& sizing, QImage* picture) {
  return EmfPlayer(data, size).Read(sizing, picture);
}

}  // namespace pictures::metafile
