#pragma once
// Drawing helpers shared by the window pictures: the one font family every picture uses, rounded
// push buttons, seven-segment LCD readings and a small drawing of the handheld unit itself (on
// the packaging, in the portrait and in the manual).

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace window_art {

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
                         const QString& caption, int text_px);

// Seven-segment reading such as "12:00" or "8 22" in `rect`: ':' draws the colon, ' ' a blank
// digit. Digits are drawn in `ink` with slanted, thin gaps as on a liquid-crystal panel.
void DrawLcdReading(QPainter& painter, const QRectF& rect, const QString& reading, QColor ink);

// The handheld unit seen from the front, landscape, fitted into `rect`: case, LCD window with
// a tiny game scene, the Left and Right pads and the three small buttons.
void DrawUnit(QPainter& painter, const QRectF& rect);

}  // namespace window_art
