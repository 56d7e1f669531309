// The drawing calls of the canvas (metafile_canvas.h): lines, figures, text and bitmaps.

#include <QFontMetricsF>
#include <QLinearGradient>
#include <algorithm>
#include <cmath>
#include <optional>

#include "pictures/metafile/metafile_canvas.h"

namespace pictures::metafile {

namespace {

// Turns the metafile's drawing calls from logical coordinates into painting on the picture,
// through the canvas's current state. Most figures become a painter path that Draw or DrawBox
// fills, strokes or adds to the open path; arcs, connected lines and curves that go on from the
// current position map their points themselves. The open path is held in picture pixels and the
// current position in logical units, so calls that touch both convert between them. Plain painting
// calls Apply first, while operations that depend on the picture's own pixels draw into a separate
// layer that CombineLayer merges pixel by pixel.
constexpr double kMaxFontPx = 2000;

// The angle, in degrees counter-clockwise on screen, of the radial through `p` on the ellipse
// inscribed in `box`: the angle QPainterPath::arcTo takes.
double RadialAngle(const QRectF& box, QPointF p) {
  const QPointF c = box.center();
  // A box without width or height would divide by zero below, so each radius is held to a tiny
  // positive value.
  const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
  // Dividing by the radii turns the ellipse into a circle, and y is negated because it grows
  // downwards. In a box 200 wide and 100 high at the origin, the point (100, 0) lies 50 above the
  // centre and gives 90 degrees.
  return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / M_PI;
}

}  // namespace

// ---- Lines and figures ----

void Canvas::MoveTo(QPointF p) {
  state_.position = p;
  // Points are mapped as they arrive, so a later change of the mapping does not move what the open
  // path already holds.
  if (path_open_) path_.moveTo(LogicalToPicture().map(p));
}

void Canvas::LineTo(QPointF p) { PolylineTo({p}); }

void Canvas::Polyline(const std::vector<QPointF>& points) {
  if (points.size() < 2) return;
  QPainterPath path(points[0]);
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  Draw(path, false, true);
}

// An open path is extended directly rather than through Draw: a path built here would bring its
// own move-to and start a new figure instead of continuing the present one.
void Canvas::PolylineTo(const std::vector<QPointF>& points) {
  if (points.empty()) return;
  const QTransform t = LogicalToPicture();
  if (path_open_) {
    // QPainterPath starts an empty path at (0, 0) when a line is added, so the current position
    // has to be put in first.
    if (path_.elementCount() == 0) path_.moveTo(t.map(state_.position));
    for (const QPointF& p : points) path_.lineTo(t.map(p));
  } else {
    QPainterPath path(state_.position);
    for (const QPointF& p : points) path.lineTo(p);
    StrokeDevice(t.map(path));
  }
  state_.position = points.back();
}

void Canvas::Polygon(const std::vector<QPointF>& points) {
  if (points.size() < 2) return;
  QPainterPath path(points[0]);
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  path.closeSubpath();
  Draw(path, true, true);
}

// All polygons go into one path, so that the fill rule sees them together and an inner polygon can
// cut a hole in an outer one. Polygons of fewer than two points are left out.
void Canvas::PolyPolygon(const std::vector<std::vector<QPointF>>& polygons) {
  QPainterPath path;
  for (const auto& points : polygons) {
    if (points.size() < 2) continue;
    path.moveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    path.closeSubpath();
  }
  Draw(path, true, true);
}

void Canvas::PolyPolyline(const std::vector<std::vector<QPointF>>& lines) {
  for (const auto& points : lines) Polyline(points);
}

void Canvas::PolyBezier(const std::vector<QPointF>& points, bool from_current) {
  const size_t first = from_current ? 0 : 1;
  // Each curve takes three points, after a start that is either the current position or points[0]:
  // at least three points are needed in the first case and four in the second.
  if (points.size() < first + 3) return;
  const QPointF start = from_current ? state_.position : points[0];
  const QTransform t = LogicalToPicture();
  if (from_current && path_open_) {
    // The curves go on with the figure being drawn, from where it stands: a figure that a
    // move-to has just begun stays a figure of its own.
    if (path_.elementCount() == 0) path_.moveTo(t.map(start));
    for (size_t i = first; i + 2 < points.size(); i += 3) {
      path_.cubicTo(t.map(points[i]), t.map(points[i + 1]), t.map(points[i + 2]));
    }
    // Points left over after the last whole curve are ignored. With 7 points, two curves are drawn
    // and the position becomes points[5]. The length check above keeps this index from falling
    // below zero.
    state_.position = points[first + (points.size() - first) / 3 * 3 - 1];
    return;
  }
  QPainterPath path(start);
  for (size_t i = first; i + 2 < points.size(); i += 3) {
    path.cubicTo(points[i], points[i + 1], points[i + 2]);
  }
  if (from_current) state_.position = path.currentPosition();
  Draw(path, false, true);
}

void Canvas::Rectangle(QRectF box) {
  QPainterPath path;
  path.addRect(box.normalized());
  DrawBox(path, box, false, {});
}

void Canvas::RoundRect(QRectF box, QSizeF corner) {
  QPainterPath path;
  // The corner is given as the full width and height of its ellipse, while addRoundedRect takes
  // radii: a corner of 20 by 10 gives radii 10 and 5.
  path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                      std::abs(corner.height()) / 2);
  DrawBox(path, box, false, corner);
}

