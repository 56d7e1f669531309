#pragma once
// Reads a BMP file with the toolkit's bitmap reader, with what that reader leaves to chance made
// definite, so that a bitmap reads the same on every run:
//  - the pixels a run-length coded bitmap skips (by a jump, an early end of line or an early end
//    of the picture) are left unwritten by the reader: they are given colour index 0, the first
//    colour of the bitmap's table, as the desktop's own decoding shows them (it decodes into a
//    bitmap cleared to zero);
//  - a bitmap with the old 12-byte header whose colour table is shorter than its bit depth
//    allows has the reader take a whole table, from the pixels on, and its last pixels from past
//    the file's end: it is given a whole table, what the file lacks of it black, and then keeps
//    the colour count of its file, so that a pixel naming a colour past it is still found.
// A file that does not describe such a bitmap well enough is left to the reader as it is.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace pictures {

// The picture, or a null image with the reader's message in `error`.
QImage ReadBitmap(const QByteArray& file, QString* error);

}  // namespace pictures
