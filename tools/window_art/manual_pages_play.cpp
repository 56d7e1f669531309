// Pages 1 to 4 of the manual: the game, the unit's buttons and keys, the watch and the high
// scores. Every picture of the unit on them is cut from the default skin's own unit, as the
// main window shows it.

#include <algorithm>
#include <string>
#include <vector>

#include "art_painting.h"
#include "manual_page.h"
#include "manual_pages.h"

namespace window_art {

namespace {

// A piece of the unit with `shown` segments lit and `digits` on the panel.
QImage UnitPiece(const DefaultSkin& skin, const QRect& piece, std::vector<std::string> shown,
                 const std::string& digits = "    ") {
  return skin.Unit({std::move(shown), digits}).copy(piece);
}

// `piece` fading out over `fade` pixels towards its edges, so that it blends into the strip of
// faceplate it is laid on.
QImage Feathered(const QImage& piece, int fade) {
  QImage image = piece.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int edge = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
      if (edge >= fade) continue;
      const double keep = (edge + 0.5) / fade;
      const QRgb p = row[x];
      row[x] = qRgba(static_cast<int>(qRed(p) * keep), static_cast<int>(qGreen(p) * keep),
                     static_cast<int>(qBlue(p) * keep), static_cast<int>(qAlpha(p) * keep));
    }
  }
  return image;
}

// The panel's watch readings: the time marks, the digits and AM or PM.
constexpr QRect kWatchPanel(202, 62, 133, 32);
// The panel's game marks and score.
constexpr QRect kScorePanel(155, 62, 168, 32);

}  // namespace

QImage DrawHowToPlayPage(const DefaultSkin& skin) {
  ManualPage page(1, QStringLiteral("How to play: Game A and Game B"));
  constexpr int kTextRight = 252;
  page.Bullets(ManualPage::kLeft, kTextRight, ManualPage::kTop,
               {QStringLiteral("Press Game A or Game B. The game starts by itself a moment "
                               "later, or when you let go of the button. Game B is the same "
                               "game, played faster."),
                QStringLiteral("Walk the hero with Left and Right along the path between the "
                               "two streams of items, to the gate at the right end."),
                QStringLiteral("Each time he passes the gate while it is open, you score a "
                               "point and he sets off again from the left."),
                QStringLiteral("Only the crates that hang low, through the dashed line, and the "
                               "drums that roll up into the walkway can hit him. A hit is a "
                               "miss; five misses end the game.")});
  // The left part of the playfield at its true size: the hero ready at the start, a crate
  // hanging low over place 4 and one riding high over place 2, a drum rolling up into the
  // walkway under place 3 and one on the low track under place 5.
  constexpr QRect kPlayfield(156, 100, 140, 150);
  page.UnitPiece(
      UnitPiece(skin, kPlayfield,
                {"im_hero_01", "im_item_1_02", "im_item_1_04", "im_item_2_03", "im_item_2_05"}),
      QPoint(262, 42), true);
  page.Painter().setFont(SansFont(11));
  page.Painter().setPen(kInk);
  page.Painter().drawText(QRectF(258, 198, 148, 44), Qt::AlignHCenter | Qt::TextWordWrap,
                          QStringLiteral("Upper items flow left, lower items flow right."));
  return page.Finish();
}

