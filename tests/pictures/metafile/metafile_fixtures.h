#pragma once
// Metafile fixtures, written at test time with libuemf's writer functions. Each draws one group
// of records on a 160 x 120 picture (logical units are pixels unless the fixture is about
// mapping) and returns the path of the file it wrote into `dir`.

#include <string>

#include "metafile_writer.h"

namespace morvik::test::metafiles {

inline constexpr int kWidth = 160;
inline constexpr int kHeight = 120;

// Placeable WMF: pens, brushes (solid, hatched, null), lines, polygons, rectangles, rounded
// rectangles, ellipses, arcs, chords, pies, fill modes, save/restore, select/delete.
std::string WmfShapes(
    const std::string& dir,
    metafile_writer::Wmf::SizeField size_field = metafile_writer::Wmf::SizeField::kCountsPlaceable);
// Placeable WMF: fonts, text colour, background mode, alignment, DIBs stretched and copied, a
// DIB pattern brush, pattern blits, clipping rectangles.
std::string WmfTextAndBitmaps(const std::string& dir);
// Plain WMF (no placeable header): its size is its window extent, 80 x 60 units shown as
// 80 x 60 pixels.
std::string WmfPlain(const std::string& dir);
// Placeable WMF at 1440 units per inch whose records switch mapping modes.
std::string WmfMappingModes(const std::string& dir);

// EMF: the same shapes with 32- and 16-bit points, poly-polygons, Bezier curves and paths.
std::string EmfShapes(const std::string& dir);
// EMF: wide and narrow text, StretchDIBits, BitBlt, StretchBlt, SetDIBitsToDevice, pattern
// brushes, clipping by rectangles and regions.
std::string EmfTextAndBitmaps(const std::string& dir);
// EMF: one panel per mapping mode, each a 20 mm square drawn in that mode's units.
std::string EmfMappingModes(const std::string& dir);
// EMF: world transforms set, multiplied left and right, and reset.
std::string EmfTransforms(const std::string& dir);

}  // namespace morvik::test::metafiles
