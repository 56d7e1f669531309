#pragma once
// What the WMF and EMF players share besides the canvas: the picture they paint on, the size
// rounding of the desktop, fields, points and colours as metafiles store them, and the reader's
// messages.

#include <uemf.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace pictures::metafile {

// a * b / c rounded half away from zero, as the desktop's MulDiv; 0 when c is 0. Callers keep
// a * b within range (the sizes here are 32-bit numbers times 96 or 2540).
long long MulDiv(long long a, long long b, long long c);

// No side of a picture is longer than this.
inline constexpr long long kMaxSidePx = 1 << 20;

// The size a metafile is drawn at: its own size times `scale`, or `size` when that is set (the
// frame then stretched over it). Either way the records are drawn anew at that size.
struct Sizing {
  int scale = 1;
  QSize size;
  QSize For(QSize own) const { return size.isValid() ? size : own * scale; }
};

// Plays a metafile of `own_px` onto a new fully see-through picture of the size `sizing` gives:
// `play` draws the records with `painter`, `stretch` taking the metafile's own pixels to the
// picture's, and returns "" or the message that stops the read. A size that is empty or larger
// than the image readers' allocation limit (QImageReader::allocationLimit), which refuses
// theirs, stops it before. `picture` is set only when the read succeeds.
using PlayRecords = std::function<std::string(QPainter& painter, const QTransform& stretch)>;
std::string PaintMetafile(QSize own_px, const Sizing& sizing, const PlayRecords& play,
                          QImage* picture);

// The fixed part of a record as libuemf lays it out; fields past the record's end read as 0.
template <class T>
T Fixed(const char* rec, size_t size) {
  T t{};
  std::memcpy(&t, rec, std::min(sizeof(T), size));
  return t;
}

// Little-endian fields of either format, read where they lie (records need not be aligned).
inline uint32_t U32(const char* p) { return Fixed<uint32_t>(p, 4); }
inline uint16_t U16(const char* p) { return Fixed<uint16_t>(p, 2); }
inline int16_t S16(const char* p) { return Fixed<int16_t>(p, 2); }

// A point or a box of a record, in logical units: U_POINTL and U_RECTL of EMF, U_POINT16 and
// U_RECT16 of WMF.
template <class P>
QPointF Point(const P& p) {
  return QPointF(p.x, p.y);
}
template <class R>
QRectF Box(const R& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// `count` points of two coordinates each: int16_t for WMF and EMF's 16-bit records, int32_t
// for the other EMF records.
template <class Coordinate>
std::vector<QPointF> Points(const char* data, size_t count) {
  constexpr size_t kSize = sizeof(Coordinate);
  std::vector<QPointF> points;
  points.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const char* xy = data + 2 * kSize * i;
    points.emplace_back(Fixed<Coordinate>(xy, kSize), Fixed<Coordinate>(xy + kSize, kSize));
  }
  return points;
}

// A COLORREF (0x00bbggrr) as a colour.
inline QColor ColourRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline QColor Colour(const U_COLORREF& c) { return QColor(c.Red, c.Green, c.Blue); }

// "Damaged metafile: record 12 (polygon) ..." with the record's number counted from 1.
std::string Damaged(size_t record_no, const char* what);

// 8-bit text as the code page of the font's character set shows it: Windows-1252 for the ANSI
// and default sets (and any set without a code page of its own, the symbol set among them),
// Shift-JIS, GBK, Big5, the Korean and the other Windows code pages for theirs. The text ends at
// its first zero. `advances`, when given and not empty, holds an advance a byte and is made one
// a character: a character of two bytes advances by the sum of both. A byte or pair the code
// page has no character for shows as U+FFFD.
QString AnsiText(const char* bytes, size_t length, uint8_t charset = 0,
                 std::vector<double>* advances = nullptr);

}  // namespace pictures::metafile
