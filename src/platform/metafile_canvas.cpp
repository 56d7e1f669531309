/*
 * Turns drawing calls in logical units into painting on a QPainter, with the mapping, clip, pen,
 * brush, font and current position held in state_. Figures are mapped through the world, page and
 * device_to_picture_ transforms first, then painted with the painter's own transform reset by
 * Apply. Drawing objects sit in numbered slots and are copied into the state when selected. After
 * BeginPath, lines and shapes gather in path_, already mapped, until a fill, stroke or abort call
 * ends it; pixels, text and bitmaps are still painted at once.
 */
#include "platform/metafile_canvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace platform::metafile {

namespace {

// Once this many states are held, Save drops further ones, and a relative Restore then counts from
// the last state kept.
constexpr int kMaxSavedStates = 4096;
constexpr uint32_t kMaxObjects = 65536;
// TextOut also limits the size to twice the picture's longer side, whichever is smaller.
constexpr double kMaxFontPx = 2000;

// Millimetres per logical unit of the fixed-scale mapping modes, MM_LOMETRIC to MM_TWIPS.
double MmPerUnit(int mode) {
  switch (mode) {
    case 2:
      return 0.1;
    case 3:
      return 0.01;
    case 4:
      return 0.254;
    case 5:
      return 0.0254;
    case 6:
      // A twip is 1/1440 inch, about 0.0176 mm.
      return 25.4 / 1440;
    default:
      // PageTransform asks only for modes 2 to 6, so this zero never becomes a scale there.
      return 0;
  }
}

// Scaling and mirroring count as aligned. A quarter turn does not, since it moves the scale into
// m12 and m21, so boxes then take the general polygon or path route.
bool AxisAligned(const QTransform& t) { return t.m12() == 0 && t.m21() == 0; }

// The angle, in degrees counter-clockwise on screen, of the radial through `p` on the ellipse
// inscribed in `box`: the angle QPainterPath::arcTo takes.
double RadialAngle(const QRectF& box, QPointF p) {
  // Dividing by the radii turns the ellipse into a circle, and y is negated because it grows
  // downwards on the picture. In a 200 by 100 box at the origin, the point (150, 0) gives atan2(1,
  // 0.5), about 63.4 degrees, not the 45 seen on screen. The tiny minimum radius avoids dividing
  // by zero for a flat box.
  const QPointF c = box.center();
  const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
  return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / M_PI;
}

}  // namespace

namespace {

// 2^24 is far inside the range of int, so rounded coordinates and the widths between them cannot
// overflow.
constexpr double kFarPx = 1 << 24;

// NaN has to be caught before the clamp, which would pass it through to the rounding. Infinities
// also become 0, not the limit.
double Near(double v) { return std::isfinite(v) ? std::clamp(v, -kFarPx, kFarPx) : 0.0; }

}  // namespace

// The edges are limited one by one, so a box reaching far off the picture keeps its near edge:
// left 10 and right 1e12 become 10 and 16777216.
QRect WholePixels(const QRectF& r) {
  return QRectF(QPointF(Near(r.left()), Near(r.top())), QPointF(Near(r.right()), Near(r.bottom())))
      .toRect();
}

QPolygon WholePixels(const QPolygonF& p) {
  QPolygon whole;
  whole.reserve(p.size());
  for (const QPointF& point : p) {
    whole.append(QPoint(static_cast<int>(std::lround(Near(point.x()))),
                        static_cast<int>(std::lround(Near(point.y())))));
  }
  return whole;
}

