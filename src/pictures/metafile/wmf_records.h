#pragma once
// The WMF records that make objects, draw text or copy bitmaps, played onto a canvas; shared
// with the record walk of wmf_player.cpp. Each takes a record that lies whole in memory (with
// padding after the file's end for libuemf's readers) and its number for the messages; each
// returns an empty string, or the reason the record is damaged.

#include <uwmf.h>

#include <cstddef>
#include <string>

#include "pictures/metafile/metafile_canvas.h"
#include "pictures/metafile/metafile_picture.h"

namespace pictures::metafile::wmf {

// Pens, brushes (solid, hatched, DIB pattern), fonts; the other object records take a slot.
std::string CreateObject(Canvas& canvas, const char* rec, size_t size, size_t record_no);
// TEXTOUT and EXTTEXTOUT.
std::string PlayText(Canvas& canvas, const char* rec, size_t size, size_t record_no);
// PATBLT, BITBLT, STRETCHBLT, DIBBITBLT, DIBSTRETCHBLT, STRETCHDIB, SETDIBTODEV.
std::string PlayBitmap(Canvas& canvas, const char* rec, size_t size, size_t record_no);

}  // namespace pictures::metafile::wmf
