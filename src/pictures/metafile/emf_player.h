#pragma once
// Enhanced metafiles (EMF): their size in pixels at 96 dpi, from the header's frame, and their
// records played onto a canvas. libuemf checks each played record's own counts and offsets;
// on top of that every count is checked against the record's size in 64-bit arithmetic, and a
// record that breaks either stops the read with a message naming it. Records outside the
// played set are skipped.

#include <QImage>
#include <cstddef>
#include <string>

#include "pictures/metafile/metafile_picture.h"

namespace pictures::metafile {

// Plays the metafile in `data` onto a new see-through picture of the size of its frame, times
// `scale` (1 or more: the records drawn anew at that size). Returns an empty string and the
// picture, or the reason the metafile cannot be read.
std::string ReadEmf(const char* data, size_t size, const Sizing& sizing, QImage* picture);

// Whether `data` starts with an enhanced metafile's header.
bool LooksLikeEmf(const char* data, size_t size);

}  // namespace pictures::metafile
