#pragma once
// The about window's picture, 116 x 160: the project's own emblem rather than a likeness of
// anyone - the skin's own unit propped up on a workbench under a lamp, with the tools that built
// it.

#include <QImage>

#include "default_skin.h"

namespace window_art {

QImage DrawPortrait(const DefaultSkin& skin, int scale);

}  // namespace window_art
