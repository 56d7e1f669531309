#pragma once
// Windows metafiles (WMF), placeable or plain: their size in pixels at 96 dpi and their
// records played onto a canvas. Records are found and read with libuemf; every count and
// length is checked against the record before it is used, and a record that breaks that
// stops the read with a message naming it. Records outside the played set are skipped.

#include <QImage>
#include <cstddef>
#include <string>

#include "pictures/metafile/metafile_picture.h"

namespace pictures::metafile {

// Plays the metafile in `data` onto a new see-through picture of the metafile's own size, times
// `scale` (1 or more: the records drawn anew at that size). Returns an empty string and the
// picture, or the reason the metafile cannot be read.
std::string ReadWmf(const char* data, size_t size, const Sizing& sizing, QImage* picture);

}  // namespace pictures::metafile
