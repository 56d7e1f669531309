#pragma once
// Paints the graphic controls of a form (pictures, labels, shapes) the way the window shows
// them: the form's colour first, then every visible graphic control in layer order, bottom
// first. Windowed controls are real widgets and are not painted here. The view paints through
// PaintForm; tests and golden frames use RenderForm.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "forms/form.h"

namespace qt {

class PictureVariants;

// Which controls a paint takes: all of them, or, for a form with an inner zoom, the zoomed ones
// (their rectangles in design pixels, nothing filled under them) or those in the form's own
// pixels under them (the form's colour first) or over them.
enum class FormPart { kAll, kZoomed, kUnderZoomed, kOverZoomed };

// Paints the part of the client area inside `clip`; the painter is in client coordinates. A
// painter scaled by a whole number `scale` draws each picture from its sharpest variant in
// `variants` (when given), by pixel repetition; photos (JPEG files) and stretched pictures,
// which have no strokes to keep, are drawn smooth instead.
void PaintForm(const forms::Form& form, QPainter& painter, const QRect& clip,
               PictureVariants* variants = nullptr, int scale = 1, FormPart part = FormPart::kAll);

// The whole client area, graphic controls only, as an opaque RGB32 image.
QImage RenderForm(const forms::Form& form);

// The Qt font of a model font (pixel size = the character height).
QFont ToQFont(const forms::Font& font);

// A model rectangle as Qt's. QRect keeps its right edge as left + width - 1 in an int, so a
// damaged skin's coordinates are first brought into +-2^24 pixels: far past any screen, with room
// to scale.
QRect ToQRect(const forms::Rect& r);

inline QColor ToQColor(forms::Color c) { return QColor(c.r, c.g, c.b); }

}  // namespace qt