// The painter is held by reference and must outlive the canvas.
Canvas::Canvas(QPainter& painter, QSizeF device_px_per_mm, const QTransform& device_to_picture)
    : painter_(painter), px_per_mm_(device_px_per_mm), device_to_picture_(device_to_picture) {
  // The hints are set once here, and Apply does not set them again; smoothing would blur the
  // whole-pixel edges that DrawBox works out.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

// ---- Mapping ----

void Canvas::SetMapMode(int mode) {
  if (mode >= 1 && mode <= 8) state_.map_mode = mode;
}

// A zero on either axis rejects both values, because PageTransform divides by the window extent.
void Canvas::SetWindowExt(QSizeF ext) {
  if (ext.width() != 0 && ext.height() != 0) state_.window_ext = ext;
}

void Canvas::SetViewportExt(QSizeF ext) {
  if (ext.width() != 0 && ext.height() != 0) state_.viewport_ext = ext;
}

// The product goes through SetWindowExt, so a zero numerator is also refused. A width of 1000
// scaled by 3/4 becomes 750.
void Canvas::ScaleWindowExt(double x_num, double x_denom, double y_num, double y_denom) {
  if (x_denom == 0 || y_denom == 0) return;
  SetWindowExt(QSizeF(state_.window_ext.width() * x_num / x_denom,
                      state_.window_ext.height() * y_num / y_denom));
}

void Canvas::ScaleViewportExt(double x_num, double x_denom, double y_num, double y_denom) {
  if (x_denom == 0 || y_denom == 0) return;
  SetViewportExt(QSizeF(state_.viewport_ext.width() * x_num / x_denom,
                        state_.viewport_ext.height() * y_num / y_denom));
}

void Canvas::ModifyWorldTransform(const QTransform& t, int mode) {
  switch (mode) {
    case 1:
      state_.world.reset();
      break;  // MWT_IDENTITY
    case 2:
      // Qt applies the left factor of a product first, so here t acts before the existing world
      // transform, and in mode 3 after it.
      state_.world = t * state_.world;
      break;  // MWT_LEFTMULTIPLY
    case 3:
      state_.world = state_.world * t;
      break;  // MWT_RIGHTMULTIPLY
    case 4:
      state_.world = t;
      break;  // MWT_SET
    default:
      break;
  }
}

// Builds the step from logical to device units. Mode 1 keeps a scale of 1 and uses just the
// origins. In mode 8 a 1000 by 1000 window on a 200 by 100 viewport gives scales 0.2 and 0.1; mode
// 7 reduces both to 0.1.
QTransform Canvas::PageTransform() const {
  double sx = 1, sy = 1;
  const int mode = state_.map_mode;
  if (mode >= 2 && mode <= 6) {
    sx = MmPerUnit(mode) * px_per_mm_.width();
    sy = -MmPerUnit(mode) * px_per_mm_.height();  // these modes count y upwards
  } else if (mode == 7 || mode == 8) {
    sx = state_.viewport_ext.width() / state_.window_ext.width();
    sy = state_.viewport_ext.height() / state_.window_ext.height();
    if (mode == 7) {  // isotropic: one unit is as long both ways, the smaller of the two
      const double m = std::min(std::abs(sx), std::abs(sy));
      // The sign is put back on each axis, so an extent that flips the picture still does after
      // the sizes are made equal.
      sx = std::copysign(m, sx);
      sy = std::copysign(m, sy);
    }
  }
  // The offset puts the window origin on the viewport origin. With window origin 100, scale 0.2
  // and viewport origin 10, x = 100 maps to 20 + 10 - 20 = 10.
  return QTransform(sx, 0, 0, sy, state_.viewport_org.x() - state_.window_org.x() * sx,
                    state_.viewport_org.y() - state_.window_org.y() * sy);
}

// Worked out afresh on each call, so a change of mapping affects later figures but not those
// already gathered in path_.
QTransform Canvas::LogicalToPicture() const {
  return state_.world * PageTransform() * device_to_picture_;
}

// The picture length of one horizontal logical unit. Pen widths and text advances use it; TextOut
// works out the vertical scale for letter heights itself.
double Canvas::DeviceScale() const {
  const QTransform t = LogicalToPicture();
  return std::hypot(t.m11(), t.m12());
}

// ---- State ----

void Canvas::Save() {
  // The objects and the path being built are not part of state_, so a Restore leaves them alone.
  if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
}

void Canvas::Restore(int which) {
  const long long n = static_cast<long long>(saved_.size());
  // Negative numbers count back from the newest state, positive ones from the oldest, starting at
  // 1. With three saved, -1 gives index 2 and 1 gives index 0, while 0 gives -1 and is ignored.
  // The wider type keeps the subtraction from overflowing.
  const long long index = which < 0 ? n + which : static_cast<long long>(which) - 1;
  if (index < 0 || index >= n) return;
  state_ = saved_[static_cast<size_t>(index)];
  // The restored state and those saved after it are discarded, so the same number cannot bring it
  // back twice.
  saved_.resize(static_cast<size_t>(index));
}

// A logical rectangle as a region of the picture. Under a turning transform it is a polygon,
// cut to the picture first: Qt's polygon regions are built scan line by scan line.
QRegion Canvas::DeviceRegion(QRectF logical) const {
  const QTransform t = LogicalToPicture();
  if (AxisAligned(t)) return QRegion(WholePixels(t.mapRect(logical.normalized())));
  // The cut lies one pixel outside the picture on each side.
  const QRectF picture(-1, -1, painter_.device()->width() + 2, painter_.device()->height() + 2);
  return QRegion(WholePixels(t.map(QPolygonF(logical.normalized())).intersected(picture)));
}

void Canvas::IntersectClip(QRectF logical) {
  const QRegion r = DeviceRegion(logical);
  // An unset clip means no limit, so the first intersection is simply the new region.
  state_.clip = state_.clip ? state_.clip->intersected(r) : r;
}

void Canvas::ExcludeClip(QRectF logical) {
  const QRegion r = DeviceRegion(logical);
  // With no clip set there is nothing to subtract from, so the whole picture stands in for it.
  const QRegion all(0, 0, painter_.device()->width(), painter_.device()->height());
  state_.clip = (state_.clip ? *state_.clip : all).subtracted(r);
}

void Canvas::CombineClip(const QRegion& device, int mode) {
  // The region comes in device units, so the world and page transforms must not be applied to it.
  const QRegion r = device_to_picture_.map(device);
  const QRegion all(0, 0, painter_.device()->width(), painter_.device()->height());
  const QRegion current = state_.clip ? *state_.clip : all;
  switch (mode) {
    case 1:
      state_.clip = current.intersected(r);
      break;
    case 2:
      state_.clip = current.united(r);
      break;
    case 3:
      state_.clip = current.xored(r);
      break;
    case 4:
      state_.clip = current.subtracted(r);
      break;
    case 5:
      state_.clip = r;
      break;
    default:
      break;
  }
}

// ---- Objects ----

void Canvas::CreateInFreeSlot(Object object) {
  // The lowest empty slot is reused, so object numbers depend on the order of creations and
  // deletions. With slots 0 to 2 filled and 1 deleted, the next object becomes 1 and the one after
  // it 3. When the table is full the object is dropped.
  auto free = std::find_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o; });
  if (free != objects_.end()) {
    *free = std::move(object);
  } else if (objects_.size() < kMaxObjects) {
    objects_.push_back(std::move(object));
  }
}

