#pragma once
// Device-independent bitmaps as metafiles carry them (a BITMAPINFO header and colour table,
// then the pixels) decoded with Qt's BMP reader: the header is given the file header a BMP
// file would have. A header that does not describe a readable bitmap, or pixels that name
// colours past the bitmap's colour table, give a null image.

#include <QImage>
#include <cstddef>

namespace platform::metafile {

// `info` holds the header and colour table, `bits` the pixels (they may follow `info` directly,
// as in WMF records).
QImage DecodeDib(const char* info, size_t info_size, const char* bits, size_t bits_size);

// A packed bitmap: header, colour table and pixels in one block.
QImage DecodePackedDib(const char* dib, size_t size);

}  // namespace platform::metafile

namespace platform::metafile {

// Whether the bitmap's rows run from the bottom up (a positive height), the usual order.
bool DibIsBottomUp(const char* info, size_t info_size);

}  // namespace platform::metafile
