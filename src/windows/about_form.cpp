/*
 * Builds the about window in two steps and answers its clicks and keys. The constructor runs
 * ApplyDesign, which sets sizes, fonts, positions and event handlers; FormCreate then loads the
 * author's details into author_ and writes them into the value labels. The link handlers take
 * their addresses from author_ rather than from the text on the labels, so FormCreate has to run
 * before a click can open the right one. Both links and Esc end in Close.
 */
#include "windows/about_form.h"

#include <QImage>

#include "shell/design_pictures.h"
#include "shell/tform1.h"
#include "system/vk.h"
#include "system/window_placement.h"

namespace morvik {

namespace {

// Captions span 132 to 212, which is 80 pixels, and the values start where they end, so changing
// kValueLeft_px resizes both columns.
constexpr int kCaptionLeft_px = 132;
constexpr int kValueLeft_px = 212;
constexpr int kRowHeight_px = 15;

}  // namespace

TAboutForm::TAboutForm(Host& h, TForm1& main) : forms::Form("AboutForm"), host(h), Form1(main) {
  ApplyDesign();
}

void TAboutForm::ApplyDesign() {
  ApplyLook({.caption = "About the author...",
             .client_width_px = 397,
             .client_height_px = 176,
             .color = forms::kNavy,
             .border_style = forms::BorderStyle::kDialog,
             .close_box = true,
             .key_preview = true,
             .font = {"Arial", 11, false, false, false, forms::kWhite}});
  utility = true;

  im_picture.SetBounds({8, 8, 116, 160});
  im_picture.SetPicture(DesignPicture(host, "portrait.png"));

  const forms::Font caption_font{"Arial", 11, false, false, false, forms::kWhite};
  const forms::Font value_font{"Arial", 11, true, false, false, forms::kWhite};
  const forms::Font link_font{"Arial", 12, true, false, true, forms::kYellow};
  struct Row {
    forms::Label& caption;
    forms::Label& value;
    const char* text;
  };
  const Row rows[] = {{la_name_1, la_name_2, "Name:"},
                      {la_birthplace_1, la_birthplace_2, "Birthplace:"},
                      {la_birthdate_1, la_birthdate_2, "Birth date:"},
                      {la_job_1, la_job_2, "Occupation:"},
                      {la_hobby_1, la_hobby_2, "Hobby:"},
                      {la_website_1, la_website_2, "Website:"},
                      {la_email_1, la_email_2, "Email:"}};
  int top = 8;
  for (const Row& row : rows) {
    row.caption.SetCaption(row.text);
    row.caption.SetFont(caption_font);
    row.caption.SetTransparent(true);
    row.caption.SetBounds({kCaptionLeft_px, top, kValueLeft_px - kCaptionLeft_px, kRowHeight_px});
    row.value.SetFont(value_font);
    row.value.SetTransparent(true);
    // Needs the width set by ApplyLook above: 397 - 8 - 212 leaves 177 pixels, with a margin of 8
    // at the right.
    row.value.SetBounds({kValueLeft_px, top, ClientWidth() - 8 - kValueLeft_px, kRowHeight_px});
    // Tops run 8, 32 and so on to 152 for the seventh row, which ends at 167 within the height of
    // 176; an eighth would start at 176, out of view.
    top += 24;
  }
  // These exceptions must follow the loop, which gives every value label the plain value font and
  // the full column width and would overwrite them.
  forms::Font hobby_font = value_font;
  hobby_font.italic = true;
  la_hobby_2.SetFont(hobby_font);
  for (forms::Label* link : {&la_website_2, &la_email_2}) {
    link->SetFont(link_font);
    link->SetWidth(168);
    link->cursor = forms::Cursor::kHandPoint;
  }
  la_website_2.on_click = [this] { la_website_2Click(); };
  la_email_2.on_click = [this] { la_email_2Click(); };

  on_show = [this] { FormShow(); };
  on_key_down = [this](uint16_t& key, forms::ShiftState s) { FormKeyDown(key, s); };
}

void TAboutForm::FormCreate() {
  author_ = LoadAuthorInfo(host.data.Find("Author.ini"));
  la_name_2.SetCaption(author_.name);
  la_birthplace_2.SetCaption(author_.birthplace);
  la_birthdate_2.SetCaption(author_.birth_date);
  la_job_2.SetCaption(author_.occupation);
  la_hobby_2.SetCaption(author_.hobby);
  // An empty display text falls back to the address itself, so the link still has something to
  // click.
  la_website_2.SetCaption(author_.website_text.empty() ? author_.website : author_.website_text);
  la_email_2.SetCaption(author_.email_text.empty() ? author_.email : author_.email_text);
  stay_on_top = true;
}

void TAboutForm::FormShow() {
  // Centred when it first opens; afterwards it comes back where the user left it.
  if (!centre_on_show_) return;
  centre_on_show_ = false;
  sys::CentreOnScreen(*this, sys::ScreenOf(Form1, host.desktop));
}

void TAboutForm::FormKeyDown(uint16_t& key, forms::ShiftState) {
  if (key != sys::vk::kEscape) return;
  Close();
  key = 0;
}

void TAboutForm::la_website_2Click() {
  host.desktop.OpenAddress(author_.website);
  Close();
}

void TAboutForm::la_email_2Click() {
  host.desktop.OpenAddress(MailAddress(author_.email));
  Close();
}

}  // namespace morvik
