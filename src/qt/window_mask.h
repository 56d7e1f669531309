#pragma once
// The see-through part of a colour-keyed window: every pixel of exactly the key colour lets the
// desktop and the pointer through. The mask is made from the painted client picture, so it
// follows whatever the window shows; the view recomputes it only after something was painted.

#include <QBitmap>
#include <QImage>
#include <QRegion>

#include "forms/types.h"

namespace qt {

// A one-bit image whose set bits are the pixels that stay visible (every pixel not of the key
// colour), as QBitmap::fromImage takes it.
QImage VisibleMaskImage(const QImage& picture, forms::Color key);

// The same as a region, as QWidget::setMask takes it.
QRegion VisibleRegion(const QImage& picture, forms::Color key);

}  // namespace qt
