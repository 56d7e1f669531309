// Which picture each skin section gets: the body and its cut-outs for the buttons, the panel,
// the playfield and the glass, by the section's place in the design table.

#include "pictures.h"

#include <string_view>

#include "face/skin_design.h"
#include "lcd_ink.h"

namespace skin_art {

namespace {

QImage PressedCutOut(UnitButton button, int image_no) {
  const int scale = ArtScale();
  const QRect rect = DesignRect(image_no);
  QImage cut = DrawBody(button)
                   .copy(QRect(rect.topLeft() * scale, rect.size() * scale))
                   .convertToFormat(QImage::Format_RGB32);
  cut.setDevicePixelRatio(scale);
  return cut;
}

}  // namespace

QRect DesignRect(int image_no) {
  const forms::Rect& rect = morvik::SkinDesign().at(static_cast<size_t>(image_no)).rect;
  return {rect.left, rect.top, rect.width, rect.height};
}

QImage DrawSkinPicture(int image_no) {
  const std::string_view name = morvik::SkinDesign().at(static_cast<size_t>(image_no)).name;
  const QSize size = DesignRect(image_no).size();
  switch (image_no) {
    case 1:
      return DrawBody(UnitButton::kNone);
    case 2:
      return DrawScreenTop(size);
    case 3:
      return PressedCutOut(UnitButton::kGameA, image_no);
    case 5:
      return PressedCutOut(UnitButton::kGameB, image_no);
    case 7:
      return PressedCutOut(UnitButton::kTime, image_no);
    case 10:
      return PressedCutOut(UnitButton::kLeft, image_no);
    case 12:
      return PressedCutOut(UnitButton::kRight, image_no);
    case 4:
    case 6:
    case 8:
    case 11:
    case 13:
      // The click areas are fully see-through: the released button is printed on the body,
      // and the pressed picture below must show through while the button is held.
      return NewSegment(size);
    case 9:
      return PressedCutOut(UnitButton::kNone, image_no);
    default:
      break;
  }
  if (image_no >= 26 && image_no <= 29) return {};
  if (image_no >= 14 && image_no <= 38) return DrawPanelMark(name, size);
  if (image_no >= 39 && image_no <= 48) return DrawDigitGlyph(image_no - 39);
  if (image_no >= 49 && image_no <= 57) return DrawHero(image_no - 48, size);
  if (image_no == 58) return DrawHero(11, size);
  if (image_no >= 59 && image_no <= 63) return DrawMissBurst(image_no - 58, size);
  if (image_no == 64 || image_no == 65) return DrawGate(image_no - 63, size);
  if (image_no >= 66 && image_no <= 75) return DrawItem(1, image_no - 65, size);
  if (image_no >= 76 && image_no <= 85) return DrawItem(2, image_no - 75, size);
  return {};
}

}  // namespace skin_art
