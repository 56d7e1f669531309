#pragma once
// Decodes the plain PNG pictures skins and windows are drawn with (8 bits a channel, RGB or
// RGBA, not interlaced, with no chunk besides the header, the resolution, the data and the end)
// with libpng itself and no toolkit object, so that it may run on a thread of its own before
// the application object exists. The picture comes out exactly as the toolkit's reader makes
// it: RGB32 or ARGB32, with the file's resolution. Anything else, and any data libpng finds
// fault with, gives nothing: the toolkit's reader then reads it, with its own messages.

#include <QByteArray>
#include <QImage>
#include <optional>

namespace pictures {

std::optional<QImage> DecodePlainPng(const QByteArray& bytes);

// A 16-bit PNG with a transparency chunk, which the toolkit's reader (Qt 6.4) reads with part of
// its pixels left to chance and the chunk's colour not see-through: decoded here into 16-bit
// RGBA, every pixel of the chunk's colour fully see-through. Nothing for any other file, or
// data libpng finds fault with (the toolkit's reader then gives its message).
std::optional<QImage> DecodeDeepPngWithTransparency(const QByteArray& bytes);

}  // namespace pictures
