#pragma once
// The picture reader for metafiles (wmf and emf). As with the desktop's metafile pictures the
// content decides the kind: an enhanced metafile's header makes an EMF whatever the extension,
// anything else is read as a Windows metafile, placeable or plain. The records are played by
// our own code onto a fully see-through picture of the metafile's own size at 96 dpi, so that
// what the metafile does not draw lets the layers below show. A damaged or truncated file gives
// the reader's message (naming the file and the record at fault when the file is a metafile
// damaged inside); nothing of it is kept.

#include <QByteArray>
#include <string>

#include "platform/picture_reader.h"

namespace platform {

// Whether the extension (without its dot, any case) names a metafile: wmf or emf.
bool IsMetafileExtension(const std::string& extension);
// Whether the file name at the end of `path` has such an extension.
bool IsMetafilePath(const std::string& path);

// Reads the metafile at `path` (resolved as ResolvePath does). With a `scale` above 1 the
// records are drawn anew onto a picture that many times as large: the sharp picture a zoomed
// window shows, where a bitmap could only be enlarged.
PictureResult ReadMetafile(const std::string& path, int scale = 1);

// Reads a metafile held in memory; `name` (the file's name) begins the messages.
PictureResult DecodeMetafile(const QByteArray& bytes, const std::string& name, int scale = 1);

}  // namespace platform
