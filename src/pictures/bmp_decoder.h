#pragma once
// Decodes the plain bitmaps the manual's pages are (24 bits a pixel, uncompressed, with the
// common 40-byte header) with no toolkit object, so that it may run on a thread of its own
// before the application object exists. The picture comes out exactly as the toolkit's reader
// makes it: RGB32, with the file's resolution. Anything else, and any file whose pixels are not
// all there, gives nothing: the toolkit's reader then reads it, with its own messages.

#include <QByteArray>
#include <QImage>
#include <optional>

namespace platform {

std::optional<QImage> DecodePlainBmp(const QByteArray& bytes);

}  // namespace platform
