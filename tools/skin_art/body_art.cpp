// The unit's body: a graphite case with a brushed faceplate, the framed LCD window with its
// pale glass and the scenery printed behind the segments, the title and labels, and the
// buttons. Outside the case the picture is fully see-through, with a hard edge, because the
// window's colour key removes only exact key-colour pixels and a blended edge would fringe.

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <utility>
#include <vector>

#include "lcd_ink.h"
#include "pictures.h"
#include "unit_palette.h"

namespace skin_art {

namespace {

constexpr QSize kBodySize(564, 372);
using unit_palette::kPrintNavy;
using unit_palette::kPrintOrange;

QPainterPath Outline() {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, kBodySize.width(), kBodySize.height()), 30, 30);
  return path;
}

QFont PrintFont(int pixel_size, bool bold, bool italic = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

void PaintCase(QPainter& painter) {
  // The case is filled without anti-aliasing so that every pixel inside the outline is opaque.
  painter.setRenderHint(QPainter::Antialiasing, false);
  QLinearGradient rim(0, 0, 0, kBodySize.height());
  rim.setColorAt(0.0, unit_palette::kRimLight);
  rim.setColorAt(1.0, unit_palette::kRimDark);
  painter.fillPath(Outline(), rim);
  painter.setRenderHint(QPainter::Antialiasing);

  const QRectF plate(7, 7, kBodySize.width() - 14, kBodySize.height() - 14);
  QLinearGradient metal(plate.topLeft(), plate.bottomLeft());
  metal.setColorAt(0.0, unit_palette::kPlateLight);
  metal.setColorAt(0.55, unit_palette::kPlateMiddle);
  metal.setColorAt(1.0, unit_palette::kPlateDark);
  painter.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
  painter.setBrush(metal);
  painter.drawRoundedRect(plate, 24, 24);

  // Brushed streaks, fixed by the seed so that every run draws the same plate.
  QRandomGenerator streaks(50);
  painter.save();
  QPainterPath plate_path;
  plate_path.addRoundedRect(plate.adjusted(1, 1, -1, -1), 23, 23);
  painter.setClipPath(plate_path);
  for (int i = 0; i < 260; ++i) {
    const double y = plate.top() + streaks.bounded(static_cast<int>(plate.height()));
    const double x = plate.left() + streaks.bounded(static_cast<int>(plate.width()));
    const int shade = streaks.bounded(2) == 0 ? 255 : 120;
    painter.setPen(QPen(QColor(shade, shade, shade, 14 + streaks.bounded(16)), 1.0));
    painter.drawLine(QPointF(x, y + 0.5), QPointF(x + 40 + streaks.bounded(180), y + 0.5));
  }
  painter.restore();
}

void PaintWindowFrame(QPainter& painter) {
  const QRect glass_rect = DesignRect(2);
  const QRectF bezel = QRectF(glass_rect).adjusted(-15, -15, 15, 15);
  painter.setPen(QPen(unit_palette::kBezelGold, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(bezel.adjusted(-4.5, -4.5, 4.5, 4.5), 14, 14);
  QLinearGradient navy(bezel.topLeft(), bezel.bottomLeft());
  navy.setColorAt(0.0, unit_palette::kBezelLight);
  navy.setColorAt(1.0, kPrintNavy);
  painter.setPen(Qt::NoPen);
  painter.setBrush(navy);
  painter.drawRoundedRect(bezel, 10, 10);
  painter.setBrush(QColor(12, 16, 28));
  painter.drawRect(QRectF(glass_rect).adjusted(-3, -3, 3, 3));

  QLinearGradient glass_shade(glass_rect.topLeft(), glass_rect.bottomRight());
  glass_shade.setColorAt(0.0, unit_palette::kGlassLight);
  glass_shade.setColorAt(1.0, unit_palette::kGlassDark);
  painter.setBrush(glass_shade);
  painter.drawRect(glass_rect);
}

// The x spans of the cells of `row` whose items can hit the hero, joined where they nearly
// touch; `low` is the lowest foot of the raised drums in the span (lower row only).
struct Span {
  double left;
  double right;
  double low;
};
std::vector<Span> HittingSpans(int row) {
  std::vector<Span> spans;
  for (int cell = 1; cell <= 10; ++cell) {
    if (!ItemCanHit(row, cell)) continue;
    const QRect rect = DesignRect((row == 1 ? 65 : 75) + cell);
    const double foot = row == 2 ? RaisedDrumFoot(cell) : 0.0;
    if (!spans.empty() && rect.left() - spans.back().right < 4.0) {
      spans.back().right = rect.right() + 1.0;
      spans.back().low = std::max(spans.back().low, foot);
    } else {
      spans.push_back({static_cast<double>(rect.left()), rect.right() + 1.0, foot});
    }
  }
  return spans;
}

// A level line from `from` to `to` at `y`, broken over every span.
void LineWithGaps(QPainter& painter, double from, double to, double y,
                  const std::vector<Span>& gaps) {
  for (const Span& gap : gaps) {
    painter.drawLine(QPointF(from, y), QPointF(gap.left - 1, y));
    from = gap.right + 1;
  }
  painter.drawLine(QPointF(from, y), QPointF(to, y));
}

// The scenery printed on the reflector behind the segments, faint so that the ink reads over
// it: the crane rail above; the hero's path, between a clearance line over his head and the
// walkway deck under his feet, with its start step and the doorway; the conveyor below. Where
// an item can hit him the path is open: the clearance line breaks where lowered crates hang
// through it, and the deck breaks where the conveyor humps up to carry its drums across.
void PaintScenery(QPainter& painter) {
  const QRect glass_rect = DesignRect(2);
  painter.save();
  painter.setClipRect(glass_rect);
  const QColor line(84, 98, 80, 90);
  painter.setPen(QPen(line, 1.5, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(150, 104.5), QPointF(410, 104.5));
  for (int x = 156; x < 408; x += 12) painter.drawLine(QPointF(x, 100), QPointF(x + 6, 104.5));

  constexpr double kTrack = 245.5;
  constexpr double kDoorway = 364;
  const std::vector<Span> drops = HittingSpans(1);
  const std::vector<Span> crossings = HittingSpans(2);
  painter.setPen(QPen(line, 1.0, Qt::DashLine, Qt::FlatCap));
  LineWithGaps(painter, 150, kDoorway - 2, PathBand::kClearance, drops);
  painter.setPen(QPen(line, 1.5, Qt::SolidLine, Qt::FlatCap));
  LineWithGaps(painter, 150, kDoorway, PathBand::kDeckTop, crossings);
  LineWithGaps(painter, 150, kDoorway, PathBand::kDeckUnderside, crossings);
  // Deck planks between its two edges, and its cut ends at every crossing.
  painter.setPen(QPen(line, 1.0, Qt::SolidLine, Qt::FlatCap));
  for (int x = 152; x < kDoorway; x += 8) {
    const bool open = std::any_of(crossings.begin(), crossings.end(), [&](const Span& gap) {
      return x > gap.left - 2 && x < gap.right + 2;
    });
    if (!open)
      painter.drawLine(QPointF(x, PathBand::kDeckTop), QPointF(x, PathBand::kDeckUnderside));
  }
  for (const Span& gap : crossings) {
    for (const double x : {gap.left - 1, gap.right + 1}) {
      painter.drawLine(QPointF(x, PathBand::kDeckTop), QPointF(x, PathBand::kDeckUnderside));
    }
  }
  painter.setPen(QPen(line, 1.5, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(383, PathBand::kDeckTop), QPointF(410, PathBand::kDeckTop));

  QPainterPath track(QPointF(150, kTrack));
  for (const Span& hump : crossings) {
    track.lineTo(hump.left - 5, kTrack);
    track.lineTo(hump.left, hump.low + 1.5);
    track.lineTo(hump.right, hump.low + 1.5);
    track.lineTo(hump.right + 5, kTrack);
  }
  track.lineTo(410, kTrack);
  painter.drawPath(track);
  for (int x = 160; x < 408; x += 16) {
    const bool on_hump = std::any_of(crossings.begin(), crossings.end(), [&](const Span& hump) {
      return x > hump.left - 5 && x < hump.right + 5;
    });
    if (!on_hump) painter.drawEllipse(QPointF(x, kTrack + 2.5), 2.0, 2.0);
  }
  painter.drawLine(QPointF(kDoorway + 1.5, 127), QPointF(kDoorway + 1.5, PathBand::kDeckTop));
  // The far post stops above the hero's head where he stands past the gate.
  painter.drawLine(QPointF(382.5, 127), QPointF(382.5, 156));
  painter.drawLine(QPointF(363, 127.5), QPointF(385, 127.5));
  painter.restore();
}

// Liquid-crystal glass is never quite clear where a segment lies: every segment shows as a
// faint ghost of itself, the digit positions as all their glyphs at once. The ghosts are one
// union, so that where segments overlap the glass is no darker than under one of them.
void PaintGhosts(QPainter& painter) {
  QImage layer(painter.device()->width(), painter.device()->height(),
               QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(painter.device()->devicePixelRatioF());
  layer.fill(Qt::transparent);
  QPainter ghosts(&layer);
  ghosts.setTransform(painter.transform());
  ghosts.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int n = kFirstSegment; n <= kLastSegment; ++n) {
    if (IsDigitGlyph(n)) continue;  // drawn only through the digit positions
    const QRectF at = DesignRect(n);
    if (IsDigitPosition(n)) {
      for (int digit = 0; digit <= 9; ++digit) ghosts.drawImage(at, DrawDigitGlyph(digit));
    } else {
      ghosts.drawImage(at, DrawSkinPicture(n));
    }
  }
  ghosts.end();
  painter.save();
  painter.resetTransform();
  painter.setOpacity(kGhostStrength);
  painter.drawImage(0, 0, layer);
  painter.restore();
}

void PaintPrint(QPainter& painter) {
  // Trim stripes run from the window frame out to the case on both sides.
  for (const auto& [left, right] : {std::pair{18.0, 114.0}, std::pair{450.0, 546.0}}) {
    painter.fillRect(QRectF(left, 92, right - left, 6), kPrintNavy);
    painter.fillRect(QRectF(left, 101, right - left, 2.5), kPrintOrange);
    painter.fillRect(QRectF(left, 106, right - left, 1.5), kPrintNavy);
  }
  painter.setPen(kPrintNavy);
  painter.setFont(PrintFont(22, true, true));
  painter.drawText(QRect(120, 6, 324, 30), Qt::AlignCenter, QStringLiteral("DOCK  RUNNER"));
  painter.setPen(QPen(kPrintOrange, 2.0));
  painter.drawLine(QPointF(150, 35), QPointF(236, 35));
  painter.drawLine(QPointF(328, 35), QPointF(414, 35));

  painter.setPen(kPrintNavy);
  painter.setFont(PrintFont(24, true));
  painter.drawText(QRect(24, 290, 190, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("MORVIK"));
  painter.setFont(PrintFont(8, true));
  painter.drawText(QRect(26, 318, 190, 12), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("LCD GAME  \u00b7  ALARM  \u00b7  CHRONO"));
  painter.setPen(QPen(kPrintOrange, 3.0));
  painter.drawLine(QPointF(26, 336), QPointF(190, 336));
  painter.setPen(kPrintNavy);
  painter.setFont(PrintFont(9, true));
  painter.drawText(QRect(452, 318, 90, 12), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("MV-50"));

  struct Label {
    QRect rect;
    const char* text;
  };
  const Label labels[] = {{{270, 328, 60, 12}, "GAME A"}, {{329, 328, 60, 12}, "GAME B"},
                          {{389, 328, 60, 12}, "TIME"},   {{210, 328, 61, 12}, "SET"},
                          {{37, 262, 60, 12}, "LEFT"},    {{467, 262, 60, 12}, "RIGHT"}};
  painter.setFont(PrintFont(9, true));
  for (const Label& label : labels) {
    painter.drawText(label.rect, Qt::AlignCenter, QString::fromLatin1(label.text));
  }
}

// Everything outside the outline becomes see-through key colour with alpha 0 (so a reader that
// drops the alpha still sees exact key colour), everything inside fully opaque.
QImage HardEdged(const QImage& painted) {
  QImage mask = ArtImage(kBodySize, QImage::Format_ARGB32);
  mask.fill(Qt::transparent);
  {
    QPainter painter(&mask);
    painter.fillPath(Outline(), Qt::white);
  }
  QImage body = painted.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < body.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(body.scanLine(y));
    const auto* inside = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < body.width(); ++x) {
      row[x] = qAlpha(inside[x]) != 0 ? (row[x] | 0xff000000u) : qRgba(255, 0, 255, 0);
    }
  }
  return body;
}

}  // namespace

QImage DrawBody(UnitButton pressed) {
  QImage painted = ArtImage(kBodySize, QImage::Format_ARGB32_Premultiplied);
  painted.fill(Qt::transparent);
  QPainter painter(&painted);
  PaintCase(painter);
  PaintWindowFrame(painter);
  PaintScenery(painter);
  PaintGhosts(painter);
  PaintPrint(painter);
  PaintUnitButtons(painter, pressed);
  painter.end();
  return HardEdged(painted);
}

}  // namespace skin_art