bool Canvas::CreateAt(uint32_t index, Object object) {
  if (index >= kMaxObjects) return false;
  // Slots skipped over stay empty, and Select refuses them until they are filled. The limit
  // checked above keeps index + 1 from wrapping.
  if (index >= objects_.size()) objects_.resize(index + 1);
  objects_[index] = std::move(object);
  return true;
}

bool Canvas::Select(uint32_t index) {
  if (index >= objects_.size() || !objects_[index]) return false;
  // The object is copied into the state, so deleting or replacing its slot later does not change
  // the pen, brush or font in use.
  const Object& o = *objects_[index];
  if (const auto* pen = std::get_if<Pen>(&o)) state_.pen = *pen;
  if (const auto* brush = std::get_if<Brush>(&o)) state_.brush = *brush;
  if (const auto* font = std::get_if<Font>(&o)) state_.font = *font;
  return true;
}

void Canvas::SelectStock(uint32_t stock_id) {
  // The top bit only marks a stock object: 0x80000007 becomes 7, the black pen.
  const uint32_t id = stock_id & 0x7FFFFFFFu;
  if (id <= 4) {  // white, light grey, grey, dark grey, black brushes
    static constexpr int kGrey[] = {255, 192, 128, 64, 0};
    state_.brush = Brush{Brush::Kind::kSolid, QColor(kGrey[id], kGrey[id], kGrey[id]), 0, {}};
  } else if (id == 5) {
    state_.brush = Brush{Brush::Kind::kNull, Qt::white, 0, {}};
  } else if (id == 6 || id == 7) {
    state_.pen = Pen{0, 0, id == 6 ? Qt::white : Qt::black};
  } else if (id == 8) {
    state_.pen = Pen{5, 0, Qt::black};
  } else if (id >= 10 && id <= 17 && id != 15) {
    // The stock fonts all map to the default Font; 15 is left out because it is the stock palette.
    state_.font = Font{};
  }
}

