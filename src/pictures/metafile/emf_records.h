#pragma once
// The EMF records that carry counts, offsets or objects, played onto a canvas; shared with the
// record walk of emf_player.cpp. Each takes a record that lies whole in memory, 4-byte aligned,
// that libuemf's U_emf_record_safe accepted, and its number for the messages; each returns an
// empty string, or the reason the record is damaged.

#include <uemf.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures/metafile/metafile_canvas.h"
#include "pictures/metafile/metafile_picture.h"

namespace pictures::metafile::emf {

inline constexpr size_t kRecordHeader = 8;

// Whether `count` items of `item` bytes from `offset` lie inside a record of `size` bytes.
inline bool Fits(uint64_t offset, uint64_t count, uint64_t item, uint64_t size) {
  return count <= (1ull << 32) && offset <= size && count * item <= size - offset;
}

// Polylines, polygons, their poly- forms and Bezier curves, with 32- or 16-bit points.
std::string PlayPoly(Canvas& canvas, const char* rec, uint32_t type, size_t size, size_t record_no);
// Pens, brushes (solid, hatched, pattern), fonts and palettes into their slots.
std::string CreateObject(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                         size_t record_no);
// EXTTEXTOUTA and EXTTEXTOUTW.
std::string PlayText(Canvas& canvas, const char* rec, uint32_t type, size_t size, size_t record_no);
// SMALLTEXTOUT: text of 8- or 16-bit characters without advances.
std::string PlaySmallText(Canvas& canvas, const char* rec, size_t size, size_t record_no);
// GRADIENTFILL: rectangles across or down, or triangles.
std::string PlayGradient(Canvas& canvas, const char* rec, size_t size, size_t record_no);
// BITBLT, STRETCHBLT, SETDIBITSTODEVICE, STRETCHDIBITS, ALPHABLEND. A damaged bitmap (cut short,
// or with pixels past its colour table) is damage; one of a kind not read here skips the record.
std::string PlayBitmap(Canvas& canvas, const char* rec, uint32_t type, size_t size,
                       size_t record_no);

}  // namespace pictures::metafile::emf
