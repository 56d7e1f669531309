#pragma once
// What the WMF and EMF players share besides the canvas: the picture they paint on, the size
// rounding of the desktop, colours as metafiles store them, and the reader's messages.

#include <uemf.h>
#include <QColor>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <string>

namespace platform::metafile {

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

// A fully see-through picture of `size`, or a message when the size is empty or larger than the
// image readers' allocation limit (QImageReader::allocationLimit), which refuses theirs.
std::string NewPicture(QSize size, QImage* picture);

// A COLORREF (0x00bbggrr) as a colour.
inline QColor ColourRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline QColor Colour(const U_COLORREF& c) { return QColor(c.Red, c.Green, c.Blue); }

// "Damaged metafile: record 12 (polygon) ..." with the record's number counted from 1.
std::string Damaged(size_t record_no, const char* what);

// Latin-1 bytes as the ANSI code page shows them (0x80-0x9F as in Windows-1252).
QString AnsiText(const char* bytes, size_t length);

}  // namespace platform::metafile
