#pragma once
// An icon of picture files, one a size, that keeps only the files' names and sizes and reads a
// file each time a size is asked for. A window icon is handed to the window system once per
// window (on X11 every size goes into the window's icon property) and is not drawn by the
// program otherwise, so the decoded sizes are kept nowhere: a 512 pixel size alone is 1 MB of
// pixels, which an icon of added files would hold for the program's lifetime.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace qt {

// The icon of the readable pictures among `files`; a null icon when none is.
QIcon FileIcon(const QStringList& files);

}  // namespace qt
