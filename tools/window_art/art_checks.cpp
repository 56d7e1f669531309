/*
 * Compares the window pictures, pixel by pixel where their layout matters, with sizes, colours and
 * positions fixed here. CheckWindowArt passes one Checker through the check functions; it loads
 * pictures below the root and gathers messages, which come back as one list at the end. A picture
 * that fails to load or has the wrong size is reported by Load and skipped by its check, so the
 * pixel loops can use fixed coordinates. Within a check, a wrong pixel usually ends the scan,
 * which keeps one bad picture from flooding the list.
 */
#include "art_checks.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <array>

namespace window_art {

namespace {

// Holds the repository root and the failures found so far. Fail only records a message and stops
// nothing, so a check must return by itself when going on makes no sense.
class Checker {
 public:
  explicit Checker(QString root) : root_(std::move(root)) {}

  // Loads a picture and checks its size; a null image means it is missing or of the wrong size.
  QImage Load(const QString& path, QSize size) {
    QImage image(root_ + "/" + path);
    if (image.isNull()) {
      Fail(path, QStringLiteral("missing or unreadable"));
      return {};
    }
    if (image.size() != size) {
      Fail(path, QStringLiteral("is %1 x %2, wants %3 x %4")
                     .arg(image.width())
                     .arg(image.height())
                     .arg(size.width())
                     .arg(size.height()));
      return {};
    }
    return image;
  }

  void Fail(const QString& path, const QString& what) { failures_ << path + ": " + what; }
  const QString& Root() const { return root_; }
  QStringList Failures() const { return failures_; }

 private:
  QString root_;
  QStringList failures_;
};

// Alpha is printed too because the comparisons are of whole QRgb values: a pixel of the right
// colour but the wrong alpha still fails.
QString Describe(QRgb pixel) {
  return QStringLiteral("(%1,%2,%3,a%4)")
      .arg(qRed(pixel))
      .arg(qGreen(pixel))
      .arg(qBlue(pixel))
      .arg(qAlpha(pixel));
}

void CheckSplashBackground(Checker& checker) {
  const QString path = QStringLiteral("assets/splash_background.png");
  const QImage image = checker.Load(path, {460, 420});
  if (image.isNull()) return;
  for (int y = 0; y < image.height(); ++y) {
    // Four bands fill the 420 rows: 0 to 50, 51 to 218, 219 to 378 and 379 to 419. Row 218 must
    // still be the lighter blue and row 219 already white.
    const QRgb want = y < 51    ? qRgb(8, 41, 82)
                      : y < 219 ? qRgb(24, 82, 148)
                      : y < 379 ? qRgb(255, 255, 255)
                                : qRgb(8, 41, 82);
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != want) {
        checker.Fail(
            path,
            QStringLiteral("row %1 is %2 at x %3").arg(y).arg(Describe(image.pixel(x, y))).arg(x));
        return;
      }
    }
  }
}

