#pragma once
// One page of the manual, 415 x 270: a light page with a navy title bar, text in Liberation Sans
// and room for small drawings and pieces of the unit, in the unit's own colours. The corners where
// the viewer lays its buttons (top right, bottom left, bottom right, 16 x 14 at 4 pixels from the
// edges) are kept plain paper.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

#include "unit_palette.h"

namespace window_art {

class ManualPage {
 public:
  static constexpr int kWidth = 415, kHeight = 270;
  static constexpr int kLeft = 14, kRight = 401, kTop = 36, kBottom = 246;

  ManualPage(int number, const QString& title);

  QPainter& Painter() { return *painter_; }

  // Word-wrapped text in the column from x `left` to `right`, starting at `top`; returns the y
  // just below it, so callers can stack paragraphs.
  int Text(int left, int right, int top, const QString& text, bool bold = false);
  // A list with round bullets, a small gap between items; returns the y below the last.
  int Bullets(int left, int right, int top, const QStringList& items);
  // A small heading in the page's blue.
  int Heading(int left, int right, int top, const QString& text);
  // A keyboard key with its label, as drawn on the pages about keys.
  void KeyCap(const QRectF& rect, const QString& label);
  // A framed box with a title strip, for drawings of windows and lists.
  void Panel(const QRectF& rect, const QString& title);
  // A piece of the unit (cut from the skin's unit picture) with its top-left corner at `at`,
  // framed as the bezel frames the glass when `framed`.
  void UnitPiece(const QImage& piece, QPoint at, bool framed);

  // Adds the page number and hands back the finished 24-bit page.
  QImage Finish();

 private:
  int number_;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
};

// Colours the pages share.
inline const QColor kPaper(251, 249, 242);
inline const QColor kInk(28, 32, 40);
inline const QColor kPageNavy = unit_palette::kPrintNavy;
inline const QColor kPageOrange = unit_palette::kPrintOrange;

}  // namespace window_art
