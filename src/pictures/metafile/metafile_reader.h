#pragma once
// The picture reader for metafiles (wmf and emf). As with the desktop's metafile pictures the
// content decides the kind: an enhanced metafile's header makes an EMF whatever the extension,
// anything else is read as a Windows metafile, placeable or plain. The records are played by
// our own code onto a fully see-through picture of the metafile's own size at 96 dpi, so that
// what the metafile does not draw lets the layers below show. A file that cannot be read, or is
// damaged or truncated, gives a message that begins with the file's name (and names the record at
// fault when the file is a metafile damaged inside); nothing of it is kept.
//
// Records played, in both formats where both have them: mapping mode, window and viewport
// origin, extent, offset and scale, world transforms (set, modify); save and restore; pens,
// brushes (solid, null, hatched, DIB pattern, monochrome), fonts, stock objects, select and
// delete; move-to, line-to, polylines, polygons, poly-polygons and poly-polylines, Bezier curves
// and their -to forms (16- and 32-bit points), rectangles, rounded rectangles, ellipses, arcs
// (either way round) and arc-to, chords, pies, pixels; fill mode, miter limit; paths (begin, end,
// close, fill, stroke, both, abort); text out (ANSI, in the code page of the font's character
// set, and wide; small text out) with font, colour, background mode, alignment, advances, opaque
// and clipping rectangles; StretchDIBits, SetDIBitsToDevice, BitBlt, StretchBlt and AlphaBlend
// with a DIB or none, pattern blits, as copy, inverted copy, pattern copy, blackness, whiteness,
// OR, AND, XOR and destination inversion, halftone stretching; gradient fills; region fills,
// paints, frames and inversions; clipping by rectangles (intersect, exclude) and, in EMF, by
// regions of rectangles and by the path, and moving the clip. A WMF that carries a whole EMF in
// comment escapes is drawn from the EMF. Other records, and other raster operations, are skipped,
// and so is a record holding a kind of bitmap not read here; EMF+ records (in comments) are not
// played, so a file of those only comes out blank.

#include <QByteArray>
#include <QSize>
#include <string>

#include "pictures/picture_reader.h"

namespace pictures {

// Whether the extension (without its dot, any case) names a metafile: wmf or emf.
bool IsMetafileExtension(const std::string& extension);
// Whether the file name at the end of `path` has such an extension.
bool IsMetafilePath(const std::string& path);

// Reads the metafile at `path` (resolved as ResolvePath does). With a `scale` above 1 the
// records are drawn anew onto a picture that many times as large: the sharp picture a zoomed
// window shows, where a bitmap could only be enlarged.
PictureResult ReadMetafile(const std::string& path, int scale = 1);
// The same with the frame stretched over a picture of `size`, drawn anew at that size.
PictureResult ReadMetafileAt(const std::string& path, QSize size);

// Reads a metafile held in memory; `name` (the file's name) begins the messages.
PictureResult DecodeMetafile(const QByteArray& bytes, const std::string& name, int scale = 1);

}  // namespace pictures
