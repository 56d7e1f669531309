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

// Pictures larger than this many pixels are refused, as the image readers refuse theirs.
inline constexpr long long kMaxPicturePixels = 32LL * 1024 * 1024;

// a * b / c rounded half away from zero, as the desktop's MulDiv; 0 when c is 0.
int MulDiv(int a, int b, int c);

// A fully see-through picture of `size`, or a message when the size is empty or too large.
std::string NewPicture(QSize size, QImage* picture);

// A COLORREF (0x00bbggrr) as a colour.
inline QColor ColourRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline QColor Colour(const U_COLORREF& c) { return QColor(c.Red, c.Green, c.Blue); }

// "Damaged metafile: record 12 (polygon) ..." with the record's number counted from 1.
std::string Damaged(size_t record_no, const char* what);

// Latin-1 bytes as the ANSI code page shows them (0x80-0x9F as in Windows-1252).
QString AnsiText(const char* bytes, size_t length);

}  // namespace platform::metafile
