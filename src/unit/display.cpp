// The segment tables and the display operations of the unit's liquid-crystal panel.

#include "shell/tform1.h"

namespace morvik {

void TForm1::BuildSegmentTables() {
  Vid_Digit_Pos = {nullptr, &im_panel_digit_pos_1, &im_panel_digit_pos_2, &im_panel_digit_pos_3,
                   &im_panel_digit_pos_4};
  Vid_Number = {&im_panel_number_0, &im_panel_number_1, &im_panel_number_2, &im_panel_number_3,
                &im_panel_number_4, &im_panel_number_5, &im_panel_number_6, &im_panel_number_7,
                &im_panel_number_8, &im_panel_number_9};
  Vid_Panel_Miss = {nullptr,           &im_panel_miss_01, &im_panel_miss_02, &im_panel_miss_03,
                    &im_panel_miss_04, &im_panel_miss_05, &im_panel_miss_06, &im_panel_miss_07,
                    &im_panel_miss_08, &im_panel_miss_09, &im_panel_miss_10};
  Vid_Hero = {nullptr,     &im_hero_01, &im_hero_02, &im_hero_03, &im_hero_04, &im_hero_05,
              &im_hero_06, &im_hero_07, &im_hero_08, &im_hero_09, nullptr,     &im_hero_11};
  Vid_Miss = {nullptr, &im_miss_1, &im_miss_2_3, &im_miss_4_5, &im_miss_6_7, &im_miss_8_9};
  Vid_Gate = {nullptr, &im_gate_1_up, &im_gate_2_down};
  Vid_Item[1] = {nullptr,       &im_item_1_01, &im_item_1_02, &im_item_1_03,
                 &im_item_1_04, &im_item_1_05, &im_item_1_06, &im_item_1_07,
                 &im_item_1_08, &im_item_1_09, &im_item_1_10};
  Vid_Item[2] = {nullptr,       &im_item_2_01, &im_item_2_02, &im_item_2_03,
                 &im_item_2_04, &im_item_2_05, &im_item_2_06, &im_item_2_07,
                 &im_item_2_08, &im_item_2_09, &im_item_2_10};
}

void TForm1::Vid_Show_All(bool on) {
  for (forms::Image* icon : {&im_panel_game_a, &im_panel_game_b, &im_panel_time_1, &im_panel_time_2,
                             &im_panel_time_am, &im_panel_time_pm, &im_panel_bell, &im_panel_alarm,
                             &im_panel_date, &im_panel_chrono, &im_panel_time_colon}) {
    icon->SetVisible(on);
  }
  // The digit positions, once shown, stay shown: a blank digit is a position without a picture.
  for (int i = 1; i <= 4; ++i) Vid_Digit_Pos[i]->SetVisible(true);
  Vid_Show_Panel_Score(8888, true);
  Vid_Show_Panel_Miss(on ? 10 : 0);
  Vid_Show_All_Gate(on);
  Vid_Show_All_Hero(on);
  Vid_Show_All_Item(on);
  Vid_Show_All_Miss(on);
}

void TForm1::Vid_Show_All_Gate(bool on) {
  for (int i = 1; i <= 2; ++i) Vid_Gate[i]->SetVisible(on);
}

void TForm1::Vid_Show_All_Hero(bool on) {
  for (forms::Image* hero : Vid_Hero) {
    if (hero) hero->SetVisible(on);
  }
}

void TForm1::Vid_Show_All_Item(bool on) {
  for (int row = 1; row <= 2; ++row) {
    for (int cell = 1; cell <= 10; ++cell) Vid_Item[row][cell]->SetVisible(on);
  }
}

void TForm1::Vid_Show_All_Miss(bool on) {
  for (int i = 1; i <= 5; ++i) Vid_Miss[i]->SetVisible(on);
}

void TForm1::Vid_Show_Panel_Miss(int count) {
  for (int i = 1; i <= 10; ++i) Vid_Panel_Miss[i]->SetVisible(i <= count);
}

void TForm1::Vid_Show_Panel_Score(int value, bool on) {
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

void TForm1::Vid_Show_Gate(int gate) {
  for (int i = 1; i <= 2; ++i) Vid_Gate[i]->SetVisible(i == gate);
}

void TForm1::Vid_Show_Hero(int position, bool on) {
  // Positions 0 and 10 have no segment; nothing shows for them.
  if (position < 1 || position > 11 || !Vid_Hero[position]) return;
  Vid_Hero[position]->SetVisible(on);
}

void TForm1::ShowDigit(int position, int digit) {
  if (digit < 0 || digit > 9) return;
  Vid_Digit_Pos[position]->SetPicture(Vid_Number[digit]->GetPicture());
}

void TForm1::BlankDigit(int position) { Vid_Digit_Pos[position]->ClearPicture(); }

}  // namespace morvik
