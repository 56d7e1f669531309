/*
 * Turns a form's dirty client rectangles into device pixels in two steps. Configure sizes the
 * buffers and works out, per axis, which painted pixels a device pixel covers; Paint then draws at
 * a whole-number scale and, when the real scale differs, averages the result down into canvas_.
 * Configure must come first, since Paint returns nothing while canvas_ is null. Both buffers
 * persist between calls, so a partial repaint relies on what earlier ones left around it.
 */
#include "qt/scaled_canvas.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "qt/form_painter.h"

namespace qt {

namespace {

constexpr double kEpsilon = 1e-9;

// Rounds up so that a partly covered last pixel is kept: 101 at 1.25 is 126.25, giving 127. Taking
// kEpsilon off first stops floating-point error from adding a pixel, as 100 * 1.1 comes out
// slightly above 110.
int DeviceLength(int client_len, double scale) {
  return std::max(1, static_cast<int>(std::ceil(client_len * scale - kEpsilon)));
}

// The whole-number scale to paint at: the scale itself when it is whole, else the next one up;
// above three times, the next multiple of 2 or 3, so that the pictures drawn at two, three and
// four times their size still serve by whole repetitions.
int PaintScaleFor(double scale) {
  if (scale <= 1.0 + kEpsilon) return 1;
  int whole = static_cast<int>(std::ceil(scale - kEpsilon));
  // 4.2 rounds up to 5, which neither 2 nor 3 divides, so it becomes 6.
  if (whole > 3) {
    while (whole % 2 != 0 && whole % 3 != 0) ++whole;
  }
  return whole;
}

}  // namespace

void ScaledCanvas::Taps::Build(int device_len, int painted_len, double painted_per_device) {
  // A span can touch one pixel more than its rounded-up length. For scale 1.5 painted at 2 the
  // span is 1.333 and the stride 3: device pixel 0 gets weights 1 and 0.333, and pixel 1 starts at
  // painted pixel 1 with 0.667 and 0.667.
  stride = static_cast<int>(std::ceil(painted_per_device)) + 1;
  first.assign(static_cast<size_t>(device_len), 0);
  count.assign(static_cast<size_t>(device_len), 0);
  weight.assign(static_cast<size_t>(device_len) * static_cast<size_t>(stride), 0.0f);
  for (int d = 0; d < device_len; ++d) {
    const double from = d * painted_per_device;
    // The device length was rounded up, so the last span may run past the painted picture; its
    // weights then add up to less, which Reduce evens out by dividing by their sum.
    const double to = std::min<double>((d + 1) * painted_per_device, painted_len);
    const int s0 = std::min(painted_len - 1, static_cast<int>(std::floor(from + kEpsilon)));
    first[static_cast<size_t>(d)] = s0;
    int n = 0;
    for (int s = s0; s < painted_len && s < to - kEpsilon && n < stride; ++s, ++n) {
      const double w = std::min<double>(s + 1, to) - std::max<double>(s, from);
      weight[static_cast<size_t>(d) * static_cast<size_t>(stride) + static_cast<size_t>(n)] =
          static_cast<float>(std::max(0.0, w));
    }
    // A span that collapses to nothing still gets one full tap, so that Reduce has a nonzero sum
    // to divide by.
    count[static_cast<size_t>(d)] = std::max(1, n);
    if (n == 0) weight[static_cast<size_t>(d) * static_cast<size_t>(stride)] = 1.0f;
  }
}

bool ScaledCanvas::Configure(QSize client, double zoom, double device_ratio,
                             std::optional<QRgb> key) {
  client = client.expandedTo(QSize(1, 1));
  if (!(zoom > 0)) zoom = 1.0;
  if (!(device_ratio > 0)) device_ratio = 1.0;
  if (client == client_ && zoom == zoom_ && device_ratio == ratio_ && key == key_ &&
      !canvas_.isNull()) {
    return false;
  }
  client_ = client;
  zoom_ = zoom;
  ratio_ = device_ratio;
  key_ = key;
  const double scale = Scale();
  paint_scale_ = PaintScaleFor(scale);
  reduced_ = std::abs(scale - paint_scale_) >= kEpsilon;
  const QSize device(DeviceLength(client.width(), scale), DeviceLength(client.height(), scale));
  // A new QImage holds uninitialised pixels, which is why a true result obliges the caller to
  // repaint the whole client area.
  canvas_ = QImage(device, QImage::Format_RGB32);
  canvas_.setDevicePixelRatio(ratio_);
  if (reduced_) {
    painted_ = QImage(client * paint_scale_, QImage::Format_RGB32);
    const double per_device = paint_scale_ / scale;
    taps_x_.Build(device.width(), painted_.width(), per_device);
    taps_y_.Build(device.height(), painted_.height(), per_device);
  } else {
    painted_ = QImage();
  }
  return true;
}

std::vector<QRect> ScaledCanvas::Paint(const forms::Form& form,
                                       const std::vector<forms::Rect>& dirty) {
  if (canvas_.isNull()) return {};
  const QRect client_rect(QPoint(0, 0), client_);
  std::vector<QRect> client_rects;
  for (const forms::Rect& r : dirty) {
    const QRect rect = QRect(r.left, r.top, r.width, r.height) & client_rect;
    if (!rect.isEmpty()) client_rects.push_back(rect);
  }
  if (form.InnerZoom() == 1.0) return PaintPart(form, client_rects, FormPart::kAll, std::nullopt);
  std::vector<QRect> painted = PaintPart(form, client_rects, FormPart::kUnderZoomed, std::nullopt);
  PaintZoomed(form, client_rects);
  PaintPart(form, client_rects, FormPart::kOverZoomed, std::nullopt);
  return painted;
}

std::vector<QRect> ScaledCanvas::PaintPart(const forms::Form& form,
                                           const std::vector<QRect>& client_rects, FormPart part,
                                           std::optional<QRgb> fill) {
  std::vector<QRect> painted_rects;
  QImage& target = reduced_ ? painted_ : canvas_;
  // Painting goes through a painter without the ratio: device pixels are what it fills.
  const double ratio = target.devicePixelRatio();
  target.setDevicePixelRatio(1.0);
  QPainter painter(&target);
  if (paint_scale_ > 1) painter.scale(paint_scale_, paint_scale_);
  for (const QRect& rect : client_rects) {
    if (fill) painter.fillRect(rect, QColor::fromRgb(*fill));
    PaintForm(form, painter, rect, &variants_, paint_scale_, part);
  }
  painter.end();
  target.setDevicePixelRatio(ratio);
  const double scale = Scale();
  const QRect device_bounds = canvas_.rect();
  // Reduction waits until all rectangles are painted, because a device pixel on an edge may also
  // average painted pixels of a neighbouring rectangle.
  for (const QRect& rect : client_rects) {
    // Rounds outward to whole device pixels: at scale 1.5, client pixel 1 spans 1.5 to 3 and
    // yields device pixels 1 and 2. QRect's right() is the last column inside, hence the + 1.
    const int x0 = static_cast<int>(std::floor(rect.left() * scale + kEpsilon));
    const int y0 = static_cast<int>(std::floor(rect.top() * scale + kEpsilon));
    const int x1 = static_cast<int>(std::ceil((rect.right() + 1) * scale - kEpsilon));
    const int y1 = static_cast<int>(std::ceil((rect.bottom() + 1) * scale - kEpsilon));
    const QRect device = QRect(x0, y0, x1 - x0, y1 - y0) & device_bounds;
    if (device.isEmpty()) continue;
    if (reduced_) Reduce(device);
    painted_rects.push_back(device);
  }
  return painted_rects;
}

void ScaledCanvas::PaintZoomed(const forms::Form& form, const std::vector<QRect>& client_rects) {
  // A colour no picture of the unit shows: what is left of it lets the layer under it through.
  constexpr QRgb kHole = 0xFFFF01FEu;
  const double zoom = form.InnerZoom();
  if (!zoomed_) zoomed_ = std::make_unique<ScaledCanvas>();
  const QSize design(static_cast<int>(std::ceil(client_.width() / zoom - kEpsilon)),
                     static_cast<int>(std::ceil(client_.height() / zoom - kEpsilon)));
  // The layer's scale is the outer scale times the inner zoom, so its device pixels line up one to
  // one with those of canvas_.
  zoomed_->Configure(design, zoom_ * zoom, ratio_, kHole);
  const QRect design_rect(QPoint(0, 0), zoomed_->client_);
  std::vector<QRect> design_rects;
  for (const QRect& rect : client_rects) {
    // Outward again: at inner zoom 1.5, client columns 100 to 109 need design columns 66 to 73. At
    // outer scale 1 those cover device columns 99 to 110, and the region built below cuts off the
    // extra two.
    const int x0 = static_cast<int>(std::floor(rect.left() / zoom + kEpsilon));
    const int y0 = static_cast<int>(std::floor(rect.top() / zoom + kEpsilon));
    const int x1 = static_cast<int>(std::ceil((rect.right() + 1) / zoom - kEpsilon));
    const int y1 = static_cast<int>(std::ceil((rect.bottom() + 1) / zoom - kEpsilon));
    const QRect r = QRect(x0, y0, x1 - x0, y1 - y0) & design_rect;
    if (!r.isEmpty()) design_rects.push_back(r);
  }
  const std::vector<QRect> layer_rects =
      zoomed_->PaintPart(form, design_rects, FormPart::kZoomed, kHole);
  // Only inside what was painted here: the layer's rectangles may reach a little past it.
  const double scale = Scale();
  QRegion here;
  for (const QRect& rect : client_rects) {
    const int x0 = static_cast<int>(std::floor(rect.left() * scale + kEpsilon));
    const int y0 = static_cast<int>(std::floor(rect.top() * scale + kEpsilon));
    const int x1 = static_cast<int>(std::ceil((rect.right() + 1) * scale - kEpsilon));
    const int y1 = static_cast<int>(std::ceil((rect.bottom() + 1) * scale - kEpsilon));
    here += QRect(x0, y0, x1 - x0, y1 - y0);
  }
  const QImage& layer = zoomed_->canvas_;
  // The two canvases are rounded separately and can differ in size: at outer scale 1, a client
  // width of 301 with inner zoom 1.5 gives a design width of 201 and a layer 302 wide. The copy
  // below indexes raw scan lines, so it must stay within both.
  const QRect common_bounds = canvas_.rect() & layer.rect();
  for (const QRect& from_layer : layer_rects) {
    for (const QRect& rect : here.intersected(from_layer & common_bounds)) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
          if ((in[x] & 0xFFFFFFu) != (kHole & 0xFFFFFFu)) out[x] = in[x];
        }
      }
    }
  }
}

