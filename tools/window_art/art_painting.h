#pragma once
// Drawing helpers shared by the window pictures: the canvas at a scale, the one font family
// every picture uses and rounded push buttons. The unit itself comes from the default skin
// (default_skin.h).

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

namespace window_art {

// The scales each picture of the windows is drawn at: its design size, and two and three times
// as large for zoomed windows and high-density screens (name@2x.png, name@3x.png).
inline constexpr int kArtScales[] = {1, 2, 3};
// "name.png" at a scale: "name@<n>x.png" above 1.
QString ScaledPath(const QString& path, int scale);

// A canvas of `size` design pixels drawn at `scale`: `scale` times as many pixels, and a painter
// on it works in design pixels. At scale 1 it is the plain picture of that size.
QImage NewCanvas(QSize size, QImage::Format format, int scale);

// "Liberation Sans" at a pixel size: metric-compatible with Arial, so text lays out the same on
// every machine that has fonts-liberation2.
QFont SansFont(int pixel_size, bool bold = false, bool italic = false);
QFont MonoFont(int pixel_size);

// True when the font database resolves the family to Liberation Sans itself, not a substitute.
bool SansFontIsInstalled();

struct ButtonColours {
  QColor top;     // face gradient at the top edge
  QColor bottom;  // face gradient at the bottom edge
  QColor border;
  QColor text;
};

// A rounded push button filling `size`, on an opaque `backdrop`, with a centred bold caption.
QImage DrawRoundedButton(QSize size, QColor backdrop, const ButtonColours& colours,
                         const QString& caption, int text_px, int scale);

}  // namespace window_art
