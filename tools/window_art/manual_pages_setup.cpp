// Pages 5 to 8 of the manual: the menus and full screen, skins, sound, and the program's files.

#include <QPolygonF>
#include <algorithm>
#include <utility>

#include "art_painting.h"
#include "manual_page.h"
#include "manual_pages.h"
#include "windows/popup_entries.h"

namespace window_art {

namespace {

// A shortcut as the menu writes it beside its caption.
QString ShortcutText(uint16_t code) {
  // Codes other than Escape and the function keys fall through to the null string at the end, so
  // their row shows the caption alone.
  if (code == sys::vk::kEscape) return QStringLiteral("Esc");
  // The function keys have consecutive codes, so the distance from kF1 plus one is the number on
  // the key: kF1 + 11 gives "F12". The upper bound of kF1 + 23 lets F24 through as the last.
  if (code >= sys::vk::kF1 && code <= sys::vk::kF1 + 23) {
    return QStringLiteral("F%1").arg(code - sys::vk::kF1 + 1);
  }
  return {};
}

// The right-click menu as it appears, from the program's own entries: captions with their
// function keys, and an arrow where an entry opens a submenu.
void DrawPopupMenu(ManualPage& page, const QRectF& rect) {
  // Heights of a command row and of a separator band. Nothing stops the drawing at the bottom of
  // `rect`, so the caller has to pass a box tall enough for 3 pixels plus the sum of these over
  // the entries.
  constexpr double kRow = 11, kSeparator = 6;
  QPainter& painter = page.Painter();
  page.Panel(rect, {});
  double y = rect.top() + 3;
  bool first = true;
  for (const morvik::PopupEntry& entry : morvik::kPopupEntries) {
    // A caption that starts with '-' stands for a separator: a grey line through the middle of its
    // 6-pixel band. The `continue` also leaves `first` alone, so a separator could never use up
    // the bold font meant for the first command.
    if (entry.caption[0] == '-') {
      painter.setPen(QColor(170, 172, 178));
      painter.drawLine(QPointF(rect.left() + 4, y + kSeparator / 2),
                       QPointF(rect.right() - 4, y + kSeparator / 2));
      y += kSeparator;
      continue;
    }
    // The first entry is the default one, drawn in bold as menus show it.
    painter.setFont(SansFont(11, first));
    first = false;
    painter.setPen(kInk);
    // The row ends 6 pixels inside the right edge (8 in from the left, 14 narrower). Caption and
    // shortcut are drawn into this same rectangle from opposite ends, so a long caption would run
    // into its shortcut.
    const QRectF row(rect.left() + 8, y, rect.width() - 14, kRow);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(entry.caption));
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, ShortcutText(entry.shortcut));
    if (entry.submenu) {
      // The arrow is a filled triangle 4 wide and 8 high with its tip on the row's right end, the
      // place where a shortcut would also stand.
      const double mid = y + kRow / 2, right = row.right();
      painter.setPen(Qt::NoPen);
      painter.setBrush(kInk);
      painter.drawPolygon(QPolygonF({{right - 4, mid - 4}, {right, mid}, {right - 4, mid + 4}}));
      // The painter belongs to the whole page, so the fill is switched off again here. The pen
      // needs no such reset, as both kinds of entry set their own before drawing.
      painter.setBrush(Qt::NoBrush);
    }
    y += kRow;
  }
}

