#include "game_menu_art.h"

#include <QPainter>
#include <algorithm>

#include "art_painting.h"

namespace window_art {

namespace {

constexpr int kBandHeight = 32;
constexpr int kPanelAlpha = 204;
// Every white pixel of the band lies in this box: the icon starts it, the title ends it.
constexpr int kInkLeft = 8, kInkRight = 124, kInkTop = 9, kInkBottom = 20;
// The folded menu shows only the first 36 pixels, so the title begins after them.
constexpr int kTitleMinLeft = 36;

// The title drawn without anti-aliasing, so the band holds only black and white pixels and its
// white box is exact. Returns the text cropped to its ink, in the pixels of `scale`.
QImage TitleInk(int pixel_size, int scale) {
  QImage scratch(200 * scale, 40 * scale, QImage::Format_RGB32);
  scratch.fill(Qt::black);
  QPainter painter(&scratch);
  QFont font = SansFont(pixel_size * scale, true);
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QPoint(10, 30) * scale, QStringLiteral("Game menu"));
  painter.end();
  int left = scratch.width(), right = -1, top = scratch.height(), bottom = -1;
  for (int y = 0; y < scratch.height(); ++y) {
    for (int x = 0; x < scratch.width(); ++x) {
      if (scratch.pixel(x, y) == qRgb(0, 0, 0)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return scratch.copy(left, top, right - left + 1, bottom - top + 1);
}

// The largest title whose ink fits the band's box beside the icon at the design size, drawn at
// `scale`.
QImage FittedTitle(int scale) {
  int best_px = 0;
  for (int px = 8; px <= 24; ++px) {
    const QImage ink = TitleInk(px, 1);
    if (ink.isNull()) continue;
    if (ink.height() > kInkBottom - kInkTop + 1) break;
    if (ink.width() > kInkRight - kTitleMinLeft + 1) break;
    best_px = px;
  }
  return best_px == 0 ? QImage() : TitleInk(best_px, scale);
}

}  // namespace

QImage DrawGameMenuPanel(int scale) {
  QImage image = NewCanvas(QSize(256, 512), QImage::Format_ARGB32, scale);
  image.fill(qRgba(0, 0, 0, kPanelAlpha));
  QPainter painter(&image);
  painter.fillRect(0, 0, 256, kBandHeight, Qt::black);
  // Three bars, two pixels thick, spanning the box's full height.
  for (int bar_top : {kInkTop, kInkTop + 5, kInkBottom - 1}) {
    painter.fillRect(kInkLeft, bar_top, 18, 2, Qt::white);
  }
  QImage title = FittedTitle(scale);
  if (!title.isNull()) {
    // Right edge on the box's edge, centred on the icon's height, in the pixels of the scale.
    const int left = (kInkRight + 1) * scale - title.width();
    const int top = kInkTop * scale + ((kInkBottom - kInkTop + 1) * scale - title.height()) / 2;
    title.setDevicePixelRatio(scale);
    painter.drawImage(QPointF(left, top) / scale, title);
  }
  return image;
}

}  // namespace window_art
