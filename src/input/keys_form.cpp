/*
 * Builds the key settings window in code and carries the five key choices between its lists and
 * Inp_Keys of the main form. The constructor lays out the controls and fills the first list, then
 * FormCreate copies that list to the other four and selects the current choices. A change in a
 * list runs the clash check, which decides whether the accept button is enabled. Accepting writes
 * the choices back to the main form, derives their codes and renews the hints.
 */
#include "input/keys_form.h"

#include <string>
#include <vector>

#include "keys/key_table.h"
#include "shell/tform1.h"
#include "system/vk.h"

namespace morvik {

namespace {

constexpr int kListWidth_px = 120;
constexpr int kListHeight_px = 21;
constexpr int kRowTop_px[] = {29, 61, 93};
// Labels sit on the text line of the list beside them.
constexpr int kLabelOffset_px = 4;
constexpr int kLabelHeight_px = 13;

// Bold white Arial; the two group headings are underlined as well.
forms::Font LabelFont(bool heading) { return {"Arial", 11, true, false, heading, forms::kWhite}; }

}  // namespace

TKeysForm::TKeysForm(Host& h, TForm1& main) : forms::Form("KeysForm"), host(h), Form1(main) {
  ApplyDesign();
}

void TKeysForm::ApplyDesign() {
  ApplyLook({.caption = "Key settings",
             .client_width_px = 448,
             .client_height_px = 163,
             .color = forms::kNavy,
             .border_style = forms::BorderStyle::kSingle,
             .key_preview = true,
             .font = {"Arial", 11}});
  utility = true;

  la_main.SetCaption("Main operations");
  la_main.SetBounds({8, 8, 112, 14});
  la_controls.SetCaption("Game controls");
  la_controls.SetBounds({328, 8, 112, 14});
  la_controls.alignment = forms::Alignment::kRight;
  for (forms::Label* heading : {&la_main, &la_controls}) {
    heading->SetFont(LabelFont(true));
    heading->SetTransparent(true);
  }

  labels = {nullptr, &la_1, &la_2, &la_3, &la_4, &la_5};
  lists = {nullptr, &cb_1, &cb_2, &cb_3, &cb_4, &cb_5};
  const char* const captions[] = {"", "Game A", "Game B", "Time", "Left", "Right"};
  for (int n = 1; n <= 5; ++n) {
    const bool left_group = n <= 3;
    // Actions 1 to 3 use all three rows and 4 and 5 start again at the top: action 3 gets 93,
    // action 4 gets 29.
    const int row_top = kRowTop_px[left_group ? n - 1 : n - 4];
    forms::Label& label = *labels[n];
    label.SetCaption(captions[n]);
    label.SetFont(LabelFont(false));
    label.SetTransparent(true);
    if (left_group) {
      label.SetBounds({136, row_top + kLabelOffset_px, 72, kLabelHeight_px});
    } else {
      label.SetBounds({240, row_top + kLabelOffset_px, 72, kLabelHeight_px});
      label.alignment = forms::Alignment::kRight;
    }
    forms::ComboBox& list = *lists[n];
    list.SetBounds({left_group ? 8 : 320, row_top, kListWidth_px, kListHeight_px});
    list.font = {"Arial", 11, false, false, false, forms::kBlack};
    list.color = forms::kWhite;
    list.on_change = [this] { cbChange(); };
    list.tab_order = n - 1;
  }

  // Table entry 1 lands at list position 0, so a position is the table index - 1 everywhere in
  // this window.
  std::vector<std::string> texts;
  for (int index = 1; index <= kKeyCount; ++index) texts.emplace_back(KeyTable()[index].list_text);
  cb_1.SetItems(std::move(texts));

  btn_accept.caption = "- ACCEPT -";
  btn_accept.SetBounds({183, 130, 82, 25});
  btn_accept.font = {"Arial", 11, true};
  btn_accept.cursor = forms::Cursor::kHandPoint;
  btn_accept.on_click = [this] { btn_acceptClick(); };
  btn_accept.tab_order = 5;

  on_activate = [this] { FormActivate(); };
  // A close from outside (the window manager's close key) leaves like Esc: nothing stored and
  // the main window taking input again, so the program is never left without a way on.
  on_close = [this] { Form1.SetEnabled(true); };
  on_key_down = [this](uint16_t& key, forms::ShiftState shift) { FormKeyDown(key, shift); };
}

void TKeysForm::FormCreate() {
  for (int n = 2; n <= 5; ++n) lists[n]->SetItems(cb_1.Items());
  // A stored index of 39 selects position 38, the left arrow. The closing cbChange then brings the
  // label colours and the accept button in line with the loaded choices.
  for (int n = 1; n <= 5; ++n) lists[n]->SetItemIndex(Form1.Inp_Keys[n].Index - 1);
  cbChange();
}

void TKeysForm::FormActivate() { SetFocus(&cb_1); }

void TKeysForm::cbChange() { btn_accept.SetEnabled(!CheckKeys()); }

bool TKeysForm::CheckKeys() {
  // Every label goes back to white first, so a clash that was just resolved leaves no red behind.
  // Comparing texts is enough to compare keys because no two table entries share a list text.
  for (int n = 1; n <= 5; ++n) labels[n]->SetFontColor(forms::kWhite);
  bool clash = false;
  for (int j = 1; j <= 5; ++j) {
    for (int k = 1; k <= 5; ++k) {
      if (j == k || lists[j]->Text() != lists[k]->Text()) continue;
      labels[j]->SetFontColor(forms::kRed);
      labels[k]->SetFontColor(forms::kRed);
      clash = true;
    }
  }
  return clash;
}

void TKeysForm::btn_acceptClick() {
  for (int n = 1; n <= 5; ++n) {
    // The index has to be set before AssignWord, which reads it to find the code. The hints wait
    // until after the loop because they use all five indexes.
    Form1.Inp_Keys[n].Index = lists[n]->ItemIndex() + 1;
    if (Form1.Settings)
      Form1.Settings->WriteInteger("Key" + std::to_string(n), Form1.Inp_Keys[n].Index);
    AssignWord(n, Form1.Inp_Keys);
  }
  Form1.Inp_Set_Hints();
  Form1.SetEnabled(true);
  Hide();
}

void TKeysForm::FormKeyDown(uint16_t& key, forms::ShiftState) {
  if (key == sys::vk::kReturn) {
    // Return calls the handler directly rather than through the button, so it has to test for a
    // clash's disabled button itself.
    if (btn_accept.Enabled()) btn_acceptClick();
    key = 0;
  } else if (key == sys::vk::kEscape) {
    Form1.SetEnabled(true);
    Hide();
    key = 0;
  }
}

}  // namespace morvik
