#pragma once
// The see-through part of a colour-keyed window: every pixel of exactly the key colour lets the
// desktop and the pointer through. The mask is made from the painted client picture, so it
// follows whatever the window shows. It is kept as one bit per pixel and brought up to date one
// area at a time, so that the cost of a repaint follows the rectangles that were painted and
// not the size of the window.

#include <QBitmap>
#include <QImage>
#include <QRect>
#include <QRegion>

#include "forms/types.h"

namespace qt {

// A one-bit image of the picture's size with every bit clear (nothing visible), in the format
// and colours that QBitmap::fromImage takes as they are: a set bit is a visible pixel.
QImage BlankMaskImage(const QSize& size);

// Brings the bits of `mask` inside `area` up to date with `picture` (of the mask's size): set
// for every pixel not of the key colour. True when any bit changed.
bool UpdateVisibleBits(QImage& mask, const QImage& picture, forms::Color key, const QRect& area);

// The visible pixels of `mask` inside `area`, as a region in the mask's coordinates.
QRegion VisibleRegionIn(const QImage& mask, const QRect& area);

// The part `area` of the picture, with every pixel of the key colour made fully transparent and
// every other one opaque, as a translucent window shows it: a compositor, which may ignore the
// mask, then shows the desktop through the key colour all the same.
QImage SeeThroughPart(const QImage& picture, forms::Color key, const QRect& area);

// The mask of a whole picture, and the same as a region, as QWidget::setMask takes it.
QImage VisibleMaskImage(const QImage& picture, forms::Color key);
QRegion VisibleRegion(const QImage& picture, forms::Color key);

}  // namespace qt
