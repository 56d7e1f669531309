#pragma once
// The device context that metafile records act on, shared by the WMF and EMF players: mapping
// mode, window and viewport, world transform, the selected pen, brush and font, text and
// background settings, clipping, the current position, a save/restore stack and the object
// table. Drawing calls take logical coordinates and paint aliased, as the desktop's graphics
// device interface does, onto the painter given at construction; what no record covers stays
// see-through. Single-threaded; one canvas plays one metafile.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace pictures::metafile {

struct Pen {
  int style = 0;     // PS_* (style, end cap, join, type bits)
  double width = 0;  // logical units; 0 is one device pixel
  QColor colour = Qt::black;
};

struct Brush {
  enum class Kind { kSolid, kNull, kHatched, kPattern };
  Kind kind = Kind::kSolid;
  QColor colour = Qt::white;
  int hatch = 0;   // HS_* for a hatched brush
  QImage pattern;  // for a pattern brush
  // A monochrome pattern without colours of its own: its zeros take the background colour and
  // its ones the text colour where it is drawn, as the programs that write such brushes have
  // them shown (an all-zero brush for a panel of the background colour).
  bool colours_from_state = false;
};

struct Font {
  int height = 0;      // logical units: negative is the character height, positive the cell height
  int escapement = 0;  // tenths of a degree, counter-clockwise
  int weight = 400;
  bool italic = false, underline = false, strike_out = false;
  uint8_t charset = 0;  // the character set, whose code page 8-bit text is in
  QString face;
};

using Object = std::variant<std::monostate, Pen, Brush, Font>;

// An arc-to draws a line from the current position to the arc's start, then the arc, and moves
// the current position to its end.
enum class ArcKind { kArc, kChord, kPie, kArcTo };

// A rectangle or polygon in whole pixels, its coordinates held within a range far beyond any
// picture, so that absurd coordinates stay numbers.
QRect WholePixels(const QRectF& r);
// Whether the transform keeps rectangles upright (it may scale and mirror them).
bool AxisAligned(const QTransform& t);
QPolygon WholePixels(const QPolygonF& p);

class Canvas {
 public:
  // `device_px_per_mm` gives the fixed-scale mapping modes their size on the reference device;
  // `device_to_picture` maps reference-device pixels onto the picture.
  Canvas(QPainter& painter, QSizeF device_px_per_mm, const QTransform& device_to_picture);

  // Mapping.
  void SetMapMode(int mode);
  void SetWindowOrg(QPointF org) { state_.window_org = org; }
  void SetWindowExt(QSizeF ext);
  void SetViewportOrg(QPointF org) { state_.viewport_org = org; }
  void SetViewportExt(QSizeF ext);
  void OffsetWindowOrg(QPointF by) { state_.window_org += by; }
  void OffsetViewportOrg(QPointF by) { state_.viewport_org += by; }
  void ScaleWindowExt(double x_num, double x_denom, double y_num, double y_denom);
  void ScaleViewportExt(double x_num, double x_denom, double y_num, double y_denom);
  void SetWorldTransform(const QTransform& t) { state_.world = t; }
  void ModifyWorldTransform(const QTransform& t, int mode);
  QSizeF WindowExt() const { return state_.window_ext; }
  uint8_t FontCharset() const { return state_.font.charset; }

  // State.
  void Save();
  void Restore(int which);  // negative: relative to the newest; positive: absolute
  void SetTextColour(QColor c) { state_.text_colour = c; }
  void SetBkColour(QColor c) { state_.bk_colour = c; }
  void SetBkOpaque(bool opaque) { state_.bk_opaque = opaque; }
  void SetTextAlign(int align) { state_.text_align = align; }
  void SetWinding(bool winding) { state_.winding = winding; }
  void SetArcClockwise(bool clockwise) { state_.arc_clockwise = clockwise; }
  // How far a mitred join may reach, as a multiple of the line's width.
  void SetMiterLimit(double limit) { state_.miter_limit = limit; }
  // Stretched bitmaps are averaged (HALFTONE) instead of having pixels dropped or repeated.
  void SetStretchHalftone(bool halftone) { state_.halftone = halftone; }
  void IntersectClip(QRectF logical);
  void ExcludeClip(QRectF logical);
  void ResetClip() { state_.clip.reset(); }
  // Combines a region in reference-device pixels with the clip: RGN_AND, OR, XOR, DIFF, COPY.
  void CombineClip(const QRegion& device, int mode);
  // The clip combined with the path's inside (RGN_AND, OR, XOR, DIFF, COPY); the path is used up.
  void SelectClipPath(int mode);
  // Moves the clip by a logical offset.
  void OffsetClip(QPointF logical);

