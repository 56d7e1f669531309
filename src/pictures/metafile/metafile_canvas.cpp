/*
 * Keeps the drawing state of a metafile and paints its shapes in picture pixels. Logical
 * coordinates are mapped here, through the world, page and picture transforms, and the painter
 * itself runs without a transform; Apply hands it the clip and background before each fill or
 * stroke. While a path is open, shapes are collected in `path_`, already mapped, until a fill,
 * stroke or clip uses them up. Save and Restore copy the mapping, clip and selected objects as one
 * value, but the object table and the open path lie outside it.
 */
#include "pictures/metafile/metafile_canvas.h"

#include <algorithm>
#include <cmath>

namespace pictures::metafile {

namespace {

constexpr int kMaxSavedStates = 4096;
constexpr uint32_t kMaxObjects = 65536;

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
      // A twip is 1/1440 of an inch, and an inch is 25.4 mm.
      return 25.4 / 1440;
    default:
      return 0;
  }
}

// Far beyond a usable picture, yet small enough that rounding to int and adding offsets cannot
// overflow.
constexpr double kFarPx = 1 << 24;

// Infinity and NaN both become 0, not the limit, because clamp gives no usable answer for NaN.
double Near(double v) { return std::isfinite(v) ? std::clamp(v, -kFarPx, kFarPx) : 0.0; }

}  // namespace

// The test is exact. A quarter turn counts as not aligned, although it keeps edges straight, and
// takes the general polygon route.
bool AxisAligned(const QTransform& t) { return t.m12() == 0 && t.m21() == 0; }

QRect WholePixels(const QRectF& r) {
  // Each edge is limited by itself, so a rectangle that reaches far out on one side keeps its
  // other edge: from -1e9 to 50 becomes -16777216 to 50.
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

Canvas::Canvas(QPainter& painter, QSizeF device_px_per_mm, const QTransform& device_to_picture)
    : painter_(painter), px_per_mm_(device_px_per_mm), device_to_picture_(device_to_picture) {
  // Shapes are placed on whole pixels below, and smoothing would blur edges that are meant to meet
  // exactly.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

// ---- Mapping ----

void Canvas::SetMapMode(int mode) {
  if (mode >= 1 && mode <= 8) state_.map_mode = mode;
}

void Canvas::SetWindowExt(QSizeF ext) {
  // A zero extent is ignored and the old one stays, because PageTransform divides by it.
  // ScaleWindowExt comes through here too, so scaling by zero changes nothing.
  if (ext.width() != 0 && ext.height() != 0) state_.window_ext = ext;
}

void Canvas::SetViewportExt(QSizeF ext) {
  if (ext.width() != 0 && ext.height() != 0) state_.viewport_ext = ext;
}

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
      // Qt applies the left factor first: here `t` acts on the logical point before the world
      // transform so far, and in the next case after it.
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
      // Only the sizes are made equal; copysign keeps each axis's direction. Scales of 0.5 and
      // -0.25 become 0.25 and -0.25.
      const double m = std::min(std::abs(sx), std::abs(sy));
      sx = std::copysign(m, sx);
      sy = std::copysign(m, sy);
    }
  }
  // The shift makes the window origin land on the viewport origin. With window origin 100, scale
  // 0.5 and viewport origin 10 it is 10 - 50 = -40, and 100 maps to 50 - 40 = 10.
  return QTransform(sx, 0, 0, sy, state_.viewport_org.x() - state_.window_org.x() * sx,
                    state_.viewport_org.y() - state_.window_org.y() * sy);
}

QTransform Canvas::LogicalToPicture() const {
  return state_.world * PageTransform() * device_to_picture_;
}

double Canvas::DeviceScale() const {
  const QTransform t = LogicalToPicture();
  // The length in the picture of one logical unit along x, which also holds under rotation. Pen
  // widths are scaled by it in both directions.
  return std::hypot(t.m11(), t.m12());
}

// ---- State ----

void Canvas::Save() {
  // At the limit the save is ignored, so that a long run of saves cannot use up memory.
  if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
}

void Canvas::Restore(int which) {
  const long long n = static_cast<long long>(saved_.size());
  // Negative numbers count back from the latest save, positive ones forward from the first. With
  // three saved, -1 gives index 2 and 1 gives index 0; 0 gives -1 and is ignored. The wide type
  // keeps the sum from overflowing.
  const long long index = which < 0 ? n + which : static_cast<long long>(which) - 1;
  if (index < 0 || index >= n) return;
  state_ = saved_[static_cast<size_t>(index)];
  // The restored state and all saved after it are dropped, so it has to be copied out first.
  saved_.resize(static_cast<size_t>(index));
}

// A logical rectangle as a region of the picture. Under a turning transform it is a polygon:
// it is filled into a mask of the picture and read back row by row, as Qt's own polygon
// regions lose memory on coordinates far outside the picture.
QRegion Canvas::DeviceRegion(QRectF logical) const {
  const QTransform t = LogicalToPicture();
  if (AxisAligned(t)) return QRegion(WholePixels(t.mapRect(logical.normalized())));
  QPainterPath outline;
  outline.addPolygon(t.map(QPolygonF(logical.normalized())));
  return PictureRegion(outline, Qt::OddEvenFill);
}

