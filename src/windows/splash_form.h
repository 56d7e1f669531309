#pragma once
// The start window: title, version, the packaging picture, two links, the choice of sound output
// and Play. Play starts the sound, centres the main window and switches the unit on; it runs at
// once, within creation, when an output is stored and the window is set to be skipped. It is
// visible from its creation and never shown again once Play has closed it; Esc ends the program.

#include <cstdint>
#include <string>

#include "forms/controls.h"
#include "forms/form.h"
#include "shell/host.h"
#include "windows/author_info.h"

namespace morvik {

class TForm1;

class TSplashForm : public forms::Form {
 public:
  TSplashForm(Host& host, TForm1& main);

  Host& host;
  TForm1& Form1;

  // --- controls, bottom to top
  forms::Image im_background{*this, "im_background"};
  forms::Image im_box_picture{*this, "im_box_picture"};
  forms::Label la_game_title{*this, "la_game_title"};
  forms::Label la_version{*this, "la_version"};
  forms::Label la_release_date{*this, "la_release_date"};
  forms::Label la_website_1{*this, "la_website_1"};
  forms::Label la_website_2{*this, "la_website_2"};
  forms::Label la_email_1{*this, "la_email_1"};
  forms::Label la_email_2{*this, "la_email_2"};
  forms::Label la_sound_select{*this, "la_sound_select"};
  forms::ComboBox cb_sound{*this, "cb_sound"};
  forms::Image btn_play{*this, "btn_play"};
  forms::Image btn_play_disabled{*this, "btn_play_disabled"};
  forms::Image btn_paypal{*this, "btn_paypal"};
  forms::CheckBox chb_splashscreen{*this, "chb_splashscreen"};

  void FormCreate();
  void FormActivate();
  void FormKeyDown(uint16_t& key, forms::ShiftState shift);
  void cb_soundChange();
  void btn_playClick();
  void btn_paypalClick();
  void la_website_2Click();
  void la_email_2Click();

 private:
  void ApplyDesign();
  // Hands an address to the desktop when it is one of the kinds the program opens at all.
  void OpenLink(const std::string& address);

  AuthorInfo author_;
  bool played_ = false;
};

}  // namespace morvik