  // Regions in reference-device pixels: filled with the brush of a slot, or the selected brush
  // when none is named; framed with a slot's brush `stroke` logical units wide; inverted.
  void FillRegion(const QRegion& device, std::optional<uint32_t> brush_slot);
  void FrameRegion(const QRegion& device, uint32_t brush_slot, QSizeF stroke);
  void InvertRegion(const QRegion& device);
  // Gradients between colours at logical points: across a rectangle from its left to its right
  // (or top to bottom) side, or over a triangle.
  void GradientRect(QRectF box, QColor from, QColor to, bool vertical);
  void GradientTriangle(const QPointF (&corner)[3], const QColor (&colour)[3]);

  // Objects: the WMF table fills the lowest free slot, the EMF one names its slot.
  void CreateInFreeSlot(Object object);
  bool CreateAt(uint32_t index, Object object);
  bool Select(uint32_t index);
  void SelectStock(uint32_t stock_id);
  void Delete(uint32_t index);

  // Drawing, in logical coordinates.
  void MoveTo(QPointF p);
  void LineTo(QPointF p);
  void Polyline(const std::vector<QPointF>& points);
  void PolylineTo(const std::vector<QPointF>& points);
  void Polygon(const std::vector<QPointF>& points);
  void PolyPolygon(const std::vector<std::vector<QPointF>>& polygons);
  void PolyPolyline(const std::vector<std::vector<QPointF>>& lines);
  void PolyBezier(const std::vector<QPointF>& points, bool from_current);
  void Rectangle(QRectF box);
  void RoundRect(QRectF box, QSizeF corner);
  void Ellipse(QRectF box);
  void Arc(QRectF box, QPointF start, QPointF end, ArcKind kind);
  void SetPixel(QPointF p, QColor c);
  // Text: the reference point (ignored with TA_UPDATECP), the characters, optional advances in
  // logical units, ETO_* options and their rectangle.
  void TextOut(QPointF p, const QString& text, const std::vector<double>& dx, uint32_t options,
               QRectF rect);
  // A bitmap into a logical rectangle with a raster operation; the source rectangle is in the
  // bitmap's pixels. A null bitmap is a pattern or picture-only operation. False for an
  // operation outside the supported set (the record is then skipped). A copy is drawn at
  // `opacity` (0 to 1), over what is there by the bitmap's own alpha.
  bool Blit(QRectF dest, QRectF src, const QImage& bitmap, uint32_t rop, double opacity = 1.0);

  // Paths (EMF): between BeginPath and EndPath the drawing calls add to the path instead.
  void BeginPath();
  void EndPath() { path_open_ = false; }
  void AbortPath();
  void CloseFigure();
  void FillPath();
  void StrokePath();
  void StrokeAndFillPath();

 private:
  struct State {
    int map_mode = 1;  // MM_TEXT
    QPointF window_org{0, 0}, viewport_org{0, 0};
    QSizeF window_ext{1, 1}, viewport_ext{1, 1};
    QTransform world;
    Pen pen;
    Brush brush;
    Font font;
    QColor text_colour = Qt::black, bk_colour = Qt::white;
    bool bk_opaque = true, winding = false, arc_clockwise = false, halftone = false;
    double miter_limit = 10;
    int text_align = 0;
    QPointF position;
    std::optional<QRegion> clip;  // device pixels of the picture
  };

  QTransform PageTransform() const;
  QTransform LogicalToPicture() const;
  double DeviceScale() const;  // picture pixels per logical unit, for pen widths
  QRegion DeviceRegion(QRectF logical) const;
  QRegion PictureRegion(const QPainterPath& picture, Qt::FillRule rule) const;
  void SetClip(const QRegion& picture, int mode);
  void Apply();  // clip and rendering settings before painting
  // Paints a logical path: filled when `fill`, stroked when `stroke`; inside an open path
  // it is added to the path instead.
  void Draw(const QPainterPath& logical, bool fill, bool stroke);
  void DrawBox(const QPainterPath& logical_outline, QRectF logical_box, bool is_ellipse,
               QSizeF corner);
  void FillDevice(const QPainterPath& device);
  void StrokeDevice(const QPainterPath& device);
  QImage NewLayer() const;  // see-through, of the picture's size
  void CombineLayer(const QImage& layer, int how);
  QPen DevicePen() const;
  QBrush DeviceBrush() const;

  QPainter& painter_;
  QSizeF px_per_mm_;
  QTransform device_to_picture_;
  State state_;
  std::vector<State> saved_;
  std::vector<std::optional<Object>> objects_;  // empty: a free slot
  QPainterPath path_;                           // in picture pixels
  bool path_open_ = false;
};

}  // namespace pictures::metafile