void Canvas::Ellipse(QRectF box) {
  QPainterPath path;
  path.addEllipse(box.normalized());
  DrawBox(path, box, true, {});
}

void Canvas::Arc(QRectF box, QPointF start, QPointF end, ArcKind kind) {
  const QTransform t = LogicalToPicture();
  // Work on the picture, where "counter-clockwise" means what it shows.
  QRectF r = t.mapRect(box.normalized());
  if (AxisAligned(t) && !path_open_) {
    const QRect whole = WholePixels(r);
    // The box loses its last column and row, so the outline runs through pixels inside it: 100
    // pixels wide becomes 99. An open path keeps the unrounded box.
    r = QRectF(whole.x(), whole.y(), whole.width() - 1, whole.height() - 1);
  }
  const double a0 = RadialAngle(r, t.map(start));
  const double a1 = RadialAngle(r, t.map(end));
  // The difference of the angles is brought to the wanted direction by whole turns. From 90 to 0
  // degrees it is -90, which stays for a clockwise arc and becomes 270 counter-clockwise. Equal
  // angles give a full turn.
  double sweep = a1 - a0;
  if (state_.arc_clockwise) {
    while (sweep >= 0) sweep -= 360;
  } else {
    while (sweep <= 0) sweep += 360;
  }
  QPainterPath path;
  if (kind == ArcKind::kPie) {
    path.moveTo(r.center());
    path.arcTo(r, a0, sweep);
    path.closeSubpath();
  } else if (kind == ArcKind::kArcTo) {
    // From the current position: in an open path, on with the figure being drawn.
    if (path_open_ && path_.elementCount() != 0) {
      // The arc is added to a copy of the open path, so arcTo joins it to the figure's last point;
      // the copy then replaces the path.
      path = path_;
    } else {
      path.moveTo(t.map(state_.position));
    }
    path.arcTo(r, a0, sweep);  // begins with a line to the arc's start
    // The end is known in picture pixels and goes back to logical units; a transform that cannot
    // be inverted leaves the position where it was.
    if (t.isInvertible()) state_.position = t.inverted().map(path.currentPosition());
    if (path_open_) {
      path_ = path;
      return;
    }
  } else {
    // Without this move, arcTo would draw a line from the path's origin to the start of the arc.
    path.arcMoveTo(r, a0);
    path.arcTo(r, a0, sweep);
    if (kind == ArcKind::kChord) path.closeSubpath();
  }
  if (path_open_) {
    path_.addPath(path);
    return;
  }
  // Only closed shapes are filled, and before the stroke, so that the outline lies on top.
  if (kind == ArcKind::kChord || kind == ArcKind::kPie) FillDevice(path.translated(0.5, 0.5));
  StrokeDevice(path);
}

// ---- Regions and gradients ----

void Canvas::FillRegion(const QRegion& device, std::optional<uint32_t> brush_slot) {
  // The slot's brush stands in for the selected one during the fill and is put back afterwards.
  // The early returns, for a slot that is out of range, free or not a brush, come before the swap
  // and leave the state alone.
  const Brush saved = state_.brush;
  if (brush_slot) {
    if (*brush_slot >= objects_.size() || !objects_[*brush_slot]) return;
    const auto* brush = std::get_if<Brush>(&*objects_[*brush_slot]);
    if (brush == nullptr) return;
    state_.brush = *brush;
  }
  QPainterPath area;
  area.addRegion(device_to_picture_.map(device));
  FillDevice(area);
  state_.brush = saved;
}