// The folded-out game menu of full-screen mode, in miniature: title band and two rows.
void DrawGameMenuSketch(QPainter& painter, const QRectF& rect) {
  // Grey goes down first and the black bands over it. The heights 16 + 15 + 15 add up to the 46
  // pixels that DrawMenusPage passes.
  painter.fillRect(rect, QColor(51, 51, 51));
  painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 16), Qt::black);
  // The menu icon: three bars 1.5 high and 3.5 apart, starting 4, 7.5 and 11 pixels down, so the
  // last ends at 12.5 inside the 16-pixel band.
  for (int i = 0; i < 3; ++i) {
    painter.fillRect(QRectF(rect.left() + 5, rect.top() + 4 + i * 3.5, 10, 1.5), Qt::white);
  }
  painter.setPen(Qt::white);
  painter.setFont(SansFont(11, true));
  painter.drawText(QRectF(rect.left() + 22, rect.top(), rect.width(), 16),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Game menu"));
  painter.setFont(SansFont(11));
  // Only the first row gets a black band; the second keeps the grey laid down at the start.
  painter.fillRect(QRectF(rect.left(), rect.top() + 16, rect.width(), 15), Qt::black);
  painter.drawText(QRectF(rect.left() + 10, rect.top() + 16, rect.width(), 15),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("About..."));
  painter.drawText(QRectF(rect.left() + 10, rect.top() + 31, rect.width(), 15),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("View 'Readme.txt'"));
}

// A framed excerpt of the skin's settings file, drawn as one block of text whose line breaks come
// from the string itself. With the box of DrawSkinsPage, 160 high, 138 pixels remain for the
// eleven lines, about 12.5 each.
void DrawIniSample(ManualPage& page, const QRectF& rect) {
  page.Panel(rect, QStringLiteral("Config.ini"));
  QPainter& painter = page.Painter();
  painter.setFont(MonoFont(10));
  painter.setPen(kInk);
  // The 18 pixels taken off the top keep the text below the panel's title strip.
  painter.drawText(rect.adjusted(5, 18, -2, -4), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("[Common]\n"
                                  "SkinDir=Graphics\\Skin\\\n"
                                  "GameWidth=564\n"
                                  "GameHeight=372\n"
                                  "\n"
                                  "[Image1]\n"
                                  "Filename=...\n"
                                  "Left=0\n"
                                  "Top=0\n"
                                  "Width=564\n"
                                  "Height=372"));
}

