// The display operations of the unit's liquid-crystal panel.

#include "unit/unit.h"

namespace morvik {

void Unit::Vid_Show_All(bool on) {
  for (const int icon : {segment::kPanelGameA, segment::kPanelGameB, segment::kTime1,
                         segment::kTime2, segment::kTimeAm, segment::kTimePm, segment::kBell,
                         segment::kAlarm, segment::kDate, segment::kChrono, segment::kTimeColon}) {
    Show(icon, on);
  }
  // The digit positions, once shown, stay shown: a blank digit is a position without a glyph.
  for (int i = 1; i <= 4; ++i) Show(Vid_Digit_Pos[i], true);
  Vid_Show_Panel_Score(8888, true);
  Vid_Show_Panel_Miss(on ? 10 : 0);
  Vid_Show_All_Gate(on);
  Vid_Show_All_Hero(on);
  Vid_Show_All_Item(on);
  Vid_Show_All_Miss(on);
}

void Unit::Vid_Show_All_Gate(bool on) {
  for (int i = 1; i <= 2; ++i) Show(Vid_Gate[i], on);
}

void Unit::Vid_Show_All_Hero(bool on) {
  for (const int hero : Vid_Hero) {
    if (hero) Show(hero, on);
  }
}

void Unit::Vid_Show_All_Item(bool on) {
  for (int row = 1; row <= 2; ++row) {
    for (int cell = 1; cell <= 10; ++cell) Show(Vid_Item[row][cell], on);
  }
}

void Unit::Vid_Show_All_Miss(bool on) {
  for (int i = 1; i <= 5; ++i) Show(Vid_Miss[i], on);
}

void Unit::Vid_Show_Panel_Miss(int count) {
  for (int i = 1; i <= 10; ++i) Show(Vid_Panel_Miss[i], i <= count);
}

void Unit::Vid_Show_Panel_Score(int value, bool on) {
  // The panel shows the last four digits. Nothing the unit counts goes below zero, but a
  // hand-edited high score can: it shows as 0 rather than as glyphs that do not exist.
  int x = value < 0 ? 0 : value;
  while (x >= 10000) x -= 10000;
  if (!on) {
    for (int i = 1; i <= 4; ++i) BlankDigit(i);
    return;
  }
  // Leading zeros are blank; the units digit always shows.
  if (x > 999)
    ShowDigit(1, (x / 1000) % 10);
  else
    BlankDigit(1);
  if (x > 99)
    ShowDigit(2, (x / 100) % 10);
  else
    BlankDigit(2);
  if (x > 9)
    ShowDigit(3, (x / 10) % 10);
  else
    BlankDigit(3);
  ShowDigit(4, x % 10);
}

void Unit::Vid_Show_Gate(int gate) {
  for (int i = 1; i <= 2; ++i) Show(Vid_Gate[i], i == gate);
}

void Unit::Vid_Show_Hero(int position, bool on) {
  // Positions 0 and 10 have no segment; nothing shows for them.
  if (position < 1 || position > 11 || !Vid_Hero[position]) return;
  Show(Vid_Hero[position], on);
}

void Unit::ShowDigit(int position, int digit) {
  if (digit >= 0 && digit <= 9) WriteGlyph(position, digit);
}

void Unit::BlankDigit(int position) { WriteGlyph(position, kBlank); }

void Unit::WriteGlyph(int position, int glyph) {
  glyph_[static_cast<size_t>(position)] = glyph;
  changed_.set(static_cast<size_t>(Vid_Digit_Pos[position]));
  if (on_glyph_written) on_glyph_written(position, glyph);
}

}  // namespace morvik
