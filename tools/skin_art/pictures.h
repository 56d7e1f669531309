#pragma once
// Every picture of the default skin, drawn from code. DrawSkinPicture gives the picture of one
// skin section (Image1 to Image85) at exactly its design size, or a null image for a section
// that has no picture of its own (the digit positions). The other functions are the painters
// behind it, one group per file.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <string_view>

namespace skin_art {

QImage DrawSkinPicture(int image_no);

// The LCD's segments are skin sections 14 to 85: the panel's marks and digit positions, the
// digit glyphs the positions show (kept outside the glass), and the playfield's figures.
inline constexpr int kFirstSegment = 14;
inline constexpr int kLastSegment = 85;
constexpr bool IsDigitPosition(int image_no) { return image_no >= 26 && image_no <= 29; }
constexpr bool IsDigitGlyph(int image_no) { return image_no >= 39 && image_no <= 48; }
// How strongly an unlit segment's ghost darkens the glass, as a share of the lit ink's opacity.
inline constexpr double kGhostStrength = 0.06;
// The design rectangle of skin section `image_no` (1-85), on the 564 x 372 body.
QRect DesignRect(int image_no);

// The unit's buttons, each with its design rectangle on the body.
enum class UnitButton { kNone, kGameA, kGameB, kTime, kLeft, kRight };

// The body, 564 x 372: opaque inside its outline, fully see-through outside, the outline
// hard-edged. Every button is drawn released except `pressed`.
QImage DrawBody(UnitButton pressed);
// Paints the buttons and their printed surroundings onto the body (body_art calls it).
void PaintUnitButtons(QPainter& painter, UnitButton pressed);

// Panel marks: icons, miss marks, colon, digit glyphs. `name` is the control's name.
QImage DrawPanelMark(std::string_view name, QSize size);
QImage DrawDigitGlyph(int digit);

// The hero at place 1-9 or 11.
QImage DrawHero(int place, QSize size);
// Items: row 1 (hanging crates) or row 2 (rolling drums), cell 1-10.
QImage DrawItem(int row, int cell, QSize size);
// Whether the item in `cell` of `row` can hit the hero, by the game's own collision table. A
// crate that can hit hangs low on a long rope, down towards his head; a drum that can hit rolls
// high, up through the gap in the walkway; the others keep clear of his path.
bool ItemCanHit(int row, int cell);
// The hero's path as the scenery prints it, in body pixels: a clearance line above his head and
// the walkway deck under his feet. Both are broken where items cross into the path, and only the
// items that can hit reach past them: the lowered crates through the clearance line, the raised
// drums up to the deck's underside.
// The lowest point of the drum in lower cell `cell` when it rolls raised, where the conveyor's
// hump must run under it.
double RaisedDrumFoot(int cell);
struct PathBand {
  static constexpr double kClearance = 133.5;
  static constexpr double kDeckTop = 202.5;
  static constexpr double kDeckUnderside = 209.5;
};
// Miss picture 1-5 (a crash burst) and the gate, up (1) or down (2).
QImage DrawMissBurst(int miss_no, QSize size);
QImage DrawGate(int gate, QSize size);

// Glass sheen over the LCD and the full-screen backdrop.
QImage DrawScreenTop(QSize size);
QImage DrawBackdrop(QSize size);

// The logo, an enhanced metafile of kLogoPx x kLogoPx pixels (logo_metafile.cpp).
inline constexpr int kLogoPx = 64;
bool WriteLogoMetafile(const QString& path);
// A picture file as the program shows it: an .emf through the program's metafile reader (drawn
// at `scale` times its size), anything else through Qt's readers; null when it cannot be read.
QImage ReadPictureFile(const QString& path, int scale = 1);

}  // namespace skin_art
