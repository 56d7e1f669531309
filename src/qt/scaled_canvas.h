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
// under the zoomed ones, the zoomed ones (painted on a canvas of their own at the zoom, with a
// key colour around them), and those over them.

#include <QImage>
#include <QRect>
#include <memory>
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
  // Paints the dirty client rectangles of the form; returns the device rectangles painted.
  std::vector<QRect> Paint(const forms::Form& form, const std::vector<forms::Rect>& dirty);

  // In device pixels, with the device pixel ratio set.
  const QImage& Image() const { return canvas_; }
  double Zoom() const { return zoom_; }
  // Device pixels per client pixel.
  double Scale() const { return zoom_ * ratio_; }
  // The whole-number scale the form is painted at before any reduction.
  int PaintScale() const { return paint_scale_; }

 private:
  // One axis of the reduction: for each device pixel, the painted pixels it covers and how much.
  struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weight;  // `stride` per device pixel
    int stride = 0;
    void Build(int device_len, int painted_len, double painted_per_device);
  };
  void Reduce(const QRect& device_rect);
  std::vector<QRect> PaintPart(const forms::Form& form, const std::vector<QRect>& client_rects,
                               FormPart part, std::optional<QRgb> fill);
  // Paints the form's zoomed controls over the client rectangles already painted.
  void PaintZoomed(const forms::Form& form, const std::vector<QRect>& client_rects);

  QSize client_;
  double zoom_ = 1.0;
  double ratio_ = 1.0;
  std::optional<QRgb> key_;
  int paint_scale_ = 1;
  bool reduced_ = false;
  QImage canvas_;
  QImage painted_;  // the form at the paint scale, when the scale is fractional
  Taps taps_x_;
  Taps taps_y_;
  PictureVariants variants_;
  std::unique_ptr<ScaledCanvas> zoomed_;  // the zoomed controls, for a form with an inner zoom
};

// The whole client area at a zoom (device pixel ratio 1), as a window shows it: for golden
// frames and benchmarks.
QImage RenderFormScaled(const forms::Form& form, double zoom);

}  // namespace qt