QRegion Canvas::PictureRegion(const QPainterPath& picture_path, Qt::FillRule rule) const {
  const QSize size(painter_.device()->width(), painter_.device()->height());
  // One pixel larger than the picture on each side, so the cut edges fall outside the mask.
  // Cutting the path to it first keeps far-off coordinates away from the fill.
  const QRectF picture(QPointF(-1, -1), QSizeF(size) + QSizeF(2, 2));
  QImage mask(size, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  QPainter fill(&mask);
  fill.setPen(Qt::NoPen);
  fill.setBrush(Qt::black);
  QPainterPath inside;
  inside.addRect(picture);
  QPainterPath path = picture_path;
  path.setFillRule(rule);
  fill.drawPath(path.intersected(inside));
  fill.end();
  std::vector<QRect> rows;
  for (int y = 0; y < mask.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < mask.width();) {
      if (qAlpha(line[x]) == 0) {
        ++x;
        continue;
      }
      // Each run of covered pixels in a row becomes one rectangle a pixel high.
      const int start = x;
      while (x < mask.width() && qAlpha(line[x]) != 0) ++x;
      rows.emplace_back(start, y, x - start, 1);
    }
  }
  QRegion region;
  // setRects needs rectangles sorted by row and then by column that neither overlap nor touch
  // sideways. The scan gives this: two runs in a row always have an empty pixel between them.
  region.setRects(rows.data(), static_cast<int>(rows.size()));
  return region;
}

void Canvas::IntersectClip(QRectF logical) {
  const QRegion r = DeviceRegion(logical);
  // No clip means nothing is cut off, so the first rectangle becomes the clip as it is.
  state_.clip = state_.clip ? state_.clip->intersected(r) : r;
}

void Canvas::ExcludeClip(QRectF logical) {
  const QRegion r = DeviceRegion(logical);
  const QRegion all(0, 0, painter_.device()->width(), painter_.device()->height());
  state_.clip = (state_.clip ? *state_.clip : all).subtracted(r);
}

void Canvas::CombineClip(const QRegion& device, int mode) {
  // The region is already in device coordinates, so only the last of the three transforms applies
  // to it.
  SetClip(device_to_picture_.map(device), mode);
}

void Canvas::SetClip(const QRegion& r, int mode) {
  const QRegion all(0, 0, painter_.device()->width(), painter_.device()->height());
  // Without a clip the whole picture stands in for it, since the combinations below need a real
  // region. Modes 1 to 5 are and, or, xor, difference and copy; any other leaves the clip alone.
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

void Canvas::SelectClipPath(int mode) {
  // The path ends here and is emptied below whatever the mode, so it serves for one clip only.
  path_open_ = false;
  SetClip(
      PictureRegion(path_.translated(0.5, 0.5), state_.winding ? Qt::WindingFill : Qt::OddEvenFill),
      mode);
  path_ = QPainterPath();
}

void Canvas::OffsetClip(QPointF logical) {
  if (!state_.clip) return;
  const QTransform t = LogicalToPicture();
  // Subtracting the mapped origin removes the transform's shift and leaves the distance alone.
  const QPointF by = t.map(logical) - t.map(QPointF(0, 0));
  state_.clip->translate(static_cast<int>(std::lround(Near(by.x()))),
                         static_cast<int>(std::lround(Near(by.y()))));
}

// ---- Objects ----

void Canvas::CreateInFreeSlot(Object object) {
  // The lowest empty slot is taken, so a deleted object's number is used again before the table
  // grows. With the table full the object is dropped.
  auto free = std::find_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o; });
  if (free != objects_.end()) {
    *free = std::move(object);
  } else if (objects_.size() < kMaxObjects) {
    objects_.push_back(std::move(object));
  }
}

bool Canvas::CreateAt(uint32_t index, Object object) {
  // The limit keeps a damaged index from growing the table without bound. Slots skipped on the way
  // up to a valid index stay empty.
  if (index >= kMaxObjects) return false;
  if (index >= objects_.size()) objects_.resize(index + 1);
  objects_[index] = std::move(object);
  return true;
}

bool Canvas::Select(uint32_t index) {
  if (index >= objects_.size() || !objects_[index]) return false;
  const Object& o = *objects_[index];
  // The object is copied into the state, so deleting or replacing its slot later does not affect
  // what is drawn with it. An object of none of these kinds changes nothing, and the call still
  // succeeds.
  if (const auto* pen = std::get_if<Pen>(&o)) state_.pen = *pen;
  if (const auto* brush = std::get_if<Brush>(&o)) state_.brush = *brush;
  if (const auto* font = std::get_if<Font>(&o)) state_.font = *font;
  return true;
}

void Canvas::SelectStock(uint32_t stock_id) {
  // Stock objects are marked by the top bit, which is removed here: 0x80000005 becomes 5, the null
  // brush.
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
    state_.font = Font{};
  }
}

void Canvas::Delete(uint32_t index) {
  // The slot is emptied but not removed, as the other objects are known by their index.
  if (index < objects_.size()) objects_[index].reset();
}

