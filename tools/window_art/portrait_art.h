#pragma once
// The about window's picture, 116 x 160: the project's own emblem rather than a likeness of
// anyone - the unit propped up on a workbench under a lamp, with the tools that built it.

#include <QImage>

namespace window_art {

QImage DrawPortrait();

}  // namespace window_art