// Each device pixel becomes the weighted mean of the painted pixels under it. The rectangle must
// lie inside canvas_, because the tap tables and scan lines are indexed without checks; PaintPart
// clips it beforehand.
void ScaledCanvas::Reduce(const QRect& device_rect) {
  const bool keyed = key_.has_value();
  const QRgb key = keyed ? (*key_ & 0xFFFFFFu) : 0;
  for (int dy = device_rect.top(); dy <= device_rect.bottom(); ++dy) {
    const int sy0 = taps_y_.first[static_cast<size_t>(dy)];
    const int ny = taps_y_.count[static_cast<size_t>(dy)];
    const float* wy =
        &taps_y_.weight[static_cast<size_t>(dy) * static_cast<size_t>(taps_y_.stride)];
    auto* out = reinterpret_cast<QRgb*>(canvas_.scanLine(dy));
    for (int dx = device_rect.left(); dx <= device_rect.right(); ++dx) {
      const int sx0 = taps_x_.first[static_cast<size_t>(dx)];
      const int nx = taps_x_.count[static_cast<size_t>(dx)];
      const float* wx =
          &taps_x_.weight[static_cast<size_t>(dx) * static_cast<size_t>(taps_x_.stride)];
      float r = 0, g = 0, b = 0, solid = 0, total = 0;
      for (int j = 0; j < ny; ++j) {
        const auto* line = reinterpret_cast<const QRgb*>(painted_.constScanLine(sy0 + j));
        for (int i = 0; i < nx; ++i) {
          const float w = wy[j] * wx[i];
          total += w;
          const QRgb p = line[sx0 + i];
          // A key pixel counts towards total but not solid, so solid / total is the share of the
          // area that is not key.
          if (keyed && (p & 0xFFFFFFu) == key) continue;
          r += w * static_cast<float>(qRed(p));
          g += w * static_cast<float>(qGreen(p));
          b += w * static_cast<float>(qBlue(p));
          solid += w;
        }
      }
      // At exactly half the pixel stays solid. Past this test solid is above zero, so the channels
      // can be divided by it.
      if (keyed && solid < 0.5f * total) {
        out[dx] = 0xFF000000u | key;
        continue;
      }
      // Dividing by solid rather than total keeps the key out of the blend: half red 255 and half
      // key gives 255, not 128.
      const auto channel = [solid](float sum) {
        return std::clamp(static_cast<int>(std::lround(sum / solid)), 0, 255);
      };
      QRgb colour = qRgb(channel(r), channel(g), channel(b));
      // A blend that happens to come out as the key must not turn see-through.
      if (keyed && (colour & 0xFFFFFFu) == key) colour ^= 1u;
      out[dx] = colour;
    }
  }
}

QImage RenderFormScaled(const forms::Form& form, double zoom) {
  ScaledCanvas canvas;
  std::optional<QRgb> key;
  if (form.TransparentColor()) key = ToQColor(form.TransparentColorValue()).rgb();
  canvas.Configure(QSize(form.ClientWidth(), form.ClientHeight()), zoom, 1.0, key);
  canvas.Paint(form, {forms::Rect{0, 0, form.ClientWidth(), form.ClientHeight()}});
  // QImage shares its data by reference count, so the returned picture outlives the local canvas.
  return canvas.Image();
}

}  // namespace qt
