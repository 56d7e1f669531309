// Pages 1 to 4 of the manual: the game, the unit's buttons and keys, the watch and the high
// scores.

#include <QPainterPath>

#include "art_painting.h"
#include "manual_page.h"
#include "manual_pages.h"

namespace window_art {

namespace {

// An LCD window with a reading and an optional icon caption, as the unit's panel shows it.
void DrawLcd(QPainter& painter, const QRectF& rect, const QString& reading, const QString& icon) {
  painter.setPen(QPen(QColor(58, 62, 72), 2));
  painter.setBrush(kLcdGlass);
  painter.drawRoundedRect(rect, 3, 3);
  const double text_h = icon.isEmpty() ? 0 : 10;
  DrawLcdReading(painter, rect.adjusted(8, 6 + text_h, -8, -6), reading, kLcdInk);
  if (icon.isEmpty()) return;
  painter.setFont(SansFont(8, true));
  painter.setPen(kLcdInk);
  painter.drawText(QRectF(rect.left() + 4, rect.top() + 2, rect.width() - 8, 10),
                   Qt::AlignLeft | Qt::AlignVCenter, icon);
}

// The game seen from above: the upper stream flows left, the lower stream right, the hero walks
// the path between them towards the open gate.
void DrawGameScene(QPainter& painter, const QRectF& r) {
  painter.setPen(QPen(QColor(58, 62, 72), 2));
  painter.setBrush(kLcdGlass);
  painter.drawRoundedRect(r, 4, 4);
  const double path_y = r.top() + r.height() * 0.55;
  painter.setPen(QPen(kLcdInk, 1, Qt::DashLine));
  painter.drawLine(QPointF(r.left() + 10, path_y), QPointF(r.right() - 22, path_y));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLcdInk);
  for (int i = 0; i < 4; ++i) {
    painter.drawRect(QRectF(r.left() + 28 + i * 24, r.top() + 14, 10, 9));
    painter.drawEllipse(QRectF(r.left() + 18 + i * 26, r.bottom() - 24, 10, 10));
  }
  painter.setPen(QPen(kLcdInk, 1.4));
  painter.setFont(SansFont(9, true));
  painter.drawText(QRectF(r.left() + 6, r.top() + 2, 60, 11), Qt::AlignLeft, QStringLiteral("<<"));
  painter.drawText(QRectF(r.right() - 66, r.bottom() - 12, 60, 11), Qt::AlignRight,
                   QStringLiteral(">>"));
  // The hero: a stick figure on the path, walking right.
  const QPointF hero(r.left() + 22, path_y);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(hero.x() - 3, hero.y() - 17, 6, 6));
  painter.drawLine(hero + QPointF(0, -11), hero + QPointF(0, -4));
  painter.drawLine(hero + QPointF(0, -4), hero + QPointF(-3, 0));
  painter.drawLine(hero + QPointF(0, -4), hero + QPointF(4, 0));
  painter.drawLine(hero + QPointF(-4, -9), hero + QPointF(4, -7));
  // The gate at the right end, raised: open.
  const double gx = r.right() - 16;
  painter.setPen(QPen(kLcdInk, 2));
  painter.drawLine(QPointF(gx, path_y - 20), QPointF(gx, path_y + 8));
  painter.drawLine(QPointF(gx, path_y - 20), QPointF(gx + 10, path_y - 26));
}

}  // namespace

QImage DrawHowToPlayPage() {
  ManualPage page(1, QStringLiteral("How to play: Game A and Game B"));
  constexpr int kTextRight = 252;
  int y = page.Bullets(
      ManualPage::kLeft, kTextRight, ManualPage::kTop,
      {QStringLiteral("Press Game A or Game B. The game starts by itself a moment later, "
                      "or when you let go of the button."),
       QStringLiteral("Walk the hero with Left and Right along the path between the two "
                      "streams of items, to the gate at the right end."),
       QStringLiteral("Each time he passes the gate while it is open, you score a point and "
                      "he sets off again from the left."),
       QStringLiteral("An item that hits him is a miss. Five misses end the game.")});
  y = page.Heading(ManualPage::kLeft, kTextRight, y + 2, QStringLiteral("Game B"));
  page.Text(ManualPage::kLeft, kTextRight, y, QStringLiteral("The same game, played faster."));
  DrawGameScene(page.Painter(), QRectF(264, 40, 136, 96));
  page.Painter().setFont(SansFont(11));
  page.Painter().setPen(kInk);
  page.Painter().drawText(QRectF(264, 140, 136, 44), Qt::AlignHCenter | Qt::TextWordWrap,
                          QStringLiteral("Upper items flow left, lower items flow right."));
  DrawLcd(page.Painter(), QRectF(290, 188, 84, 46), QStringLiteral("  12"),
          QStringLiteral("GAME A"));
  return page.Finish();
}