void Canvas::FrameRegion(const QRegion& device, uint32_t brush_slot, QSizeF stroke) {
  // The frame is what the region loses when it is shrunk by the stroke from every side.
  const QRegion region = device_to_picture_.map(device);
  const QTransform t = LogicalToPicture();
  // Subtracting the mapped origin removes the offset of the mapping and leaves only the stroke's
  // size in picture pixels.
  const QPointF size = t.map(QPointF(stroke.width(), stroke.height())) - t.map(QPointF(0, 0));
  auto pixels = [](double v) {
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(std::abs(v), 1.0, 65536.0)))
                            : 1;
  };
  const int w = pixels(size.x()), h = pixels(size.y());
  // A pixel stays inside only if it survives all four shifts. For columns 0 to 9 and a stroke of
  // 2, the shifts cover 2 to 11 and -2 to 7, so 2 to 7 is inside and two columns on each side form
  // the frame.
  const QRegion inner = region.translated(w, 0) & region.translated(-w, 0) &
                        region.translated(0, h) & region.translated(0, -h);
  const QRegion frame = region.subtracted(inner);
  // FillRegion expects reference-device pixels and maps them again, so the frame is mapped back
  // first.
  FillRegion(device_to_picture_.inverted().map(frame), brush_slot);
}

void Canvas::InvertRegion(const QRegion& device) {
  QImage layer = NewLayer();
  QPainter paint(&layer);
  // CombineLayer writes to the picture's pixels without looking at the clip, so the clip has to
  // limit the layer itself.
  if (state_.clip) paint.setClipRegion(*state_.clip);
  QPainterPath area;
  area.addRegion(device_to_picture_.map(device));
  paint.fillPath(area, Qt::white);
  paint.end();
  // The number must match the enumerator's position in Combine, which is declared further down;
  // inserting one before it would change the operation done here.
  CombineLayer(layer, 3);  // Combine::kInvertPicture
}

void Canvas::GradientRect(QRectF box, QColor from, QColor to, bool vertical) {
  const QTransform t = LogicalToPicture();
  const QRectF r = box.normalized();
  QLinearGradient gradient(t.map(r.topLeft()), t.map(vertical ? r.bottomLeft() : r.topRight()));
  // Normalizing a box given from right to left swaps its sides, so the colours are swapped too:
  // with left 100 and right 0, `from` still belongs at x 100.
  gradient.setColorAt(0, box.left() <= box.right() || vertical ? from : to);
  gradient.setColorAt(1, box.left() <= box.right() || vertical ? to : from);
  QPainterPath area;
  area.addRect(r);
  Apply();
  painter_.fillPath(t.map(area), gradient);
}

void Canvas::GradientTriangle(const QPointF (&corner)[3], const QColor (&colour)[3]) {
  const QTransform t = LogicalToPicture();
  const QPointF p[3] = {t.map(corner[0]), t.map(corner[1]), t.map(corner[2])};
  // Clipping the bounds to the picture keeps the scan-line writes below inside the layer.
  const QRect bounds =
      WholePixels(QPolygonF({p[0], p[1], p[2]}).boundingRect())
          .intersected(QRect(0, 0, painter_.device()->width(), painter_.device()->height()));
  // Twice the signed area. Its sign depends on the corners' order, but cancels out in the weights;
  // a value near zero means a triangle without area, which would divide by zero.
  const double area =
      (p[1].x() - p[0].x()) * (p[2].y() - p[0].y()) - (p[2].x() - p[0].x()) * (p[1].y() - p[0].y());
  if (bounds.isEmpty() || std::abs(area) < 1e-9) return;
  // Each pixel's colour is the corners' by its barycentric weights.
  QImage layer = NewLayer();
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = bounds.left(); x <= bounds.right(); ++x) {
      const QPointF c(x + 0.5, y + 0.5);
      // With corners (0, 0), (10, 0) and (0, 10) the divisor is 100. Pixel (2, 3) has its centre
      // at (2.5, 3.5), so w1 is 0.25, w2 is 0.35 and w0 is 0.4.
      const double w1 = ((c.x() - p[0].x()) * (p[2].y() - p[0].y()) -
                         (p[2].x() - p[0].x()) * (c.y() - p[0].y())) /
                        area;
      const double w2 = ((p[1].x() - p[0].x()) * (c.y() - p[0].y()) -
                         (c.x() - p[0].x()) * (p[1].y() - p[0].y())) /
                        area;
      const double w0 = 1 - w1 - w2;
      // A negative weight means that the centre lies outside the triangle; one exactly on an edge
      // is still drawn.
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      auto mix = [&](int (QColor::*channel)() const) {
        return std::clamp(
            static_cast<int>(std::lround(w0 * (colour[0].*channel)() + w1 * (colour[1].*channel)() +
                                         w2 * (colour[2].*channel)())),
            0, 255);
      };
      line[x] = qRgb(mix(&QColor::red), mix(&QColor::green), mix(&QColor::blue));
    }
  }
  Apply();
  painter_.drawImage(0, 0, layer);
}

