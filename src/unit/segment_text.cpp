/*
 * Emits one character per segment in number order, so segment n is character n - 1; an unlit digit
 * position gives '.' whatever its glyph.
 */
#include "unit/segment_text.h"

namespace morvik {

std::string SegmentText(const Unit& unit) {
  std::string text;
  for (int n = 1; n <= segment::kCount; ++n) {
    const int position = segment::DigitPosition(n);
    if (!unit.Lit(n))
      text += '.';
    else if (position == 0)
      text += '#';
    else if (unit.Glyph(position) == kBlank)
      text += ' ';
    else
      text += static_cast<char>('0' + unit.Glyph(position));
  }
  return text;
}

}  // namespace morvik
