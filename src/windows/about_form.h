#pragma once
// The about window: a portrait, a column of details on the program's makers and two links (the
// web page and a new mail), all taken from Author.ini beside the executable. It is shown without
// being modal, stays on top, is centred each time it is shown, and hides on Esc, on its close
// box and after a link is followed, whether the desktop could open the link or not.

#include <cstdint>

#include "forms/controls.h"
#include "forms/form.h"
#include "shell/host.h"
#include "windows/author_info.h"

namespace morvik {

class TForm1;

class TAboutForm : public forms::Form {
 public:
  TAboutForm(Host& host, TForm1& main);

  Host& host;
  TForm1& Form1;

  // --- controls, bottom to top
  forms::Image im_picture{*this, "im_picture"};
  forms::Label la_name_1{*this, "la_name_1"};
  forms::Label la_name_2{*this, "la_name_2"};
  forms::Label la_birthplace_1{*this, "la_birthplace_1"};
  forms::Label la_birthplace_2{*this, "la_birthplace_2"};
  forms::Label la_birthdate_1{*this, "la_birthdate_1"};
  forms::Label la_birthdate_2{*this, "la_birthdate_2"};
  forms::Label la_job_1{*this, "la_job_1"};
  forms::Label la_job_2{*this, "la_job_2"};
  forms::Label la_hobby_1{*this, "la_hobby_1"};
  forms::Label la_hobby_2{*this, "la_hobby_2"};
  forms::Label la_website_1{*this, "la_website_1"};
  forms::Label la_website_2{*this, "la_website_2"};
  forms::Label la_email_1{*this, "la_email_1"};
  forms::Label la_email_2{*this, "la_email_2"};

  void FormCreate();
  void FormShow();
  void FormKeyDown(uint16_t& key, forms::ShiftState shift);
  void la_website_2Click();
  void la_email_2Click();

 private:
  void ApplyDesign();

  AuthorInfo author_;
  bool centre_on_show_ = true;
};

}  // namespace morvik
