/*
 * Paints one manual page onto an image the page owns, through a single painter shared by the
 * methods. The constructor lays down the paper and title bar, callers then stack text and drawings
 * by passing each returned y on as the next top, and Finish adds the footer and closes the
 * painter, so it must come last. Pen, brush and font stay as the previous method left them, so a
 * method sets what it needs before drawing.
 */
#include "manual_page.h"

#include <cstdio>
#include <cstdlib>

#include "art_painting.h"

namespace window_art {

namespace {

constexpr int kTextPx = 12;
constexpr int kTitlePx = 14;
// The title bar stops short of the close button in the top right corner.
constexpr int kTitleBarRight = ManualPage::kWidth - 28;

}  // namespace

ManualPage::ManualPage(int number, const QString& title)
    : number_(number), image_(kWidth, kHeight, QImage::Format_RGB32) {
  // A new QImage holds uninitialised pixels, so the fill must precede any drawing.
  image_.fill(kPaper);
  // The painter points at image_, which is declared first and therefore destroyed after it.
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->setRenderHint(QPainter::Antialiasing);
  painter_->setRenderHint(QPainter::TextAntialiasing);
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(kPageNavy);
  painter_->drawRoundedRect(QRectF(8, 5, kTitleBarRight - 8, 23), 4, 4);
  // The unit's orange trim line under the title bar.
  painter_->setBrush(kPageOrange);
  painter_->drawRect(QRectF(8, 29.5, kTitleBarRight - 8, 1.5));
  painter_->setFont(SansFont(kTitlePx, true));
  painter_->setPen(Qt::white);
  painter_->drawText(QRect(16, 5, kTitleBarRight - 24, 23), Qt::AlignVCenter | Qt::AlignLeft,
                     QString::number(number) + QStringLiteral("  ") + title);
  painter_->setPen(kInk);
  painter_->setFont(SansFont(kTextPx));
}

int ManualPage::Text(int left, int right, int top, const QString& text, bool bold) {
  painter_->setFont(SansFont(kTextPx, bold));
  painter_->setPen(kInk);
  const QRect area(left, top, right - left, kBottom - top);
  const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
  // Measured before painting, because the wrapped text's rectangle can grow taller than the area.
  const QRect used = painter_->boundingRect(area, flags, text);
  if (used.bottom() > kBottom) {
    // A page whose text does not fit is a mistake in this program, never something to ship.
    std::fprintf(stderr, "window_art: text runs off manual page %d: %s\n", number_,
                 qPrintable(text));
    std::exit(1);
  }
  painter_->drawText(area, flags, text);
  // QRect's bottom is the last row inside it: 15 rows from top 36 end at 50, so 51 is returned.
  return used.bottom() + 1;
}

int ManualPage::Bullets(int left, int right, int top, const QStringList& items) {
  int y = top;
  for (const QString& item : items) {
    // Reset for every item, since Text leaves an ink pen that would outline the next dot.
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(kPageOrange);
    painter_->drawEllipse(QRectF(left + 1, y + 5, 5, 5));
    y = Text(left + 11, right, y, item) + 3;
  }
  // Includes the 3 pixel gap after the last item; an empty list returns top unchanged.
  return y;
}

int ManualPage::Heading(int left, int right, int top, const QString& text) {
  painter_->setFont(SansFont(13, true));
  painter_->setPen(kPageNavy);
  const QRect area(left, top, right - left, 16);
  painter_->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
  return top + 18;
}

void ManualPage::KeyCap(const QRectF& rect, const QString& label) {
  painter_->setPen(QPen(QColor(120, 124, 132), 1));
  painter_->setBrush(QColor(236, 237, 240));
  painter_->drawRoundedRect(rect, 3, 3);
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(Qt::white);
  // The larger inset below (4 against 1.5) leaves a grey lip that makes the key look raised.
  painter_->drawRoundedRect(rect.adjusted(2, 1.5, -2, -4), 2, 2);
  // Arrow labels are single symbols and need a larger size to read as well as letters.
  painter_->setFont(SansFont(label.size() == 1 && !label[0].isLetterOrNumber() ? 15 : 11, true));
  painter_->setPen(kInk);
  painter_->drawText(rect.adjusted(0, 0, 0, -3), Qt::AlignCenter, label);
}

void ManualPage::Panel(const QRectF& rect, const QString& title) {
  painter_->setPen(QPen(QColor(120, 124, 132), 1));
  painter_->setBrush(Qt::white);
  painter_->drawRect(rect);
  if (title.isEmpty()) return;
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(kPageNavy);
  painter_->drawRect(QRectF(rect.left(), rect.top(), rect.width(), 15));
  painter_->setFont(SansFont(11, true));
  painter_->setPen(Qt::white);
  painter_->drawText(QRectF(rect.left() + 5, rect.top(), rect.width() - 10, 15),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
}

void ManualPage::UnitPiece(const QImage& piece, QPoint at, bool framed) {
  // The frame grows 4 pixels outwards and the piece stays at `at`, so callers must leave that
  // margin free.
  if (framed) {
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(unit_palette::kPrintNavy);
    painter_->drawRoundedRect(QRectF(at, piece.size()).adjusted(-4, -4, 4, 4), 3, 3);
    painter_->fillRect(QRectF(at, piece.size()).adjusted(-1, -1, 1, 1), QColor(12, 16, 28));
  }
  painter_->drawImage(at, piece);
}

QImage ManualPage::Finish() {
  painter_->setFont(SansFont(11));
  painter_->setPen(QColor(96, 100, 110));
  // Spans x 40 to 375, clear of the viewer's bottom corner buttons, and starts below kBottom,
  // where Text cannot reach.
  painter_->drawText(QRect(40, kHeight - 20, kWidth - 80, 16), Qt::AlignCenter,
                     QStringLiteral("Page %1 of 8").arg(number_));
  painter_->end();
  return image_.convertToFormat(QImage::Format_RGB888);
}

}  // namespace window_art
