#pragma once
// Device-independent bitmaps as metafiles carry them (a BITMAPINFO header and colour table,
// then the pixels) decoded with the program's bitmap reader (bitmap_reader.h): the header is
// given the file header a BMP file would have. A header that does not describe a bitmap read
// here gives a null image; so do pixels cut short or naming colours past the bitmap's colour
// table, which also set `damaged` (the metafile is then refused, where an unknown kind of bitmap
// only skips its record).

#include <QImage>
#include <cstddef>

namespace pictures::metafile {

// `info` holds the header and colour table, `bits` the pixels (they may follow `info` directly,
// as in WMF records). A header that counts no colours (biClrUsed 0) has the colour table that
// `info_size` leaves room for, up to the bit depth's.
QImage DecodeDib(const char* info, size_t info_size, const char* bits, size_t bits_size,
                 bool* damaged = nullptr);

// A packed bitmap: header, colour table and pixels in one block. The colour table of a header
// that counts no colours is what the block holds besides the pixels, up to the bit depth's.
QImage DecodePackedDib(const char* dib, size_t size, bool* damaged = nullptr);

// A 32-bit bitmap (BI_RGB) whose fourth byte is premultiplied alpha, as alpha blending takes it;
// null for any other bitmap.
QImage DecodeDibWithAlpha(const char* info, size_t info_size, const char* bits, size_t bits_size);

// The same as DecodeDib for a one-bit bitmap that names no colours of its own (a monochrome
// brush's, DIB_PAL_INDICES): drawn in `zero` and `one`.
QImage DecodeMonoDib(const char* info, size_t info_size, const char* bits, size_t bits_size,
                     QRgb zero, QRgb one);

// Whether the bitmap's rows run from the bottom up (a positive height), the usual order.
bool DibIsBottomUp(const char* info, size_t info_size);

}  // namespace pictures::metafile