QImage DrawButtonsPage(const DefaultSkin& skin) {
  ManualPage page(2, QStringLiteral("The buttons and their keys"));
  // Three pieces of the unit's face: the Left pad, the row of small buttons, the Right pad,
  // each with its printed label; the pads' labels line up with the row's.
  const QImage face = skin.Unit({});
  constexpr QRect kLeftPad(34, 214, 66, 61);
  constexpr QRect kButtonRow(205, 297, 245, 44);
  constexpr QRect kRightPad(464, 214, 66, 61);
  constexpr int kPadsTop = 36;
  constexpr int kRowTop = kPadsTop + kLeftPad.height() - kButtonRow.height();
  const int row_left = (ManualPage::kWidth - kButtonRow.width()) / 2;
  // The pieces lie on a strip of the faceplate's own colour, so that they read as one face.
  const QImage row_piece = face.copy(kButtonRow);
  const QRgb plate = face.copy(kLeftPad.right() + 20, kButtonRow.top(), 60, 20)
                         .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .pixel(0, 0);
  page.Painter().setPen(QPen(unit_palette::kRimLight, 1.0));
  page.Painter().setBrush(QColor(plate));
  page.Painter().drawRoundedRect(
      QRectF(ManualPage::kLeft - 4, kPadsTop - 3, ManualPage::kRight - ManualPage::kLeft + 8,
             kLeftPad.height() + 5),
      8, 8);
  constexpr int kFade = 8;
  page.UnitPiece(Feathered(face.copy(kLeftPad), kFade), QPoint(ManualPage::kLeft, kPadsTop), false);
  page.UnitPiece(Feathered(row_piece, kFade), QPoint(row_left, kRowTop), false);
  page.UnitPiece(Feathered(face.copy(kRightPad), kFade),
                 QPoint(ManualPage::kRight - kRightPad.width(), kPadsTop), false);
  // Each button's default key under it.
  struct Key {
    const char* button;
    const char* label;
  };
  constexpr Key kKeys[] = {{"btn_left_top", "\u2190"}, {"btn_set_top", "-"},
                           {"btn_game_a_top", "1"},    {"btn_game_b_top", "2"},
                           {"btn_time_top", "3"},      {"btn_right_top", "\u2192"}};
  for (const Key& key : kKeys) {
    const QRect button = skin.RectOf(key.button);
    const QRect& piece = button.left() < kButtonRow.left()    ? kLeftPad
                         : button.left() > kButtonRow.right() ? kRightPad
                                                              : kButtonRow;
    const int piece_left = &piece == &kLeftPad    ? ManualPage::kLeft
                           : &piece == &kRightPad ? ManualPage::kRight - kRightPad.width()
                                                  : row_left;
    const double centre = piece_left + button.center().x() - piece.left() + 0.5;
    page.KeyCap(QRectF(centre - 14, kPadsTop + kLeftPad.height() + 4, 28, 24),
                QString::fromUtf8(key.label));
  }
  page.Bullets(
      ManualPage::kLeft, ManualPage::kRight, kPadsTop + kLeftPad.height() + 34,
      {QStringLiteral("Game A and Game B get a game ready, Time steps through the watch, Left "
                      "and Right walk the hero, Set does nothing."),
       QStringLiteral("The keys under the buttons are the defaults: 1, 2 and 3 on the main "
                      "keyboard and the arrow keys. Clicking a button on the unit works too."),
       QStringLiteral("Key settings in the right-click menu lets you choose other keys. A "
                      "button's tooltip names its key."),
       QStringLiteral("Holding a key down counts as one press.")});
  return page.Finish();
}

QImage DrawWatchPage(const DefaultSkin& skin) {
  ManualPage page(3, QStringLiteral("The watch"));
  struct Reading {
    std::vector<std::string> marks;
    const char* digits;
    const char* text;
  };
  const Reading kReadings[] = {
      {{"im_panel_time_1", "im_panel_time_pm", "im_panel_time_colon"},
       " 125",
       "Time 1: the time of day in 12-hour form, with AM or PM. The colon blinks."},
      {{"im_panel_time_2", "im_panel_time_pm", "im_panel_time_colon"},
       " 125",
       "Time 2: the same time. Each press of Time steps on to the next mode."},
      {{"im_panel_alarm", "im_panel_time_am", "im_panel_time_colon"},
       "1200",
       "Alarm: 12:00 AM. It is fixed and never rings."},
      {{"im_panel_chrono", "im_panel_time_colon"}, "0000", "Chronograph: 00:00. It does not run."},
      {{"im_panel_date", "im_panel_time_colon"},
       "1224",
       "Date: the month left of the colon, the day right of it."},
  };
  constexpr int kPitch = 42;
  constexpr int kTextLeft = ManualPage::kLeft + kWatchPanel.width() + 16;
  int top = ManualPage::kTop + 4;
  for (const Reading& reading : kReadings) {
    page.UnitPiece(UnitPiece(skin, kWatchPanel, reading.marks, reading.digits),
                   QPoint(ManualPage::kLeft + 4, top), true);
    page.Text(kTextLeft, ManualPage::kRight, top - 2, QString::fromUtf8(reading.text));
    top += kPitch;
  }
  return page.Finish();
}

QImage DrawHighScoresPage(const DefaultSkin& skin) {
  ManualPage page(4, QStringLiteral("High scores"));
  constexpr int kGap = 24;
  const int left = (ManualPage::kWidth - 2 * kScorePanel.width() - kGap) / 2;
  page.UnitPiece(UnitPiece(skin, kScorePanel, {"im_panel_game_a"}, " 147"),
                 QPoint(left, ManualPage::kTop + 6), true);
  page.UnitPiece(UnitPiece(skin, kScorePanel, {"im_panel_game_b"}, "  86"),
                 QPoint(left + kScorePanel.width() + kGap, ManualPage::kTop + 6), true);
  int y = page.Bullets(
      ManualPage::kLeft, ManualPage::kRight, ManualPage::kTop + kScorePanel.height() + 18,
      {QStringLiteral("Game A and Game B each keep their own high score."),
       QStringLiteral("To see it, hold Game A or Game B down: the panel shows the game's high "
                      "score for as long as you hold the button, and the game starts when "
                      "you let go."),
       QStringLiteral("A score that beats the high score is stored when the game ends, and "
                      "is still there the next time you start the program."),
       QStringLiteral("Reset Hiscores in the menu sets both back to 0 at once, with a beep "
                      "and no question.")});
  page.Text(ManualPage::kLeft, ManualPage::kRight, y + 2,
            QStringLiteral("The panel keeps showing the old number until it is next drawn."));
  return page.Finish();
}

}  // namespace window_art
