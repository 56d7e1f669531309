#pragma once
// Checks of the written pictures against the rules the windows depend on: sizes, the start
// window's bands, the game menu's alpha and title box, the manual buttons' bevel colours and
// glyph shift, and the manual pages' format and free button corners. Each returns what it
// found wrong; an empty list means the picture follows its rules.

#include <QString>
#include <QStringList>

namespace window_art {

// Checks every picture below the repository root `root`.
QStringList CheckWindowArt(const QString& root);

}  // namespace window_art