void CheckGameMenu(Checker& checker) {
  const QString path = QStringLiteral("assets/game_menu.png");
  const QImage loaded = checker.Load(path, {256, 512});
  if (loaded.isNull()) return;
  // Asked of the picture as loaded, since the ARGB32 copy made next has an alpha channel in any
  // case.
  if (!loaded.hasAlphaChannel()) checker.Fail(path, QStringLiteral("has no alpha channel"));
  const QImage image = loaded.convertToFormat(QImage::Format_ARGB32);
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // From row 32 down the picture is one panel of black at alpha 204 (80 %); the rows above are
      // the opaque band with the icon and title.
      if (y >= 32) {
        if (p != qRgba(0, 0, 0, 204)) {
          checker.Fail(path,
                       QStringLiteral("panel pixel (%1,%2) is %3").arg(x).arg(y).arg(Describe(p)));
          return;
        }
        continue;
      }
      if (p == qRgba(0, 0, 0, 255)) continue;
      if (p != qRgba(255, 255, 255, 255)) {
        checker.Fail(path, QStringLiteral("band pixel (%1,%2) is %3, neither black nor white")
                               .arg(x)
                               .arg(y)
                               .arg(Describe(p)));
        return;
      }
      // Grows the bounding box of the white pixels; uniting with the null rectangle it starts as
      // gives just the new pixel.
      ink |= QRect(x, y, 1, 1);
      // Left of x 36 (what the folded menu shows) only the icon's three bars are white.
      const bool on_bar = y == 9 || y == 10 || y == 14 || y == 15 || y == 19 || y == 20;
      // The bars are two rows high and end at column 25, so (25,9) may be white but (26,9) may
      // not, and columns 26 to 35 stay black.
      if (x < 36 && (!on_bar || x > 25)) {
        checker.Fail(path, QStringLiteral("white (%1,%2) is not on an icon bar").arg(x).arg(y));
        return;
      }
    }
  }
  // Both corner points are inside the rectangle, which makes it 117 x 12. A band without white
  // leaves the box null and fails here as well.
  if (ink != QRect(QPoint(8, 9), QPoint(124, 20))) {
    checker.Fail(path,
                 QStringLiteral("white pixels span x %1..%2, y %3..%4, want x 8..124, y 9..20")
                     .arg(ink.left())
                     .arg(ink.right())
                     .arg(ink.top())
                     .arg(ink.bottom()));
  }
  // The box alone could be met by the icon and a stray white pixel in column 124, so white is also
  // sought in columns 36 to 123.
  bool title_after_icon = false;
  for (int x = 36; x < 124 && !title_after_icon; ++x) {
    for (int y = 9; y <= 20; ++y) title_after_icon |= image.pixel(x, y) == qRgb(255, 255, 255);
  }
  if (!title_after_icon) checker.Fail(path, QStringLiteral("no title after the icon"));
}

// Checks the two bevel rings from the outside in, then the 12 x 10 face within them. `released`
// matters only for the pressed state, and a null one skips the shift comparison.
void CheckManualButton(Checker& checker, const QString& name, bool pressed,
                       const QImage& released) {
  const QString path = QStringLiteral("assets/manual_%1_%2.png").arg(name, pressed ? "down" : "up");
  const QImage image = checker.Load(path, {16, 14});
  if (image.isNull()) return;
  const QRgb light_outer = qRgb(192, 192, 255), light_inner = qRgb(128, 128, 255);
  const QRgb dark_outer = qRgb(0, 0, 0), dark_inner = qRgb(0, 0, 192);
  struct Edge {
    int inset;
    QRgb top_left;
    QRgb bottom_right;
  };
  // Pressing swaps the light and dark sides of both rings, so the button looks sunken.
  const std::array<Edge, 2> edges = {
      Edge{0, pressed ? dark_outer : light_outer, pressed ? light_outer : dark_outer},
      Edge{1, pressed ? dark_inner : light_inner, pressed ? light_inner : dark_inner}};
  for (const Edge& e : edges) {
    const int right = 15 - e.inset, bottom = 13 - e.inset;
    for (int x = e.inset; x <= right; ++x) {
      // The top right corner takes the bottom-right colour, as does the bottom left one in the
      // column loop below; the top-left colour stops one pixel short at both ends.
      const QRgb top_want = x == right ? e.bottom_right : e.top_left;
      if (image.pixel(x, e.inset) != top_want || image.pixel(x, bottom) != e.bottom_right) {
        checker.Fail(path, QStringLiteral("bevel row wrong at x %1, inset %2").arg(x).arg(e.inset));
        return;
      }
    }
    for (int y = e.inset; y <= bottom; ++y) {
      const QRgb left_want = y == bottom ? e.bottom_right : e.top_left;
      if (image.pixel(e.inset, y) != left_want || image.pixel(right, y) != e.bottom_right) {
        checker.Fail(path,
                     QStringLiteral("bevel column wrong at y %1, inset %2").arg(y).arg(e.inset));
        return;
      }
    }
  }
  int white = 0;
  for (int y = 2; y < 12; ++y) {
    for (int x = 2; x < 14; ++x) {
      const QRgb p = image.pixel(x, y);
      if (p != qRgb(0, 0, 255) && p != qRgb(255, 255, 255)) {
        checker.Fail(path,
                     QStringLiteral("face pixel (%1,%2) is %3").arg(x).arg(y).arg(Describe(p)));
        return;
      }
      white += p == qRgb(255, 255, 255);
      // The released glyph must leave the face's last column and row free for the shift.
      if (!pressed && (x == 13 || y == 11) && p == qRgb(255, 255, 255)) {
        checker.Fail(path,
                     QStringLiteral("glyph leaves no room to move, at (%1,%2)").arg(x).arg(y));
        return;
      }
      // The pressed glyph is the released one moved one pixel right and down.
      if (pressed && !released.isNull()) {
        // In the face's first column and row the pixel up and to the left is bevel, so nothing can
        // have moved there and white is refused. Elsewhere a white (5,6) needs a white (4,5) in
        // the released picture, and the reverse.
        const bool was_white =
            x > 2 && y > 2 && released.pixel(x - 1, y - 1) == qRgb(255, 255, 255);
        if (was_white != (p == qRgb(255, 255, 255))) {
          checker.Fail(
              path, QStringLiteral("glyph not the released one shifted, at (%1,%2)").arg(x).arg(y));
          return;
        }
      }
    }
  }
  if (white < 10) checker.Fail(path, QStringLiteral("has no glyph"));
}