// ---- Painting ----

void Canvas::Apply() {
  // Comes before the clip is set: the painter reads a clip region in its current coordinates, and
  // these regions are in picture pixels.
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
  // A pen is no wider than the far limit of coordinates: one infinitely wide (a mapping grown
  // past every number) keeps the dash stroker busy for ever. No width at all (none times
  // infinitely many) is the thinnest pen.
  const double scaled = state_.pen.width * DeviceScale();
  const double width = std::isnan(scaled) ? 0.0 : std::min(scaled, kFarPx);
  // Width 0 is Qt's one-pixel line at any scale. A pen of 3 units at a scale of 0.25 comes to 0.75
  // and is drawn that way instead of vanishing.
  QPen pen(state_.pen.colour, width <= 1.0 ? 0.0 : width);
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                             Qt::SolidLine,   Qt::SolidLine,      Qt::DotLine};
  // Style 6, the inside frame, and 7, the user's own dashes, are drawn solid, as is any number
  // past the table.
  pen.setStyle(style <= 8 ? kStyles[style] : Qt::SolidLine);
  if (width > 1.0) {
    const int cap = state_.pen.style & 0xF00, join = state_.pen.style & 0xF000;
    pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(join == 0x1000   ? Qt::BevelJoin
                     : join == 0x2000 ? Qt::MiterJoin
                                      : Qt::RoundJoin);
    // The toolkit counts the reach from the join in half widths.
    pen.setMiterLimit(std::clamp(state_.miter_limit, 1.0, 100.0) / 2);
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
      // A hatch number outside the six known ones paints solid in the brush's colour.
      return b.hatch >= 0 && b.hatch <= 5 ? QBrush(b.colour, kHatches[b.hatch]) : QBrush(b.colour);
    }
    case Brush::Kind::kPattern: {
      if (b.pattern.isNull()) return QBrush(b.colour);
      if (b.pattern.depth() > 8) return QBrush(b.pattern);
      // The toolkit paints a one-bit pattern in the brush's colour: it is given its colours.
      QImage pattern = b.pattern.convertToFormat(QImage::Format_Indexed8);
      // The first colour of the table is the background and the second the text colour, read at
      // each fill, so a brush selected once follows later colour changes.
      if (b.colours_from_state && pattern.colorCount() >= 2) {
        pattern.setColor(0, state_.bk_colour.rgb());
        pattern.setColor(1, state_.text_colour.rgb());
      }
      return QBrush(pattern.convertToFormat(QImage::Format_ARGB32));
    }
    case Brush::Kind::kSolid:
      break;
  }
  return QBrush(b.colour);
}

void Canvas::FillDevice(const QPainterPath& device) {
  const QBrush brush = DeviceBrush();
  if (brush.style() == Qt::NoBrush) return;
  QPainterPath path = device;
  path.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
  Apply();
  painter_.fillPath(path, brush);
}

// Device coordinates name pixels; a pixel's centre is half a unit further on.
void Canvas::StrokeDevice(const QPainterPath& device) {
  const QPen pen = DevicePen();
  if (pen.style() == Qt::NoPen) return;
  Apply();
  painter_.strokePath(device.translated(0.5, 0.5), pen);
}

void Canvas::Draw(const QPainterPath& logical, bool fill, bool stroke) {
  // Mapped before it joins the path, so a mapping changed while the path is open does not move
  // what is already in it.
  const QPainterPath device = LogicalToPicture().map(logical);
  if (path_open_) {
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
  const QRect box = WholePixels(t.mapRect(logical_box).normalized());
  const bool no_pen = (state_.pen.style & 0xF) == 5;
  // A logical box from 10 to 20 fills pixels 10 to 19. The outline is one narrower and
  // StrokeDevice shifts it by half a pixel, so it runs through the centres of pixels 10 and 19.
  // Without a pen the fill stops one pixel earlier, at 18.
  const QRectF fill(box.x(), box.y(), box.width() - (no_pen ? 1 : 0),
                    box.height() - (no_pen ? 1 : 0));
  const QRectF outline(box.x(), box.y(), box.width() - 1, box.height() - 1);
  // `corner` holds the full width and height of the corner ellipse, hence the halves; abs allows
  // for mirrored axes. If either comes to zero the corners are square.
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

// ---- Paths ----

void Canvas::BeginPath() {
  path_ = QPainterPath();
  path_open_ = true;
}

void Canvas::AbortPath() {
  path_ = QPainterPath();
  path_open_ = false;
}

void Canvas::CloseFigure() {
  // Only an open path can be closed; outside one the call does nothing.
  if (path_open_) path_.closeSubpath();
}

void Canvas::FillPath() {
  path_open_ = false;
  // FillDevice does not shift to pixel centres itself, so it is done here; StrokeDevice does, and
  // gets the path unshifted.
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
  // The fill comes first so that the outline lies on top of its edge.
  FillDevice(path_.translated(0.5, 0.5));
  StrokeDevice(path_);
  path_ = QPainterPath();
}

}  // namespace pictures::metafile
