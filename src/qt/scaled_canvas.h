#pragma once
// The client picture of a form as its window shows it at a zoom, in device pixels (the zoom
// times the screen's device pixel ratio). The form is painted at a whole-number scale: every
// picture from its sharpest variant that the scale is a multiple of, by pixel repetition, so a
// one-pixel stroke becomes exactly n pixels. A fractional scale then reduces that picture by area
// averaging, which gives every stroke the same width and keeps the segments aligned with the
// body. With a colour key, key pixels are holes to the reduction: a device pixel is of the key
// colour when most of its area is, and otherwise takes the colour of the rest, so the outline
// keeps no fringe of the key. At scale 1 the form is painted as designed, pixel for pixel.
// A form with an inner zoom is painted in three layers: its controls in its own pixels that lie
// under the zoomed ones, the zoomed ones (painted at the zoom over a hole colour, which lets the
// layer under them through), and those over them.
// No picture is kept at its full size: a paint writes the part of the window's picture it is
// given, and what is painted at the whole-number scale before a reduction, and a layer before
// it is laid on, is painted in bands of bounded size that are freed once the paint is done.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <optional>
#include <vector>

#include "forms/form.h"
#include "qt/form_painter.h"
#include "qt/picture_variants.h"

namespace qt {

class ScaledCanvas {
 public:
  // The form's client size, zoom and device pixel ratio, and its colour key (none when off); a
  // change makes the whole picture dirty. Returns whether anything changed.
  bool Configure(QSize client, double zoom, double device_ratio, std::optional<QRgb> key);
  // Paints the dirty client rectangles of the form onto `target`, a picture (RGB32) of the
  // device pixels from `origin` on, inside it only; returns the device rectangles painted. No
  // picture of the whole is kept: the window's own store holds what it shows.
  std::vector<QRect> Paint(const forms::Form& form, const std::vector<forms::Rect>& dirty,
                           QImage& target, QPoint origin);

  bool Configured() const { return configured_; }
  // The whole picture, in device pixels.
  QSize DeviceSize() const { return geometry_.device; }
  double DeviceRatio() const { return ratio_; }
  // The device pixels a client rectangle covers, inside the picture.
  QRect DeviceRectOf(const QRect& client_rect) const { return geometry_.DeviceRect(client_rect); }
  // Client pixels that every pixel of a device rectangle is made from, inside the form.
  QRect ClientRectOf(const QRect& device_rect) const;
  double Zoom() const { return zoom_; }
  // Device pixels per client pixel.
  double Scale() const { return zoom_ * ratio_; }
  // The whole-number scale the form is painted at before any reduction.
  int PaintScale() const { return geometry_.paint_scale; }

 private:
  // One axis of the reduction: for each device pixel, the painted pixels it covers and how much.
  struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weight;  // `stride` per device pixel
    int stride = 0;
    void Build(int device_len, int painted_len, double painted_per_device);
  };
  // How a form (or its zoomed controls) is painted at one scale: at the whole-number scale
  // first, reduced from that when the scale is fractional.
  struct Geometry {
    QSize client;
    double scale = 1.0;
    int paint_scale = 1;
    bool reduced = false;
    QSize device;
    Taps taps_x;
    Taps taps_y;
    void Set(QSize client_size, double device_per_client);
    // The device pixels a client rectangle covers, inside the device picture.
    QRect DeviceRect(const QRect& client_rect) const;
  };
  // A picture at the paint scale of a part of the form, beside where it lies.
  struct Band {
    QImage image;
    QPoint origin;  // of its top-left pixel, in pixels at the paint scale
  };
  // Paints `part` of the form over the client rectangles at `geometry` onto the canvas. Without
  // a hole colour every device pixel of the rectangles is written; with one, the part is painted
  // over that colour and only what its controls cover is written, inside `within`. Returns the
  // device rectangles painted.
  std::vector<QRect> PaintLayer(const forms::Form& form, const Geometry& geometry,
                                PictureVariants& variants, const std::vector<QRect>& client_rects,
                                FormPart part, std::optional<QRgb> hole, const QRegion* within);
  // Paints the part of the form that the device rectangle's pixels are made from, in bands of
  // bounded size, and hands each band with the device rows it makes to `use`.
  template <typename Use>
  void PaintBands(const forms::Form& form, const Geometry& geometry, PictureVariants& variants,
                  const QRect& device_rect, FormPart part, std::optional<QRgb> hole, Use use);
  // Writes the device pixels of `device_rect` from the band: every one, with the colour key
  // where most of a pixel's area is of the key colour; or, with `skip_key`, only those where
  // most is not.
  void Reduce(const Geometry& geometry, const Band& band, const QRect& device_rect,
              std::optional<QRgb> key, bool skip_key);
  // Paints the form's zoomed controls over the client rectangles already painted.
  void PaintZoomed(const forms::Form& form, const std::vector<QRect>& client_rects);

  // The device pixels a paint may write: of the target, inside the picture.
  QRect Writable() const;
  // A row of the target, indexed by device column.
  struct DeviceRow {
    QRgb* pixels;
    // The device column of pixels[0]: of a type no pixel's store can alias, so that it stays in a
    // register across the writes.
    std::ptrdiff_t left;
    QRgb& operator[](int device_x) const { return pixels[device_x - left]; }
  };
  DeviceRow RowOf(int device_y) {
    return {reinterpret_cast<QRgb*>(target_->scanLine(device_y - origin_.y())), origin_.x()};
  }

  double zoom_ = 1.0;
  double ratio_ = 1.0;
  std::optional<QRgb> key_;
  bool configured_ = false;
  // What a paint writes to, while it runs.
  QImage* target_ = nullptr;
  QPoint origin_;
  Geometry geometry_;
  PictureVariants variants_;
  // The zoomed controls of a form with an inner zoom: painted in bands and written straight
  // onto the canvas, so no picture of the whole is kept beside it.
  Geometry zoomed_geometry_;
  PictureVariants zoomed_variants_;
};

// The whole client area at a zoom (device pixel ratio 1), as a window shows it: for golden
// frames and benchmarks.
QImage RenderFormScaled(const forms::Form& form, double zoom);

}  // namespace qt