QImage DrawButtonsPage() {
  ManualPage page(2, QStringLiteral("The buttons and their keys"));
  struct Button {
    const char* name;
    const char* key;
  };
  constexpr Button kButtons[] = {{"Game A", "1"},    {"Game B", "2"},     {"Time", "3"},
                                 {"Left", "\u2190"}, {"Right", "\u2192"}, {"Set", "-"}};
  QPainter& painter = page.Painter();
  for (int i = 0; i < 6; ++i) {
    const double x = ManualPage::kLeft + 8 + i * 64;
    painter.setPen(QPen(QColor(90, 20, 20), 1));
    painter.setBrush(i >= 3 && i <= 4 ? QColor(196, 44, 40) : QColor(72, 76, 86));
    if (i == 3 || i == 4) {
      painter.drawEllipse(QRectF(x + 14, 38, 24, 24));
    } else {
      painter.drawRoundedRect(QRectF(x + 8, 44, 36, 12), 6, 6);
    }
    painter.setFont(SansFont(11, true));
    painter.setPen(kInk);
    painter.drawText(QRectF(x - 4, 64, 60, 14), Qt::AlignCenter,
                     QString::fromUtf8(kButtons[i].name));
    page.KeyCap(QRectF(x + 12, 80, 28, 24), QString::fromUtf8(kButtons[i].key));
  }
  page.Bullets(
      ManualPage::kLeft, ManualPage::kRight, 112,
      {QStringLiteral("Game A and Game B get a game ready, Time steps through the watch, Left "
                      "and Right walk the hero. Set does nothing: the alarm cannot be set."),
       QStringLiteral("Default keys: 1, 2 and 3 on the main keyboard for Game A, Game B and "
                      "Time; the arrow keys for Left and Right. Clicking a button on the unit "
                      "works too."),
       QStringLiteral("Key settings in the right-click menu lets you choose other keys. A "
                      "button's tooltip names its key."),
       QStringLiteral("Holding a key down counts as one press.")});
  return page.Finish();
}

QImage DrawWatchPage() {
  ManualPage page(3, QStringLiteral("The watch"));
  struct Reading {
    const char* icon;
    const char* reading;
    const char* caption;
  };
  constexpr Reading kReadings[] = {{"TIME 1  PM", "1:25", "time 1"},
                                   {"TIME 2  PM", "1:25", "time 2"},
                                   {"ALARM  AM", "12:00", "alarm"},
                                   {"CHRONO", "00:00", "chronograph"},
                                   {"DATE", "12:24", "date"}};
  QPainter& painter = page.Painter();
  for (int i = 0; i < 5; ++i) {
    const QRectF lcd(ManualPage::kLeft + 2 + i * 78, 40, 72, 44);
    DrawLcd(painter, lcd, QString::fromUtf8(kReadings[i].reading),
            QString::fromUtf8(kReadings[i].icon));
    painter.setFont(SansFont(11, true));
    painter.setPen(kInk);
    painter.drawText(QRectF(lcd.left(), 86, lcd.width(), 14), Qt::AlignCenter,
                     QString::fromUtf8(kReadings[i].caption));
  }
  page.Bullets(
      ManualPage::kLeft, ManualPage::kRight, 108,
      {QStringLiteral("Press Time to step through the five watch modes: time 1, time 2, "
                      "alarm, chronograph, date, and back to time 1."),
       QStringLiteral("Time 1 and time 2 show the time of day in 12-hour form with AM or PM; "
                      "the colon blinks."),
       QStringLiteral("The alarm shows 12:00 AM. It is fixed and never rings."),
       QStringLiteral("The chronograph shows 00:00 and does not run."),
       QStringLiteral("The date shows the month left of the colon and the day right of it.")});
  return page.Finish();
}

QImage DrawHighScoresPage() {
  ManualPage page(4, QStringLiteral("High scores"));
  constexpr int kTextRight = 262;
  int y = page.Bullets(
      ManualPage::kLeft, kTextRight, ManualPage::kTop,
      {QStringLiteral("Game A and Game B each keep their own high score."),
       QStringLiteral("To see it, hold Game A or Game B down: the panel shows the game's high "
                      "score for as long as you hold the button, and the game starts when "
                      "you let go."),
       QStringLiteral("A score that beats the high score is stored when the game ends, and "
                      "is still there the next time you start the program."),
       QStringLiteral("Reset Hiscores in the menu sets both back to 0 at once, with a beep "
                      "and no question.")});
  page.Text(ManualPage::kLeft, kTextRight, y + 2,
            QStringLiteral("The panel keeps showing the old number until it is next drawn."));
  DrawLcd(page.Painter(), QRectF(282, 44, 106, 54), QStringLiteral(" 147"),
          QStringLiteral("GAME A"));
  DrawLcd(page.Painter(), QRectF(282, 110, 106, 54), QStringLiteral("  86"),
          QStringLiteral("GAME B"));
  page.KeyCap(QRectF(312, 178, 46, 28), QStringLiteral("hold"));
  return page.Finish();
}

}  // namespace window_art
