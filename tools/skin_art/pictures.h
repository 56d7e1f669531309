#pragma once
// Every picture of the default skin, drawn from code. DrawSkinPicture gives the picture of one
// skin section (Image1 to Image85) at exactly its design size, or a null image for a section
// that has no picture of its own (the digit positions). The other functions are the painters
// behind it, one group per file.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <string_view>

namespace skin_art {

QImage DrawSkinPicture(int image_no);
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
// Miss picture 1-5 (a crash burst) and the gate, up (1) or down (2).
QImage DrawMissBurst(int miss_no, QSize size);
QImage DrawGate(int gate, QSize size);

// Glass sheen over the LCD, the full-screen backdrop and the logo.
QImage DrawScreenTop(QSize size);
QImage DrawBackdrop(QSize size);
QImage DrawLogo(QSize size);

}  // namespace skin_art