void CheckManualButtons(Checker& checker) {
  for (const char* name : {"close", "left", "right"}) {
    const QString n = QString::fromLatin1(name);
    // Read without Load, because the check of the up picture just below already reports it when
    // missing; a null image stays null through the conversion.
    const QImage released(checker.Root() + QStringLiteral("/assets/manual_%1_up.png").arg(n));
    CheckManualButton(checker, n, false, {});
    CheckManualButton(checker, n, true, released.convertToFormat(QImage::Format_RGB32));
  }
}

// A page is a 24-bit BMP whose button corners (with two pixels of margin) are plain paper.
void CheckManualPage(Checker& checker, int number) {
  const QString path = QStringLiteral("data/Graphics/Manual/%1.bmp").arg(number);
  const QImage image = checker.Load(path, {415, 270});
  if (image.isNull()) return;
  // The file is read again for its header because the decoded image does not tell how it was
  // stored. Bytes 28 and 29 are the BMP's bits per pixel, low byte first; a failed open leaves the
  // header too short and is reported the same way.
  QFile file(checker.Root() + "/" + path);
  QByteArray header;
  if (file.open(QIODevice::ReadOnly)) header = file.read(30);
  if (header.size() < 30 || !header.startsWith("BM") || header[28] != 24 || header[29] != 0) {
    checker.Fail(path, QStringLiteral("is not a 24-bit BMP"));
  }
  // The paper colour is sampled at (403,4), inside the top right button's place, and the other
  // corners are held to that same colour.
  const QRgb paper = image.pixel(415 - 12, 4);
  const std::array<QRect, 3> corners = {QRect(395, 4, 16, 14), QRect(4, 252, 16, 14),
                                        QRect(395, 252, 16, 14)};
  for (const QRect& corner : corners) {
    const QRect area = corner.adjusted(-2, -2, 2, 2);
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (image.pixel(x, y) != paper) {
          checker.Fail(path, QStringLiteral("button corner not plain at (%1,%2)").arg(x).arg(y));
          return;
        }
      }
    }
  }
  int inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != paper;
  }
  // A twentieth of 415 x 270 is 5602 in whole numbers, so fewer pixels than that off the paper
  // colour count as blank.
  if (inked < image.width() * image.height() / 20)
    checker.Fail(path, QStringLiteral("is nearly blank"));
}

}  // namespace

// For the splash box, the three start buttons and the portrait the result of Load is dropped: only
// their presence and size are checked.
QStringList CheckWindowArt(const QString& root) {
  Checker checker(root);
  CheckSplashBackground(checker);
  checker.Load(QStringLiteral("assets/splash_box.png"), {200, 116});
  for (const char* button : {"btn_play", "btn_play_disabled", "btn_donate"}) {
    checker.Load(QStringLiteral("assets/%1.png").arg(QString::fromLatin1(button)), {107, 30});
  }
  CheckGameMenu(checker);
  CheckManualButtons(checker);
  checker.Load(QStringLiteral("assets/portrait.png"), {116, 160});
  for (int page = 1; page <= 8; ++page) CheckManualPage(checker, page);
  return checker.Failures();
}

}  // namespace window_art
