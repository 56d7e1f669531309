/*
 * Runs the start window from layout to Play. The constructor lays out the controls and shows the
 * window; FormCreate then fills in the texts and the stored settings, and either presses Play
 * itself or centres the window and waits. The sound list decides through cb_soundChange whether
 * Play is enabled, and both the button and the keys end in btn_playClick, which starts the sound,
 * places the main window, switches the unit on and closes this window. Splash_Pending, held by the
 * main window, tells its first activation whether this window must still be brought to the front.
 */
#include "windows/splash_form.h"

#include <QImage>
#include <algorithm>
#include <vector>

#include "shell/design_pictures.h"
#include "shell/tform1.h"
#include "system/desktop.h"
#include "system/vk.h"
#include "system/window_placement.h"

namespace morvik {

namespace {

constexpr forms::Color kLinkBlue{24, 82, 148};

}  // namespace

TSplashForm::TSplashForm(Host& h, TForm1& main) : forms::Form("SplashForm"), host(h), Form1(main) {
  ApplyDesign();
}

void TSplashForm::ApplyDesign() {
  ApplyLook({.caption = "About this game...",
             .client_width_px = 460,
             .client_height_px = 420,
             .color = forms::kWhite,
             .border_style = forms::BorderStyle::kSingle,
             .key_preview = true,
             .font = {"Arial", 12}});

  // The window's pictures, decoded side by side.
  const std::vector<forms::Picture> pictures =
      DesignPictures(host, {"splash_background.png", "splash_box.png", "btn_play.png",
                            "btn_play_disabled.png", "btn_donate.png"});
  // Pictures are picked by their position in the list of names above, so a name inserted there
  // shifts every index below.
  im_background.SetBounds({0, 0, 460, 420});
  im_background.SetPicture(pictures[0]);
  im_box_picture.SetBounds({0, 56, 460, 160});
  im_box_picture.SetCenter(true);
  im_box_picture.SetPicture(pictures[1]);

  const forms::Font heading{"Arial", 12, true, false, false, forms::kWhite};
  const forms::Font text{"Arial", 12, false, false, false, forms::kBlack};
  const forms::Font link{"Arial", 12, true, false, true, kLinkBlue};
  // The font member refers to the three local fonts above, which outlive the table; a temporary
  // font put in a row would be gone before the loop reads it.
  struct LabelDesign {
    forms::Label& label;
    forms::Rect bounds;
    const forms::Font& font;
    forms::Alignment alignment;
  };
  const LabelDesign labels[] = {
      {la_game_title, {0, 12, 460, 15}, heading, forms::Alignment::kCenter},
      {la_version, {0, 28, 460, 15}, heading, forms::Alignment::kCenter},
      {la_release_date, {0, 236, 460, 15}, text, forms::Alignment::kCenter},
      {la_website_1, {118, 259, 56, 15}, text, forms::Alignment::kLeft},
      {la_website_2, {174, 259, 168, 15}, link, forms::Alignment::kLeft},
      {la_email_1, {118, 282, 56, 15}, text, forms::Alignment::kLeft},
      {la_email_2, {174, 282, 168, 15}, link, forms::Alignment::kLeft},
      {la_sound_select, {98, 308, 116, 15}, text, forms::Alignment::kLeft},
  };
  for (const LabelDesign& d : labels) {
    d.label.SetBounds(d.bounds);
    d.label.SetFont(d.font);
    d.label.SetTransparent(true);
    d.label.alignment = d.alignment;
  }
  la_website_1.SetCaption("website:");
  la_email_1.SetCaption("email:");
  la_sound_select.SetCaption("Select sound driver:");
  la_website_2.cursor = forms::Cursor::kHandPoint;
  la_email_2.cursor = forms::Cursor::kHandPoint;
  la_website_2.on_click = [this] { la_website_2Click(); };
  la_email_2.on_click = [this] { la_email_2Click(); };

  cb_sound.SetBounds({217, 308, 144, 21});
  // FormCreate uses the stored SoundMode as an index into this list, so a new order changes what a
  // stored number selects. The text matters too, as btn_playClick hands it to Snd_Init.
  cb_sound.SetItems({"Microsoft DirectSound", "Windows MultiMedia", "(no sound)"});
  cb_sound.drop_down_count = 3;
  cb_sound.font = text;
  cb_sound.on_change = [this] { cb_soundChange(); };

  btn_play.SetBounds({116, 340, 107, 30});
  btn_play.SetPicture(pictures[2]);
  btn_play.cursor = forms::Cursor::kHandPoint;
  btn_play.on_click = [this] { btn_playClick(); };
  // Lies exactly over btn_play; cb_soundChange shows one of the two at a time, and this one
  // carries the hint that explains why Play is not available.
  btn_play_disabled.SetBounds({116, 340, 107, 30});
  btn_play_disabled.SetPicture(pictures[3]);
  btn_play_disabled.cursor = forms::Cursor::kHelp;
  btn_play_disabled.hint = "please select sound driver first";
  btn_play_disabled.show_hint = true;
  btn_play_disabled.SetVisible(false);
  btn_paypal.SetBounds({237, 340, 107, 30});
  btn_paypal.SetPicture(pictures[4]);
  btn_paypal.cursor = forms::Cursor::kHandPoint;
  btn_paypal.on_click = [this] { btn_paypalClick(); };

  chb_splashscreen.SetBounds({12, 391, 444, 17});
  chb_splashscreen.caption = "Display this splash screen at startup";
  chb_splashscreen.font = {"Arial", 12, false, false, false, forms::kWhite};
  chb_splashscreen.color = forms::kNavy;
  chb_splashscreen.SetChecked(true);

  cb_sound.tab_order = 0;
  chb_splashscreen.tab_order = 1;
  on_activate = [this] { FormActivate(); };
  on_key_down = [this](uint16_t& key, forms::ShiftState shift) { FormKeyDown(key, shift); };
  // The window has no close box; closed from outside before Play (the window manager's close
  // key), it ends the program like Esc, instead of leaving it running with nothing on screen.
  on_close = [this] {
    if (!played_) host.desktop.EndProgram();
  };
  SetVisible(true);
}

// Form1.Settings is used without a null test here and in btn_playClick, so the main window must
// have its settings before this runs.
void TSplashForm::FormCreate() {
  author_ = LoadAuthorInfo(host.data.Find("Author.ini"));
  la_game_title.SetCaption(kApplicationTitle);
  la_version.SetCaption("Version " MORVIK_VERSION " * Final *");
  la_release_date.SetCaption(author_.release_line);
  la_website_2.SetCaption(author_.website_text.empty() ? author_.website : author_.website_text);
  la_email_2.SetCaption(author_.email_text.empty() ? author_.email : author_.email_text);

  const int sound_mode = Form1.Settings->ReadInteger("SoundMode", -1);
  const int entries = static_cast<int>(cb_sound.Items().size());
  // A missing or out-of-range value selects nothing: with three entries 0 to 2 are taken, while 3
  // or -1 gives -1 and leaves the choice to the user.
  cb_sound.SetItemIndex(sound_mode >= 0 && sound_mode < entries ? sound_mode : -1);
  chb_splashscreen.SetChecked(Form1.Settings->ReadBool("SplashScreen", true));

  if (!cb_sound.Text().empty() && !chb_splashscreen.Checked()) {
    // Moved left and up by its own size, 460 and 420 pixels, the window is off the corner of the
    // screen area while Play runs.
    SetLeft(-ClientWidth());
    SetTop(-ClientHeight());
    // Cleared before Play, so that the main window's activation does not show this window again.
    Form1.Splash_Pending = false;
    btn_playClick();
    return;
  }
  sys::CentreOnScreen(*this, sys::ScreenOf(Form1, host.desktop));
  // Called directly to bring the two Play pictures in line with the stored choice.
  cb_soundChange();
}

void TSplashForm::FormActivate() { SetFocus(&cb_sound); }

void TSplashForm::cb_soundChange() {
  const bool chosen = !cb_sound.Text().empty();
  // The enabled state is set as well as the visible one because FormKeyDown tests it before
  // letting Enter or 1 start the game.
  btn_play.SetEnabled(chosen);
  btn_play.SetVisible(chosen);
  btn_play_disabled.SetVisible(!btn_play.Enabled());
}

void TSplashForm::btn_playClick() {
  // When the sound cannot be started, nothing is stored or switched on and the window stays open
  // for another choice.
  if (!Form1.snd.Snd_Init(cb_sound.Text(), *Form1.Settings)) return;
  Form1.Settings->WriteBool("SplashScreen", chb_splashscreen.Checked());
  // Keeps the check mark in the main window's pop-up menu equal to the value just stored.
  Form1.pm_11_splashscreen.checked = chb_splashscreen.Checked();
  // Placing comes before SwitchOn, so the unit starts in its final position; from here on
  // Opt_Store_Place may also record where the window stands.
  Form1.Opt_Place_At_Play();
  Form1.unit.SwitchOn();
  // Set before Close, because the on_close handler ends the program while this is still false.
  played_ = true;
  Close();
}

void TSplashForm::FormKeyDown(uint16_t& key, forms::ShiftState) {
  switch (key) {
    case sys::vk::kReturn:
    case sys::vk::k1:
      // The fixed key 1 of the main keyboard, whatever key Game A has been given.
      if (btn_play.Enabled()) {
        btn_playClick();
        // The key is cleared only when Play was pressed; with no sound driver chosen, Enter and 1
        // keep their value for the caller.
        key = 0;
      }
      break;
    case sys::vk::kEscape:
      host.desktop.EndProgram();
      key = 0;
      break;
    default:
      break;
  }
}

void TSplashForm::btn_paypalClick() { OpenLink(author_.donation); }

void TSplashForm::la_website_2Click() { OpenLink(author_.website); }

void TSplashForm::la_email_2Click() {
  // The test is needed because MailAddress turns an empty string into a bare "mailto:", which is
  // no longer empty.
  if (!author_.email.empty()) OpenLink(MailAddress(author_.email));
}

void TSplashForm::OpenLink(const std::string& address) {
  if (sys::IsOpenableAddress(address)) host.desktop.OpenAddress(address);
}

// The main window's first activation puts the start window in front, unless it was skipped.
void TForm1::FormActivate() {
  // Undoes the pause set by FormDeactivate on every activation, and returns at once when the game
  // is not paused.
  Gam_Pause(false);
  if (!Splash_Pending) return;
  // Cleared before Show, so an activation that arrives while the start window is being raised
  // stops at the test above.
  Splash_Pending = false;
  // The start window is visible from its creation; showing it here puts it in front.
  if (SplashForm) {
    SplashForm->Show();
    SplashForm->BringToFront();
  }
}

}  // namespace morvik