void Canvas::SetPixel(QPointF p, QColor c) {
  const QPointF d = LogicalToPicture().map(p);
  Apply();
  // One picture pixel is filled whatever the scale. Rounding down also holds left of the origin,
  // where -0.5 belongs to pixel -1.
  painter_.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), c);
}

// ---- Text ----

void Canvas::TextOut(QPointF p, const QString& text, const std::vector<double>& dx,
                     uint32_t options, QRectF rect) {
  const QTransform t = LogicalToPicture();
  const double scale_y = std::hypot(t.m21(), t.m22());
  const double scale_x = DeviceScale();
  const Font& lf = state_.font;

  QFont font(lf.face.isEmpty() ? QStringLiteral("Liberation Sans") : lf.face);
  font.setStyleStrategy(QFont::NoAntialias);
  // A height of 0 means 12 picture pixels, unscaled; otherwise -20 at a scale of 0.5 gives 10.
  double em = lf.height == 0 ? 12.0 : std::abs(static_cast<double>(lf.height)) * scale_y;
  // Letters far larger than the picture show nothing but a part of one stroke.
  const QPaintDevice* device = painter_.device();
  em = std::clamp(em, 1.0, std::min(kMaxFontPx, 2.0 * std::max(device->width(), device->height())));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  if (lf.height > 0) {  // a cell height: the character height is what the ascent leaves over
    const QFontMetricsF cell(font);
    // If 40 pixels are asked for and the font's ascent and descent at that size add up to 46, the
    // size becomes 40 * 40 / 46, about 35, and the whole cell then fits in 40.
    const double ratio = em / std::max(1.0, cell.ascent() + cell.descent());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(em * ratio))));
  }
  font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.weight == 0 ? 400 : lf.weight, 1, 1000)));
  font.setItalic(lf.italic);
  font.setUnderline(lf.underline);
  font.setStrikeOut(lf.strike_out);
  const QFontMetricsF metrics(font);

  std::vector<double> advances;
  double total = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Given advances are scaled to picture pixels; characters past the end of `dx` take the font's
    // own width.
    const double a = i < static_cast<qsizetype>(dx.size()) ? dx[static_cast<size_t>(i)] * scale_x
                                                           : metrics.horizontalAdvance(text.at(i));
    advances.push_back(a);
    total += a;
  }
  if (dx.empty()) total = metrics.horizontalAdvance(text);

  const bool update_cp = (state_.text_align & 1) != 0;
  const QPointF ref = t.map(update_cp ? state_.position : p);
  // Offsets are measured from the reference point. For a total of 100, centred text starts at -50
  // and right-aligned text at -100.
  double x0 = 0;
  if ((state_.text_align & 6) == 6) {
    x0 = -total / 2;
  } else if ((state_.text_align & 6) == 2) {
    x0 = -total;
  }
  // With an ascent of 16 and a descent of 4, the baseline is at 16 for top alignment, 0 for
  // baseline alignment and -4 for bottom alignment.
  double baseline = metrics.ascent();
  if ((state_.text_align & 0x18) == 0x18) {
    baseline = 0;
  } else if ((state_.text_align & 0x18) == 8) {
    baseline = -metrics.descent();
  }

  Apply();
  // The opaque and clipping rectangles are applied before the painter is moved and turned, so the
  // text's escapement does not rotate them.
  if (options & 0x2) painter_.fillRect(t.mapRect(rect.normalized()), state_.bk_colour);
  if (options & 0x4) painter_.setClipRect(t.mapRect(rect.normalized()), Qt::IntersectClip);
  painter_.translate(ref);
  // The painter turns clockwise for positive angles and escapement counts the other way, hence the
  // minus: 900 makes the text run upwards. Translating first makes the reference point the pivot.
  painter_.rotate(-(lf.escapement / 10.0));
  if (state_.bk_opaque) {
    painter_.fillRect(QRectF(x0, baseline - metrics.ascent(), total, metrics.height()),
                      state_.bk_colour);
  }
  painter_.setFont(font);
  painter_.setPen(state_.text_colour);
  painter_.setBackgroundMode(Qt::TransparentMode);
  if (dx.empty()) {
    painter_.drawText(QPointF(x0, baseline), text);
  } else {
    double x = x0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      painter_.drawText(QPointF(x, baseline), QString(text.at(i)));
      x += advances[static_cast<size_t>(i)];
    }
  }
  if (update_cp && t.isInvertible()) {
    const QTransform along = QTransform().rotate(-(lf.escapement / 10.0));
    // The position advances by the text's width along the turned baseline, then returns to logical
    // units for the next call.
    state_.position = t.inverted().map(ref + along.map(QPointF(total, 0)));
  }
}