void Canvas::Delete(uint32_t index) {
  // The slot is emptied but not removed, so the other objects keep their numbers.
  if (index < objects_.size()) objects_[index].reset();
}

// ---- Painting ----

void Canvas::Apply() {
  // TextOut and Blit leave a transform behind. It must be cleared before the clip is set, because
  // the clip region is in picture pixels and Qt would read it through the current transform.
  painter_.resetTransform();
  if (state_.clip) {
    painter_.setClipRegion(*state_.clip);
  } else {
    painter_.setClipping(false);
  }
  // Hatches and the gaps of styled lines take the background colour when it is opaque.
  painter_.setBackgroundMode(state_.bk_opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setBackground(state_.bk_colour);
}

QPen Canvas::DevicePen() const {
  const int style = state_.pen.style & 0xF;
  if (style == 5) return Qt::NoPen;  // PS_NULL
  // Width 10 at scale 0.05 is 0.5 pixels and becomes 0, which Qt draws one pixel wide at any
  // scale; at scale 0.2 it is a 2 pixel pen.
  const double width = state_.pen.width * DeviceScale();
  QPen pen(state_.pen.colour, width <= 1.0 ? 0.0 : width);
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                             Qt::SolidLine,   Qt::SolidLine,      Qt::DotLine};
  pen.setStyle(style <= 8 ? kStyles[style] : Qt::SolidLine);
  if (width > 1.0) {
    // The style word packs the line style in its low four bits, the cap in the next group and the
    // join above that. Zero in either group means round.
    const int cap = state_.pen.style & 0xF00, join = state_.pen.style & 0xF000;
    pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(join == 0x1000   ? Qt::BevelJoin
                     : join == 0x2000 ? Qt::MiterJoin
                                      : Qt::RoundJoin);
  } else {
    pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

QBrush Canvas::DeviceBrush() const {
  const Brush& b = state_.brush;
  switch (b.kind) {
    case Brush::Kind::kNull:
      return Qt::NoBrush;
    case Brush::Kind::kHatched: {
      static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                    Qt::FDiagPattern, Qt::BDiagPattern,
                                                    Qt::CrossPattern, Qt::DiagCrossPattern};
      // A hatch number outside 0 to 5 falls back to a solid fill, which also keeps the table
      // lookup in range.
      return b.hatch >= 0 && b.hatch <= 5 ? QBrush(b.colour, kHatches[b.hatch]) : QBrush(b.colour);
    }
    case Brush::Kind::kPattern:
      return b.pattern.isNull() ? QBrush(b.colour) : QBrush(b.pattern);
    case Brush::Kind::kSolid:
      break;
  }
  return QBrush(b.colour);
}

void Canvas::FillDevice(const QPainterPath& device) {
  const QBrush brush = DeviceBrush();
  if (brush.style() == Qt::NoBrush) return;
  QPainterPath path = device;
  // The fill rule is read when painting, so a gathered path follows the rule in force when it is
  // filled, not when it was built.
  path.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
  Apply();
  painter_.fillPath(path, brush);
}

// Device coordinates name pixels; a pixel's centre is half a unit further on.
void Canvas::StrokeDevice(const QPainterPath& device) {
  // Callers pass the path unshifted, since the half pixel is added here. FillDevice adds none, so
  // its callers shift the path themselves where needed.
  const QPen pen = DevicePen();
  if (pen.style() == Qt::NoPen) return;
  Apply();
  painter_.strokePath(device.translated(0.5, 0.5), pen);
}

void Canvas::Draw(const QPainterPath& logical, bool fill, bool stroke) {
  const QPainterPath device = LogicalToPicture().map(logical);
  if (path_open_) {
    // The fill and stroke flags do not matter here; the call that ends the path decides how it is
    // painted.
    path_.addPath(device);
    return;
  }
  // Filled on the same pixel centres the outline runs through, so that no gap opens between
  // the two along a slanted edge.
  if (fill) FillDevice(device.translated(0.5, 0.5));
  if (stroke) StrokeDevice(device);
}

// Rectangles, rounded rectangles and ellipses fill up to, not including, their right and
// bottom edges, with the outline on the outermost pixels inside.
void Canvas::DrawBox(const QPainterPath& logical_outline, QRectF logical_box, bool is_ellipse,
                     QSizeF corner) {
  const QTransform t = LogicalToPicture();
  if (path_open_ || !AxisAligned(t)) {
    Draw(logical_outline, true, true);
    return;
  }
  // A box from (10, 20) to (110, 70) is 100 by 50. With a pen the fill covers columns 10 to 109,
  // and the 99 wide outline, shifted by half a pixel in StrokeDevice, runs through the centres of
  // columns 10 and 109. Without a pen the fill is 99 by 49 and ends at column 108.
  const QRect box = WholePixels(t.mapRect(logical_box).normalized());
  const bool no_pen = (state_.pen.style & 0xF) == 5;
  const QRectF fill(box.x(), box.y(), box.width() - (no_pen ? 1 : 0),
                    box.height() - (no_pen ? 1 : 0));
  const QRectF outline(box.x(), box.y(), box.width() - 1, box.height() - 1);
  // The corner is the full size of its ellipse, so half the mapped size is the radius: 20 units at
  // scale 0.2 give 2 pixels.
  const QSizeF radius(std::abs(corner.width() * t.m11()) / 2,
                      std::abs(corner.height() * t.m22()) / 2);
  auto shape = [&](const QRectF& r) {
    QPainterPath p;
    if (is_ellipse) {
      p.addEllipse(r);
    } else if (radius.isEmpty()) {
      p.addRect(r);
    } else {
      p.addRoundedRect(r, radius.width(), radius.height());
    }
    return p;
  };
  FillDevice(shape(fill));
  StrokeDevice(shape(outline));
}

// ---- Lines and figures ----

void Canvas::MoveTo(QPointF p) {
  // The position is kept in logical units, so a later change of mapping moves where the next line
  // starts.
  state_.position = p;
  if (path_open_) path_.moveTo(LogicalToPicture().map(p));
}

void Canvas::LineTo(QPointF p) { PolylineTo({p}); }

// Neither uses nor moves the current position, unlike PolylineTo.
void Canvas::Polyline(const std::vector<QPointF>& points) {
  if (points.size() < 2) return;
  QPainterPath path(points[0]);
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  Draw(path, false, true);
}

void Canvas::PolylineTo(const std::vector<QPointF>& points) {
  if (points.empty()) return;
  const QTransform t = LogicalToPicture();
  if (path_open_) {
    // A QPainterPath without elements would start its first line at (0, 0), so the current
    // position has to be put in first.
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

// The polygons share one path so that the fill rule sees them together: under the odd-even rule, a
// ring inside another leaves a hole. Filling them one by one would cover it.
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
  // A curve takes three points besides its start, so four are needed when the first point is the
  // start. Incomplete triples at the end are ignored: of eight points, with points[0] as the
  // start, the last goes unused.
  if (points.size() < first + 3) return;
  const QPointF start = from_current ? state_.position : points[0];
  const QTransform t = LogicalToPicture();
  QPainterPath path(start);
  for (size_t i = first; i + 2 < points.size(); i += 3) {
    path.cubicTo(points[i], points[i + 1], points[i + 2]);
  }
  if (from_current) {
    state_.position = path.currentPosition();
    if (path_open_) {
      if (path_.elementCount() == 0) path_.moveTo(t.map(start));
      // Joining continues the open figure; addPath would start a separate one.
      path_.connectPath(t.map(path));
      return;
    }
  }
  Draw(path, false, true);
}

// Both forms of the box are passed on: DrawBox uses the path under a turning transform or in an
// open path, and the box itself to fit whole pixels.
void Canvas::Rectangle(QRectF box) {
  QPainterPath path;
  path.addRect(box.normalized());
  DrawBox(path, box, false, {});
}

void Canvas::RoundRect(QRectF box, QSizeF corner) {
  QPainterPath path;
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
    // One pixel less each way puts the arc on the same outermost pixels as the outline in DrawBox.
    r = QRectF(whole.x(), whole.y(), whole.width() - 1, whole.height() - 1);
  }
  const double a0 = RadialAngle(r, t.map(start));
  const double a1 = RadialAngle(r, t.map(end));
  // The sweep is brought to the side the direction asks for. From 0 to 90 degrees it is 90
  // counter-clockwise, or 90 - 360 = -270 clockwise. Equal angles give a full turn.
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
  } else {
    path.arcMoveTo(r, a0);
    path.arcTo(r, a0, sweep);
    if (kind == ArcKind::kChord) path.closeSubpath();
  }
  if (path_open_) {
    // Added directly because the arc is already in picture pixels; Draw would map it a second
    // time.
    path_.addPath(path);
    return;
  }
  if (kind != ArcKind::kArc) FillDevice(path.translated(0.5, 0.5));
  StrokeDevice(path);
}

