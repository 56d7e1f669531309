#pragma once
// The WMF records that make objects, draw text or copy bitmaps, played onto a canvas; shared
// with the record walk of wmf_player.cpp. Each takes a record that lies whole in memory (with
// padding after the file's end for libuemf's readers) and its number for the messages; each
// returns an empty string, or the reason the record is damaged.

#include <uwmf.h>

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pictures/metafile/metafile_canvas.h"

namespace platform::metafile::wmf {

inline int16_t S16(const char* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

inline uint16_t U16(const char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

inline QPointF Point(U_POINT16 p) { return QPointF(p.x, p.y); }

inline QRectF Box(U_RECT16 r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

inline std::vector<QPointF> Points(const char* data, size_t count) {
  std::vector<QPointF> points;
  points.reserve(count);
  for (size_t i = 0; i < count; ++i) points.emplace_back(S16(data + 4 * i), S16(data + 4 * i + 2));
  return points;
}

// Pens, brushes (solid, hatched, DIB pattern), fonts; the other object records take a slot.
std::string CreateObject(Canvas& canvas, const char* rec, size_t size, size_t record_no);
// TEXTOUT and EXTTEXTOUT.
std::string PlayText(Canvas& canvas, const char* rec, size_t size, size_t record_no);
// PATBLT, BITBLT, STRETCHBLT, DIBBITBLT, DIBSTRETCHBLT, STRETCHDIB, SETDIBTODEV.
std::string PlayBitmap(Canvas& canvas, const char* rec, size_t size, size_t record_no);

}  // namespace platform::metafile::wmf
