#include "qt/scaled_canvas.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qt/form_painter.h"

namespace qt {

namespace {

constexpr double kEpsilon = 1e-9;
// A colour no picture of the unit shows: what a layer leaves of it lets the layer under it
// through.
constexpr QRgb kHole = 0xFFFF01FEu;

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

void ScaledCanvas::Geometry::Set(QSize client_size, double device_per_client) {
  client = client_size;
  scale = device_per_client;
  paint_scale = PaintScaleFor(scale);
  reduced = std::abs(scale - paint_scale) >= kEpsilon;
  device = QSize(DeviceLength(client.width(), scale), DeviceLength(client.height(), scale));
  if (reduced) {
    const double per_device = paint_scale / scale;
    taps_x.Build(device.width(), client.width() * paint_scale, per_device);
    taps_y.Build(device.height(), client.height() * paint_scale, per_device);
  } else {
    taps_x = Taps();
    taps_y = Taps();
  }
}

QRect ScaledCanvas::Geometry::DeviceRect(const QRect& client_rect) const {
  const int x0 = static_cast<int>(std::floor(client_rect.left() * scale + kEpsilon));
  const int y0 = static_cast<int>(std::floor(client_rect.top() * scale + kEpsilon));
  const int x1 = static_cast<int>(std::ceil((client_rect.right() + 1) * scale - kEpsilon));
  const int y1 = static_cast<int>(std::ceil((client_rect.bottom() + 1) * scale - kEpsilon));
  return QRect(x0, y0, x1 - x0, y1 - y0) & QRect(QPoint(0, 0), device);
}

bool ScaledCanvas::Configure(QSize client, double zoom, double device_ratio,
                             std::optional<QRgb> key) {
  client = client.expandedTo(QSize(1, 1));
  if (!(zoom > 0)) zoom = 1.0;
  if (!(device_ratio > 0)) device_ratio = 1.0;
  if (client == geometry_.client && zoom == zoom_ && device_ratio == ratio_ && key == key_ &&
      configured_) {
    return false;
  }
  zoom_ = zoom;
  ratio_ = device_ratio;
  key_ = key;
  const int paint_scale = geometry_.paint_scale;
  geometry_.Set(client, Scale());
  // The pictures' variants for another scale are not drawn at this one: what was read or drawn
  // of them goes, and what this scale needs is read where first drawn.
  if (geometry_.paint_scale != paint_scale) variants_ = PictureVariants();
  configured_ = true;
  return true;
}

QRect ScaledCanvas::ClientRectOf(const QRect& device_rect) const {
  const double s = geometry_.scale;
  // A reduced picture takes a pixel more on each side, against rounding at the edges: painting
  // more than is needed writes the same pixels. At a whole scale the edges are exact.
  const int m = geometry_.reduced ? 1 : 0;
  const int x0 = static_cast<int>(std::floor(device_rect.left() / s)) - m;
  const int y0 = static_cast<int>(std::floor(device_rect.top() / s)) - m;
  const int x1 = static_cast<int>(std::ceil((device_rect.right() + 1) / s)) + m;
  const int y1 = static_cast<int>(std::ceil((device_rect.bottom() + 1) / s)) + m;
  return QRect(x0, y0, x1 - x0, y1 - y0) & QRect(QPoint(0, 0), geometry_.client);
}

QRect ScaledCanvas::Writable() const {
  return QRect(origin_, target_->size()) & QRect(QPoint(0, 0), geometry_.device);
}

std::vector<QRect> ScaledCanvas::Paint(const forms::Form& form,
                                       const std::vector<forms::Rect>& dirty, QImage& target,
                                       QPoint origin) {
  if (!configured_ || target.isNull()) return {};
  target_ = &target;
  origin_ = origin;
  const struct Done {
    QImage*& target;
    ~Done() { target = nullptr; }
  } done{target_};
  const QRect client_rect(QPoint(0, 0), geometry_.client);
  std::vector<QRect> client_rects;
  for (const forms::Rect& r : dirty) {
    const QRect rect = QRect(r.left, r.top, r.width, r.height) & client_rect;
    if (!rect.isEmpty()) client_rects.push_back(rect);
  }
  if (form.InnerZoom() == 1.0) {
    if (!zoomed_geometry_.client.isEmpty()) {
      // No longer zoomed inside: nothing of the zoomed layer is kept.
      zoomed_geometry_ = Geometry();
      zoomed_variants_ = PictureVariants();
    }
    return PaintLayer(form, geometry_, variants_, client_rects, FormPart::kAll, std::nullopt,
                      nullptr);
  }
  std::vector<QRect> painted = PaintLayer(form, geometry_, variants_, client_rects,
                                          FormPart::kUnderZoomed, std::nullopt, nullptr);
  PaintZoomed(form, client_rects);
  // Reduced, the controls over the zoomed ones are laid on as a layer of their own: painting
  // them over the layer under the zoomed ones and reducing that would cover the zoomed ones.
  QRegion here;
  for (const QRect& rect : painted) here += rect;
  PaintLayer(form, geometry_, variants_, client_rects, FormPart::kOverZoomed,
             geometry_.reduced ? std::optional<QRgb>(kHole) : std::nullopt, &here);
  return painted;
}

template <typename Use>
void ScaledCanvas::PaintBands(const forms::Form& form, const Geometry& geometry,
                              PictureVariants& variants, const QRect& device_rect, FormPart part,
                              std::optional<QRgb> hole, Use use) {
  // The largest band, in pixels at the paint scale: 4 MB, a small part of a screen's picture.
  constexpr qint64 kBandPixels = qint64{1} << 20;
  const int ps = geometry.paint_scale;
  // The painted pixels [from, to) that device pixels [d0, d1] are made from.
  const auto painted_span = [&](const Taps& taps, int d0, int d1) {
    if (!geometry.reduced) return std::pair{d0, d1 + 1};
    int to = 0;
    for (int d = d0; d <= d1; ++d) {
      to = std::max(to, taps.first[static_cast<size_t>(d)] + taps.count[static_cast<size_t>(d)]);
    }
    return std::pair{taps.first[static_cast<size_t>(d0)], to};
  };
  // Whole client pixels, as the form is painted in.
  const auto client_span = [ps](std::pair<int, int> painted, int client_len) {
    return std::pair{painted.first / ps, std::min(client_len, (painted.second + ps - 1) / ps)};
  };
  const auto [cx0, cx1] =
      client_span(painted_span(geometry.taps_x, device_rect.left(), device_rect.right()),
                  geometry.client.width());
  const qint64 band_width = qint64{cx1 - cx0} * ps;
  const int rows = static_cast<int>(std::clamp<qint64>(
      static_cast<qint64>(kBandPixels / std::max<qint64>(1, band_width) * geometry.scale / ps), 1,
      device_rect.height()));
  Band band;
  for (int y0 = device_rect.top(); y0 <= device_rect.bottom(); y0 += rows) {
    const int y1 = std::min(device_rect.bottom(), y0 + rows - 1);
    const auto [cy0, cy1] =
        client_span(painted_span(geometry.taps_y, y0, y1), geometry.client.height());
    const QRect client(cx0, cy0, cx1 - cx0, cy1 - cy0);
    if (client.isEmpty()) continue;
    const QSize size = client.size() * ps;
    if (band.image.size() != size) {
      band.image = QImage();  // the old band goes first
      band.image = QImage(size, QImage::Format_RGB32);
    }
    band.origin = client.topLeft() * ps;
    QPainter painter(&band.image);
    painter.translate(-band.origin);
    if (ps > 1) painter.scale(ps, ps);
    if (hole) painter.fillRect(client, QColor::fromRgb(*hole));
    PaintForm(form, painter, client, &variants, ps, part);
    painter.end();
    use(band, QRect(device_rect.left(), y0, device_rect.width(), y1 - y0 + 1));
  }
}

std::vector<QRect> ScaledCanvas::PaintLayer(const forms::Form& form, const Geometry& geometry,
                                            PictureVariants& variants,
                                            const std::vector<QRect>& client_rects, FormPart part,
                                            std::optional<QRgb> hole, const QRegion* within) {
  std::vector<QRect> painted_rects;
  if (!geometry.reduced && !hole) {
    // At a whole scale the target itself is painted, through a painter without the ratio:
    // device pixels are what it fills.
    const double target_ratio = target_->devicePixelRatio();
    target_->setDevicePixelRatio(1.0);
    QPainter painter(target_);
    painter.translate(-origin_);
    if (geometry.paint_scale > 1) painter.scale(geometry.paint_scale, geometry.paint_scale);
    for (const QRect& rect : client_rects) {
      PaintForm(form, painter, rect, &variants, geometry.paint_scale, part);
    }
    painter.end();
    target_->setDevicePixelRatio(target_ratio);
    for (const QRect& rect : client_rects) {
      const QRect device = geometry.DeviceRect(rect) & Writable();
      if (!device.isEmpty()) painted_rects.push_back(device);
    }
    return painted_rects;
  }
  const QRgb hole_rgb = hole ? (*hole & 0xFFFFFFu) : 0;
  for (const QRect& rect : client_rects) {
    const QRect device = geometry.DeviceRect(rect) & Writable();
    if (device.isEmpty()) continue;
    painted_rects.push_back(device);
    // A layer writes only inside what was painted under it.
    std::vector<QRect> targets;
    if (within) {
      for (const QRect& r : within->intersected(device)) targets.push_back(r);
      if (targets.empty()) continue;
    }
    PaintBands(form, geometry, variants, device, part, hole, [&](const Band& band, QRect rows) {
      const auto write = [&](const QRect& target) {
        if (geometry.reduced) {
          Reduce(geometry, band, target, hole ? hole : key_, hole.has_value());
          return;
        }
        // A whole-scale layer: painted pixels are device pixels; the hole lets through.
        for (int y = target.top(); y <= target.bottom(); ++y) {
          const auto* in =
              reinterpret_cast<const QRgb*>(band.image.constScanLine(y - band.origin.y()));
          const DeviceRow out = RowOf(y);
          for (int x = target.left(); x <= target.right(); ++x) {
            const QRgb p = in[x - band.origin.x()];
            if ((p & 0xFFFFFFu) != hole_rgb) out[x] = p;
          }
        }
      };
      if (!within) {
        write(rows);
        return;
      }
      for (const QRect& target : targets) {
        const QRect part_rows = target & rows;
        if (!part_rows.isEmpty()) write(part_rows);
      }
    });
  }
  return painted_rects;
}

void ScaledCanvas::PaintZoomed(const forms::Form& form, const std::vector<QRect>& client_rects) {
  const double zoom = form.InnerZoom();
  const QSize design(
      std::max(1, static_cast<int>(std::ceil(geometry_.client.width() / zoom - kEpsilon))),
      std::max(1, static_cast<int>(std::ceil(geometry_.client.height() / zoom - kEpsilon))));
  if (design != zoomed_geometry_.client || zoomed_geometry_.scale != Scale() * zoom) {
    const int paint_scale = zoomed_geometry_.paint_scale;
    zoomed_geometry_.Set(design, Scale() * zoom);
    if (zoomed_geometry_.paint_scale != paint_scale) zoomed_variants_ = PictureVariants();
  }
  const QRect design_rect(QPoint(0, 0), design);
  std::vector<QRect> design_rects;
  for (const QRect& rect : client_rects) {
    const int x0 = static_cast<int>(std::floor(rect.left() / zoom + kEpsilon));
    const int y0 = static_cast<int>(std::floor(rect.top() / zoom + kEpsilon));
    const int x1 = static_cast<int>(std::ceil((rect.right() + 1) / zoom - kEpsilon));
    const int y1 = static_cast<int>(std::ceil((rect.bottom() + 1) / zoom - kEpsilon));
    const QRect r = QRect(x0, y0, x1 - x0, y1 - y0) & design_rect;
    if (!r.isEmpty()) design_rects.push_back(r);
  }
  // Only inside what was painted here: the layer's rectangles may reach a little past it.
  QRegion here;
  for (const QRect& rect : client_rects) here += geometry_.DeviceRect(rect) & Writable();
  PaintLayer(form, zoomed_geometry_, zoomed_variants_, design_rects, FormPart::kZoomed, kHole,
             &here);
}

namespace {

// Blue, green and red of painted pixels and the weight of those not of the key, each summed in a
// lane of its own. A lane takes the same single-precision steps, in the same order, as a sum of
// its own: the four sums are those of four scalars, to the bit.
using Sums = float __attribute__((vector_size(16)));

// A painted pixel's blue, green and red, and 1 for its weight.
Sums Channels(QRgb p) {
  p = (p & 0xFFFFFFu) | 0x1000000u;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(p));
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
#else
  return Sums{static_cast<float>(qBlue(p)), static_cast<float>(qGreen(p)),
              static_cast<float>(qRed(p)), static_cast<float>(qAlpha(p))};
#endif
}

// Where each device pixel of a line takes its painted pixels from: its first painted column,
// counted from the band's left edge, how many, and their weights (`stride` a pixel).
struct Columns {
  const int* first;
  const int* count;
  const float* weight;
  int stride;
  int band_left;
};

// Marks a painted column where the painted lines under a device line differ.
constexpr QRgb kMixed = 0x2000000u;

// Writes device pixels [from, to] of one line (`out`, indexed by device column) from the painted
// lines under it (`rows` of them, with weights `wy`): each pixel the area average of its painted
// pixels, those of the key colour left out; of the key colour where most of its area is, or left as
// it is with `skip_key`. A key of 0x1000000 is none: no pixel's colour is it. `agreed` has room for
// the band's columns. With kRows, the lines are that many and a pixel spans at most three painted
// columns, and the sums are unrolled for them.
template <int kRows, typename Row>
void ReduceLine(const Columns& columns, const QRgb* const* lines, int rows, const float* wy,
                Row out, int from, int to, QRgb key, bool skip_key, QRgb* agreed) {
  const int ny = kRows > 0 ? kRows : rows;
  // Each painted column's colour where all the lines have it, looked at once however many
  // device pixels take the column.
  const int x0 = columns.first[from] - columns.band_left;
  const int x1 = columns.first[to] + columns.count[to] - columns.band_left;
  for (int x = x0; x < x1; ++x) {
    const QRgb colour = lines[0][x] & 0xFFFFFFu;
    QRgb differ = 0;
    for (int j = 1; j < ny; ++j) differ |= lines[j][x] ^ colour;
    agreed[x] = (differ & 0xFFFFFFu) == 0 ? colour : kMixed;
  }
  for (int dx = from; dx <= to; ++dx) {
    const int sx0 = columns.first[dx] - columns.band_left;
    const int nx = columns.count[dx];
    // Most device pixels lie wholly inside one colour: that colour is their average (the sums
    // come within far less than half a step of it), so it is taken as it is.
    const QRgb* column = agreed + sx0;
    const QRgb first = column[0];
    // The first and last of at most three columns tell, and the middle one when there are three.
    bool one = first != kMixed && column[nx - 1] == first;
    if constexpr (kRows > 0) {
      if (nx == 3) one &= column[1] == first;
    } else {
      for (int i = 1; i < nx - 1; ++i) one &= column[i] == first;
    }
    if (one) {
      if (!(skip_key && first == key)) out[dx] = 0xFF000000u | first;
      continue;
    }
    const float* wx = columns.weight + static_cast<ptrdiff_t>(dx) * columns.stride;
    Sums sums = {0, 0, 0, 0};
    float total = 0;
    const auto add = [&](float w, QRgb p) {
      total += w;
      if ((p & 0xFFFFFFu) != key) sums += w * Channels(p);
    };
    for (int j = 0; j < ny; ++j) {
      const QRgb* line = lines[j] + sx0;
      const float w = wy[j];
      if constexpr (kRows > 0) {
        add(w * wx[0], line[0]);
        if (nx > 1) add(w * wx[1], line[1]);
        if (nx > 2) add(w * wx[2], line[2]);
      } else {
        for (int i = 0; i < nx; ++i) add(w * wx[i], line[i]);
      }
    }
    // Without a key the two weights are one sum, taken in the same steps: never under half.
    const float solid = sums[3];
    if (solid < 0.5f * total) {
      if (!skip_key) out[dx] = 0xFF000000u | key;
      continue;
    }
    // Rounded half away from zero, as lroundf does for these non-negative sums: a float plus
    // one half is exact in double, and the conversion truncates.
    const auto channel = [solid](float sum) {
      return std::clamp(static_cast<int>(static_cast<double>(sum / solid) + 0.5), 0, 255);
    };
    QRgb colour = qRgb(channel(sums[2]), channel(sums[1]), channel(sums[0]));
    // A blend that happens to come out as the key must not turn see-through.
    if ((colour & 0xFFFFFFu) == key) colour ^= 1u;
    out[dx] = colour;
  }
}

}  // namespace

void ScaledCanvas::Reduce(const Geometry& geometry, const Band& band, const QRect& device_rect,
                          std::optional<QRgb> key_colour, bool skip_key) {
  const Taps& taps_x = geometry.taps_x;
  const Taps& taps_y = geometry.taps_y;
  const QRgb key = key_colour ? (*key_colour & 0xFFFFFFu) : 0x1000000u;
  const Columns columns{taps_x.first.data(), taps_x.count.data(), taps_x.weight.data(),
                        taps_x.stride, band.origin.x()};
  // Every scale above 1 gives device pixels at most three painted pixels wide.
  const bool unrolled = taps_x.stride <= 3;
  // The painted lines under one device line, looked up once for the whole line.
  std::vector<const QRgb*> lines(static_cast<size_t>(taps_y.stride));
  std::vector<QRgb> agreed(static_cast<size_t>(band.image.width()));
  for (int dy = device_rect.top(); dy <= device_rect.bottom(); ++dy) {
    const int sy0 = taps_y.first[static_cast<size_t>(dy)];
    const int ny = taps_y.count[static_cast<size_t>(dy)];
    const float* wy = &taps_y.weight[static_cast<size_t>(dy) * static_cast<size_t>(taps_y.stride)];
    for (int j = 0; j < ny; ++j) {
      lines[static_cast<size_t>(j)] =
          reinterpret_cast<const QRgb*>(band.image.constScanLine(sy0 + j - band.origin.y()));
    }
    const DeviceRow out = RowOf(dy);
    const int from = device_rect.left(), to = device_rect.right();
    switch (unrolled ? ny : 0) {
      case 1:
        ReduceLine<1>(columns, lines.data(), ny, wy, out, from, to, key, skip_key, agreed.data());
        break;
      case 2:
        ReduceLine<2>(columns, lines.data(), ny, wy, out, from, to, key, skip_key, agreed.data());
        break;
      case 3:
        ReduceLine<3>(columns, lines.data(), ny, wy, out, from, to, key, skip_key, agreed.data());
        break;
      default:
        ReduceLine<0>(columns, lines.data(), ny, wy, out, from, to, key, skip_key, agreed.data());
    }
  }
}

QImage RenderFormScaled(const forms::Form& form, double zoom) {
  ScaledCanvas canvas;
  std::optional<QRgb> key;
  if (form.TransparentColor()) key = ToQColor(form.TransparentColorValue()).rgb();
  canvas.Configure(QSize(form.ClientWidth(), form.ClientHeight()), zoom, 1.0, key);
  QImage image(canvas.DeviceSize(), QImage::Format_RGB32);
  canvas.Paint(form, {forms::Rect{0, 0, form.ClientWidth(), form.ClientHeight()}}, image,
               QPoint(0, 0));
  return image;
}

}  // namespace qt