// ---- Bitmaps ----

namespace {

constexpr uint32_t kSrcCopy = 0x00CC0020, kPatCopy = 0x00F00021, kBlackness = 0x00000042,
                   kWhiteness = 0x00FF0062, kSrcPaint = 0x00EE0086, kSrcAnd = 0x008800C6,
                   kSrcInvert = 0x00660046, kNotSrcCopy = 0x00330008, kDstInvert = 0x00550009,
                   kNoOperation = 0x00AA0029;

// How a raster operation puts a source pixel together with the picture's pixel, both opaque
// colours. A see-through pixel of the picture stands for the operation's neutral colour (black
// for OR and XOR, white for AND): a source pixel of that colour leaves it see-through, any other
// is drawn as it is. Office programs draw a bitmap with see-through parts as OR, then AND
// (the first white where the bitmap shows and black elsewhere, the second the bitmap, white
// elsewhere), or as AND, then OR; either way its see-through parts stay see-through here.
enum class Combine { kOr, kAnd, kXor, kInvertPicture };

QRgb CombinePixel(Combine how, QRgb picture, QRgb source) {
  const QRgb picture_rgb = picture & 0xFFFFFF, source_rgb = source & 0xFFFFFF;
  const bool clear = qAlpha(picture) == 0;
  switch (how) {
    case Combine::kOr:
      return clear ? (source_rgb == 0 ? picture : source | 0xFF000000u)
                   : (picture_rgb | source_rgb) | 0xFF000000u;
    case Combine::kAnd:
      return clear ? (source_rgb == 0xFFFFFF ? picture : source | 0xFF000000u)
                   : (picture_rgb & source_rgb) | 0xFF000000u;
    case Combine::kXor:
      return clear ? (source_rgb == 0 ? picture : source | 0xFF000000u)
                   : (picture_rgb ^ source_rgb) | 0xFF000000u;
    case Combine::kInvertPicture:
      return clear ? picture : (~picture_rgb & 0xFFFFFF) | 0xFF000000u;
  }
  // Reached only when `how`, cast from a plain number in CombineLayer, matches no enumerator; the
  // picture's pixel is then kept.
  return picture;
}

std::optional<Combine> CombineFor(uint32_t rop) {
  switch (rop) {
    case kSrcPaint:
      return Combine::kOr;
    case kSrcAnd:
      return Combine::kAnd;
    case kSrcInvert:
      return Combine::kXor;
    case kDstInvert:
      return Combine::kInvertPicture;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The layer (the picture's size, see-through but where drawn) put onto the picture with the
// raster operation. The picture is the image the painter paints on; its pixels are changed in
// place, which the raster paint engine allows while it paints.
void Canvas::CombineLayer(const QImage& layer, int how) {
  // Direct pixel access needs the painter to be painting on a premultiplied 32-bit image of the
  // layer's size; for anything else the operation has no effect.
  auto* picture = dynamic_cast<QImage*>(painter_.device());
  if (picture == nullptr || picture->format() != QImage::Format_ARGB32_Premultiplied ||
      layer.size() != picture->size()) {
    return;
  }
  for (int y = 0; y < layer.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(picture->scanLine(y));
    for (int x = 0; x < layer.width(); ++x) {
      if (qAlpha(from[x]) == 0) continue;
      // Bitwise operations need the true colours, so both pixels are unpremultiplied first and the
      // result is premultiplied again for storing.
      const QRgb source = qUnpremultiply(from[x]);
      to[x] = qPremultiply(
          CombinePixel(static_cast<Combine>(how), qUnpremultiply(to[x]), source | 0xFF000000u));
    }
  }
}

bool Canvas::Blit(QRectF dest, QRectF src, const QImage& bitmap, uint32_t rop, double opacity) {
  QPainterPath area;
  area.addRect(dest.normalized());
  const QPainterPath device = LogicalToPicture().map(area);
  if (rop == kNoOperation) return true;
  if (rop == kPatCopy || rop == kBlackness || rop == kWhiteness) {
    Apply();
    const QBrush brush = rop == kPatCopy     ? DeviceBrush()
                         : rop == kBlackness ? QBrush(Qt::black)
                                             : QBrush(Qt::white);
    // A null brush paints nothing, but the operation still counts as done.
    if (brush.style() != Qt::NoBrush) painter_.fillPath(device, brush);
    return true;
  }
  const std::optional<Combine> combine = CombineFor(rop);
  // A picture-only operation has its area as the layer.
  if (combine == Combine::kInvertPicture) {
    QImage layer = NewLayer();
    QPainter paint(&layer);
    if (state_.clip) paint.setClipRegion(*state_.clip);
    paint.fillPath(device, Qt::white);
    paint.end();
    CombineLayer(layer, static_cast<int>(*combine));
    return true;
  }
  if ((rop != kSrcCopy && rop != kNotSrcCopy && !combine) || bitmap.isNull()) return false;
  // Only the part of the source inside the bitmap is drawn, into the matching part of the
  // destination.
  const QRectF wanted = src.normalized();
  const QRectF inside = wanted & QRectF(bitmap.rect());
  // A source wholly outside the bitmap has nothing to draw, which is not a failure. Past this
  // point `wanted` has a width and a height, so the divisions below are defined.
  if (inside.isEmpty()) return true;
  const QRectF to = dest.normalized();
  const double sx = to.width() / wanted.width(), sy = to.height() / wanted.height();
  // The picture is mirrored when just one of the two rectangles runs backwards; two reversals
  // cancel out.
  const bool flip_x = (dest.width() < 0) != (src.width() < 0);
  const bool flip_y = (dest.height() < 0) != (src.height() < 0);
  // For a source from -10 to 90 of a bitmap 50 wide, drawn 200 wide, the scale is 2 and the part
  // begins 20 in. Mirrored, the offset is 90 - 50 = 40 and the part begins 80 in.
  const double left = flip_x ? wanted.right() - inside.right() : inside.left() - wanted.left();
  const double top = flip_y ? wanted.bottom() - inside.bottom() : inside.top() - wanted.top();
  const QRectF part(to.left() + left * sx, to.top() + top * sy, inside.width() * sx,
                    inside.height() * sy);
  QImage source = bitmap.copy(inside.toAlignedRect()).mirrored(flip_x, flip_y);
  if (rop == kNotSrcCopy) {
    // Without premultiplication the inversion acts on the real colours, and InvertRgb leaves alpha
    // as it is.
    source = source.convertToFormat(QImage::Format_ARGB32);
    source.invertPixels(QImage::InvertRgb);
  }
  if (combine) {
    QImage layer = NewLayer();
    QPainter paint(&layer);
    if (state_.clip) paint.setClipRegion(*state_.clip);
    paint.setTransform(LogicalToPicture());
    // RGB32 drops the bitmap's alpha, so each of its pixels takes part in the operation;
    // CombineLayer skips layer pixels whose alpha is zero.
    paint.drawImage(part, source.convertToFormat(QImage::Format_RGB32));
    paint.end();
    CombineLayer(layer, static_cast<int>(*combine));
    return true;
  }
  Apply();
  painter_.setTransform(LogicalToPicture());
  painter_.setOpacity(std::clamp(opacity, 0.0, 1.0));
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, state_.halftone);
  painter_.drawImage(part, source);
  // The hint and the opacity belong to this bitmap alone and are reset so that they do not carry
  // over into later painting.
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setOpacity(1);
  return true;
}

QImage Canvas::NewLayer() const {
  QImage layer(painter_.device()->width(), painter_.device()->height(),
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialized pixels; clearing them is what lets CombineLayer tell drawn
  // pixels from untouched ones.
  layer.fill(Qt::transparent);
  return layer;
}

}  // namespace pictures::metafile