// The start window's sound list, dropped down.
void DrawSoundList(ManualPage& page, const QRectF& rect) {
  QPainter& painter = page.Painter();
  // The closed box takes 16 pixels, then the open list starts at 17 and is 46 high, 63 in all.
  // Only the position and width of `rect` are used; its height is not read, so DrawSoundPage has
  // to reserve those 63 pixels itself.
  page.Panel(QRectF(rect.left(), rect.top(), rect.width(), 16), {});
  painter.setFont(SansFont(11));
  painter.setPen(kInk);
  painter.drawText(QRectF(rect.left() + 5, rect.top(), rect.width() - 20, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Microsoft DirectSound"));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kInk);
  // The downward arrow is centred 9 pixels from the right edge; its base is 8 wide and its tip 4
  // below.
  const double ax = rect.right() - 9, ay = rect.top() + 7;
  painter.drawPolygon(QPolygonF({{ax - 4, ay - 1}, {ax + 4, ay - 1}, {ax, ay + 3}}));
  const char* kEntries[] = {"Microsoft DirectSound", "Windows MultiMedia", "(no sound)"};
  page.Panel(QRectF(rect.left(), rect.top() + 17, rect.width(), 46), {});
  for (int i = 0; i < 3; ++i) {
    // Rows are 14 high at a pitch of 15, with tops at 18, 33 and 48. The last ends at 62, one
    // pixel inside the frame's lower edge at 63.
    const QRectF row(rect.left() + 1, rect.top() + 18 + i * 15, rect.width() - 1, 14);
    // The first entry is highlighted because it is the one shown in the closed box above, and its
    // text turns white to stay readable on navy.
    if (i == 0) painter.fillRect(row, kPageNavy);
    painter.setPen(i == 0 ? Qt::white : kInk);
    painter.drawText(row.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(kEntries[i]));
  }
}

// The start window's check box, ticked, with its caption.
void DrawSplashCheckBox(QPainter& painter, QPointF at) {
  const QRectF box(at.x(), at.y(), 11, 11);
  painter.setPen(QPen(QColor(120, 124, 132), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(box);
  painter.setPen(QPen(kPageNavy, 2));
  // The tick is two strokes that meet at (5, 9), measured from the box's corner, and stay within
  // its 11 pixels.
  painter.drawLine(box.topLeft() + QPointF(2, 6), box.topLeft() + QPointF(5, 9));
  painter.drawLine(box.topLeft() + QPointF(5, 9), box.topLeft() + QPointF(10, 1));
  painter.setFont(SansFont(11));
  painter.setPen(kInk);
  // The caption's rectangle is 15 high and starts 2 above the box, so both share the same centre
  // line, 5.5 pixels below the top of the box.
  painter.drawText(QRectF(box.right() + 5, box.top() - 2, 240, 15),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Display this splash screen at startup"));
}

// Draws a folder tree from a flat list of depths and names. Nothing links a child to its parent
// but the order, so an entry has to follow the folder it lies in.
void DrawFolderTree(ManualPage& page, const QRectF& rect) {
  const std::pair<int, const char*> kEntries[] = {
      {0, "Morvik\\"},     {1, "morvik (the program)"},
      {1, "Config.ini"},   {1, "Author.ini"},
      {1, "Graphics\\"},   {2, "Skin\\"},
      {2, "Backdrops\\"},  {2, "Manual\\"},
      {1, "Sound\\"},      {1, "Readme.txt"},
      {1, "Whatsnew.txt"},
  };

  page.Panel(rect, {});
  QPainter& painter = page.Painter();
  // Eleven rows of 15 after a 5-pixel margin reach 170 of the 176 pixels given by
  // DrawProgramFilesPage. One more entry would need a taller box there.
  double y = rect.top() + 5;
  for (const auto& [depth, name] : kEntries) {
    const double x = rect.left() + 8 + depth * 14;
    const QString text = QString::fromUtf8(name);
    // The backslash in the name is what marks a folder; it chooses the icon, the yellow fill and
    // the bold font, so a folder listed without it would be drawn as a file.
    const bool folder = text.contains('\\');
    painter.setPen(QPen(QColor(150, 110, 30), 1));
    painter.setBrush(folder ? QColor(246, 204, 96) : Qt::white);
    if (folder) {
      painter.drawRect(QRectF(x, y + 3, 12, 8));
    } else {
      painter.setPen(QPen(QColor(120, 124, 132), 1));
      // The sheet is narrower than the folder icon and inset by 2, which centres both at x + 6.
      painter.drawRect(QRectF(x + 2, y + 1, 8, 11));
    }
    painter.setFont(SansFont(11, folder));
    painter.setPen(kInk);
    painter.drawText(QRectF(x + 17, y, rect.width(), 14), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += 15;
  }
}

}  // namespace

// The bullets keep to a narrow column so that the two drawings fit beside them from x 226. The
// menu ends at y 198 and the sketch runs from 201 to 247, above the bottom right corner at y 252
// that is left free for the viewer's button.
QImage DrawMenusPage() {
  ManualPage page(5, QStringLiteral("Menus and full screen"));
  constexpr int kTextRight = 214;
  page.Bullets(
      ManualPage::kLeft, kTextRight, ManualPage::kTop,
      {QStringLiteral("Right-click anywhere on the unit to open the menu."),
       QStringLiteral("The function keys work without opening it: F1 about, F2 readme, F3 "
                      "what's new, F4 manual, F12 full screen or window."),
       QStringLiteral("Esc ends the program at once."),
       QStringLiteral("In full screen the game menu sits at the top left: click its icon to "
                      "unfold it, click a row to run that command.")});
  DrawPopupMenu(page, QRectF(226, 36, 174, 162));
  DrawGameMenuSketch(page.Painter(), QRectF(226, 201, 174, 46));
  return page.Finish();
}

// Stacks an introduction, a table of sections and a closing note by passing on the y that each
// text returns. The sample box on the right has a fixed place instead, so the full-width
// introduction has to end above y 70.
QImage DrawSkinsPage() {
  ManualPage page(6, QStringLiteral("Skins and Config.ini"));
  constexpr int kTextRight = 252;
  constexpr int kNameRight = ManualPage::kLeft + 78;
  const std::pair<const char*, const char*> kSections[] = {
      {"Common", "skin folder, unit size"},
      {"Fullscreen", "backdrop, logo, colour, place"},
      {"VideoMode", "the see-through colour"},
      {"Image1-85", "one picture each: Filename, Left, Top, Width, Height"},
      {"Manual", "folder and size of these pages"},
  };
  int y = page.Text(ManualPage::kLeft, ManualPage::kRight, ManualPage::kTop,
                    QStringLiteral("Config.ini beside the program is the skin: it names every "
                                   "picture of the unit and where it lies. Its sections:"));
  y += 4;
  for (const auto& [name, meaning] : kSections) {
    page.Text(ManualPage::kLeft, kNameRight, y, QString::fromUtf8(name), true);
    // Name and meaning start at the same y, but only the meaning's end moves the table on. A
    // meaning may therefore wrap, while a name has to fit on one line of its 78-pixel column.
    y = page.Text(kNameRight + 2, kTextRight, y, QString::fromUtf8(meaning)) + 2;
  }
  page.Text(
      ManualPage::kLeft, kTextRight, y + 4,
      QStringLiteral("Pictures: bmp, png, jpg, ico, wmf or emf. Edit configuration file in the "
                     "menu opens it; skin changes show at the next full-screen switch."));
  DrawIniSample(page, QRectF(256, 70, 144, 160));
  return page.Finish();
}

QImage DrawSoundPage() {
  ManualPage page(7, QStringLiteral("Sound"));
  constexpr int kListRight = 174;
  int y = page.Text(ManualPage::kLeft, ManualPage::kRight, ManualPage::kTop,
                    QStringLiteral("Pick the sound output in the start window's list, then "
                                   "press Play."));
  DrawSoundList(page, QRectF(ManualPage::kLeft, y + 4, kListRight - ManualPage::kLeft, 63));
  // Repeats the height of the drawing above, since DrawSoundList returns no end position; the two
  // have to change together.
  const int list_bottom = y + 4 + 63;
  const int bullets_bottom =
      page.Bullets(kListRight + 12, ManualPage::kRight, y + 4,
                   {QStringLiteral("\"Microsoft DirectSound\": the system's default sound "
                                   "output."),
                    QStringLiteral("\"Windows MultiMedia\": the ALSA sound device."),
                    QStringLiteral("\"(no sound)\": silence.")});
  // List and bullets stand side by side, so whichever reaches lower decides where the check box
  // goes. With the list ending at 127 and the bullets at 120, it starts at 135.
  const int below = std::max(list_bottom, bullets_bottom) + 8;
  DrawSplashCheckBox(page.Painter(), QPointF(ManualPage::kLeft, below));
  page.Text(ManualPage::kLeft, ManualPage::kRight, below + 20,
            QStringLiteral("Play stays grey until you choose, and your choice is stored. Clear "
                           "the check box to skip the start window next time: the program "
                           "then starts at once with the stored sound. The menu entry "
                           "\"Display splash screen at startup\" brings the window back."));
  return page.Finish();
}

// Text fills the column up to x 236 and the tree stands to its right from 248. The closing
// paragraph follows the bullets through `y`, so rewording them moves it, but the tree stays where
// it is.
QImage DrawProgramFilesPage() {
  ManualPage page(8, QStringLiteral("The program's files"));
  constexpr int kTextRight = 236;
  int y = page.Bullets(
      ManualPage::kLeft, kTextRight, ManualPage::kTop,
      {QStringLiteral("Config.ini: the skin. Graphics\\ holds its pictures, the backdrops "
                      "and these pages."),
       QStringLiteral("Sound\\: the six sound samples."),
       QStringLiteral("Readme.txt and Whatsnew.txt: open them with F2 and F3."),
       QStringLiteral("Author.ini: who made the program, as the start and about windows "
                      "show it.")});
  page.Text(ManualPage::kLeft, kTextRight, y + 2,
            QStringLiteral("Your settings (display mode, keys, high scores, sound, start "
                           "window, zoom) are stored as soon as they change, on Linux in "
                           "~/.config/Halvorne/Morvik50.conf."));
  DrawFolderTree(page, QRectF(248, 38, 152, 176));
  return page.Finish();
}

}  // namespace window_art