void Canvas::SetPixel(QPointF p, QColor c) {
  const QPointF d = LogicalToPicture().map(p);
  Apply();
  // Rounding down picks the pixel that contains the point, so (10.7, 3.2) paints pixel (10, 3).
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
  // Height 0 means 12 pixels whatever the mapping. Otherwise the sign is dropped here and decides
  // below what the height measures: -40 at scale 0.5 gives 20 pixel characters.
  double em = lf.height == 0 ? 12.0 : std::abs(static_cast<double>(lf.height)) * scale_y;
  // Letters far larger than the picture show nothing but a part of one stroke.
  const QPaintDevice* device = painter_.device();
  em = std::clamp(em, 1.0, std::min(kMaxFontPx, 2.0 * std::max(device->width(), device->height())));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  if (lf.height > 0) {  // a cell height: the character height is what the ascent leaves over
    // The font has to be set at the full height first so that it can be measured. If a 20 pixel
    // font has ascent plus descent of 25, the ratio is 0.8 and the final size 16.
    const QFontMetricsF cell(font);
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
    // Given advances are in logical units and need scaling; characters beyond the end of dx use
    // the font's own widths.
    const double a = i < static_cast<qsizetype>(dx.size()) ? dx[static_cast<size_t>(i)] * scale_x
                                                           : metrics.horizontalAdvance(text.at(i));
    advances.push_back(a);
    total += a;
  }
  // Text without given advances is drawn in one piece, so it is measured in one piece too; the sum
  // of single letters would miss kerning.
  if (dx.empty()) total = metrics.horizontalAdvance(text);

  const bool update_cp = (state_.text_align & 1) != 0;
  const QPointF ref = t.map(update_cp ? state_.position : p);
  double x0 = 0;
  // Centring sets both bits of the mask, so it is tested as a whole. A total of 80 starts at -40
  // when centred and at -80 when right-aligned.
  if ((state_.text_align & 6) == 6) {
    x0 = -total / 2;
  } else if ((state_.text_align & 6) == 2) {
    x0 = -total;
  }
  // Offset from the reference point down to the baseline. With ascent 16 and descent 4 it is 16
  // for top, 0 for baseline and -4 for bottom alignment.
  double baseline = metrics.ascent();
  if ((state_.text_align & 0x18) == 0x18) {
    baseline = 0;
  } else if ((state_.text_align & 0x18) == 8) {
    baseline = -metrics.descent();
  }

  Apply();
  // The rectangle is in picture pixels, so filling and clipping must come before the painter is
  // moved and turned. The next Apply replaces this clip or switches it off.
  if (options & 0x2) painter_.fillRect(t.mapRect(rect.normalized()), state_.bk_colour);
  if (options & 0x4) painter_.setClipRect(t.mapRect(rect.normalized()), Qt::IntersectClip);
  painter_.translate(ref);
  // Escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise: 900 becomes
  // -90 and the text runs upwards.
  painter_.rotate(-(lf.escapement / 10.0));
  if (state_.bk_opaque) {
    painter_.fillRect(QRectF(x0, baseline - metrics.ascent(), total, metrics.height()),
                      state_.bk_colour);
  }
  painter_.setFont(font);
  painter_.setPen(state_.text_colour);
  // The background was filled above over the whole advance; in opaque mode Qt would paint its own
  // behind the letters as well.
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
    // The position moves by the text's length along its direction, then back into logical units.
    // At escapement 900 a length of 80 is an offset of (0, -80) pixels.
    state_.position = t.inverted().map(ref + along.map(QPointF(total, 0)));
  }
}

