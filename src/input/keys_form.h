#pragma once
// The key settings window: one list of the 44 table keys for each of the five unit buttons. It
// refuses two buttons on one key (their labels turn red and Accept is disabled), and Accept
// stores all five choices at once, gives the keys their codes and renews the button hints. It is
// shown without being modal while the main window is disabled; Accept and Esc enable it again.
// The lists keep what the user left in them between openings, accepted or not.

#include <array>
#include <cstdint>

#include "forms/controls.h"
#include "forms/form.h"
#include "shell/host.h"

namespace morvik {

class TForm1;

class TKeysForm : public forms::Form {
 public:
  TKeysForm(Host& host, TForm1& main);

  Host& host;
  TForm1& Form1;

  // --- controls, in design order
  forms::Label la_4{*this, "la_4"};
  forms::Label la_5{*this, "la_5"};
  forms::Label la_controls{*this, "la_controls"};
  forms::Label la_main{*this, "la_main"};
  forms::Label la_1{*this, "la_1"};
  forms::Label la_2{*this, "la_2"};
  forms::Label la_3{*this, "la_3"};
  forms::ComboBox cb_4{*this, "cb_4"};
  forms::Button btn_accept{*this, "btn_accept"};
  forms::ComboBox cb_5{*this, "cb_5"};
  forms::ComboBox cb_1{*this, "cb_1"};
  forms::ComboBox cb_2{*this, "cb_2"};
  forms::ComboBox cb_3{*this, "cb_3"};

  // The labels and lists by action number, 1 Game A to 5 Right (entry 0 is unused).
  std::array<forms::Label*, 6> labels{};
  std::array<forms::ComboBox*, 6> lists{};

  void FormCreate();
  void FormActivate();
  void FormKeyDown(uint16_t& key, forms::ShiftState shift);
  void cbChange();
  void btn_acceptClick();
  // True when two lists show the same text; marks the labels of every such pair red.
  bool CheckKeys();

 private:
  void ApplyDesign();
};

}  // namespace morvik