// ---- Bitmaps ----

bool Canvas::Blit(QRectF dest, QRectF src, const QImage& bitmap, uint32_t rop) {
  // False means nothing was painted, because the operation is not one of these four or a copy has
  // no bitmap. True may also mean that there was nothing to paint.
  constexpr uint32_t kSrcCopy = 0x00CC0020, kPatCopy = 0x00F00021, kBlackness = 0x00000042,
                     kWhiteness = 0x00FF0062;
  QPainterPath area;
  area.addRect(dest.normalized());
  const QPainterPath device = LogicalToPicture().map(area);
  // These operations do not read the source, so they are handled before the bitmap is checked.
  if (rop == kPatCopy || rop == kBlackness || rop == kWhiteness) {
    Apply();
    const QBrush brush = rop == kPatCopy     ? DeviceBrush()
                         : rop == kBlackness ? QBrush(Qt::black)
                                             : QBrush(Qt::white);
    if (brush.style() != Qt::NoBrush) painter_.fillPath(device, brush);
    return true;
  }
  if (rop != kSrcCopy || bitmap.isNull()) return false;
  // Only the part of the source inside the bitmap is drawn, into the matching part of the
  // destination.
  const QRectF wanted = src.normalized();
  const QRectF inside = wanted & QRectF(bitmap.rect());
  if (inside.isEmpty()) return true;
  const QRectF to = dest.normalized();
  const double sx = to.width() / wanted.width(), sy = to.height() / wanted.height();
  // Negative sizes on both sides cancel out; only one of them mirrors the image.
  const bool flip_x = (dest.width() < 0) != (src.width() < 0);
  const bool flip_y = (dest.height() < 0) != (src.height() < 0);
  // When mirrored, the offset is measured from the opposite edge. Take a source from -20 to 80, a
  // bitmap 64 wide and a destination 200 wide at 10, so sx is 2: the part starts at 10 + 20 * 2 =
  // 50, or mirrored at 10 + 16 * 2 = 42.
  const double left = flip_x ? wanted.right() - inside.right() : inside.left() - wanted.left();
  const double top = flip_y ? wanted.bottom() - inside.bottom() : inside.top() - wanted.top();
  const QRectF part(to.left() + left * sx, to.top() + top * sy, inside.width() * sx,
                    inside.height() * sy);
  const QImage source = bitmap.copy(inside.toAlignedRect()).mirrored(flip_x, flip_y);
  Apply();
  // Set after Apply, which resets the transform. The clip is already in place and stays in picture
  // pixels.
  painter_.setTransform(LogicalToPicture());
  painter_.drawImage(part, source);
  return true;
}

// ---- Paths ----

void Canvas::BeginPath() {
  // A path still being built is thrown away.
  path_ = QPainterPath();
  path_open_ = true;
}

void Canvas::AbortPath() {
  path_ = QPainterPath();
  path_open_ = false;
}

void Canvas::CloseFigure() {
  if (path_open_) path_.closeSubpath();
}

void Canvas::FillPath() {
  // The gathered path is already mapped, so it is painted with the present brush but the mapping
  // of the time it was built.
  path_open_ = false;
  FillDevice(path_.translated(0.5, 0.5));
  path_ = QPainterPath();
}

void Canvas::StrokePath() {
  path_open_ = false;
  StrokeDevice(path_);
  path_ = QPainterPath();
}

void Canvas::StrokeAndFillPath() {
  path_open_ = false;
  // The fill comes first so that the outline lies on top of it.
  FillDevice(path_.translated(0.5, 0.5));
  StrokeDevice(path_);
  path_ = QPainterPath();
}

}  // namespace platform::metafile
