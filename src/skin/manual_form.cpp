/*
 * Shows the skin's page pictures one at a time in a window that can be dragged, turned and closed
 * by mouse or keyboard. FormCreate must run before Open: it fills the page table and takes the
 * window's size from the skin, while Open has the pictures read. Buttons and keys share the same
 * press and release methods; a press only changes the look, and the release acts. The page number
 * outlives closing, so the next showing returns to the page last viewed.
 */
#include "skin/manual_form.h"

#include <QImage>
#include <algorithm>

#include "shell/design_pictures.h"
#include "shell/tform1.h"
#include "system/vk.h"
#include "system/window_placement.h"

namespace morvik {

namespace {

constexpr int kButtonWidth_px = 16;
constexpr int kButtonHeight_px = 14;
constexpr int kButtonMargin_px = 4;

}  // namespace

TManualForm::TManualForm(Host& h, TForm1& main) : forms::Form("ManualForm"), host(h), Form1(main) {
  ApplyDesign();
}

void TManualForm::ApplyDesign() {
  ApplyLook({.caption = "Manual", .color = forms::kWhite, .key_preview = true, .font = {}});

  // These images only store pictures. Vid_Show_Page copies the current one into im_page_top, so
  // they stay hidden.
  for (forms::Image* page : {&im_page_02, &im_page_03, &im_page_04, &im_page_05, &im_page_06,
                             &im_page_07, &im_page_08}) {
    page->SetVisible(false);
  }
  sh_page_top.pen_color = forms::kBlack;
  sh_page_top.pen_width_px = 1;
  sh_page_top.on_mouse_down = [this](forms::MouseButton b, forms::ShiftState s, int x, int y) {
    sh_page_topMouseDown(b, s, x, y);
  };
  sh_page_top.on_mouse_move = [this](forms::ShiftState s, int x, int y) {
    sh_page_topMouseMove(s, x, y);
  };

  // Each button is a pressed picture under a released one; only the released picture answers
  // the pointer, and its release comes back to it through the capture wherever the pointer is.
  struct ButtonDesign {
    forms::Image& down;
    forms::Image& up;
    const char* down_file;
    const char* up_file;
    void (TManualForm::*press)();
    void (TManualForm::*release)();
  };
  const ButtonDesign buttons[] = {
      {btn_close_down, btn_close_up, "manual_close_down.png", "manual_close_up.png",
       &TManualForm::Inp_esc_down, &TManualForm::Inp_esc_up},
      {btn_left_down, btn_left_up, "manual_left_down.png", "manual_left_up.png",
       &TManualForm::Inp_left_down, &TManualForm::Inp_left_up},
      {btn_right_down, btn_right_up, "manual_right_down.png", "manual_right_up.png",
       &TManualForm::Inp_right_down, &TManualForm::Inp_right_up},
  };
  for (const ButtonDesign& b : buttons) {
    b.down.SetPicture(DesignPicture(host, b.down_file));
    b.up.SetPicture(DesignPicture(host, b.up_file));
    // Copied out because the handlers outlive this function, while b refers to an entry of the
    // local array.
    const auto press = b.press;
    const auto release = b.release;
    b.up.on_mouse_down = [this, press](forms::MouseButton button, forms::ShiftState, int, int) {
      if (button == forms::MouseButton::kLeft) (this->*press)();
    };
    b.up.on_mouse_up = [this, release](forms::MouseButton button, forms::ShiftState, int, int) {
      if (button == forms::MouseButton::kLeft) (this->*release)();
    };
  }
  // As designed for page 1: no previous-page button.
  btn_left_down.SetVisible(false);
  btn_left_up.SetVisible(false);

  on_show = [this] { FormShow(); };
  on_key_down = [this](uint16_t& key, forms::ShiftState s) { FormKeyDown(key, s); };
  on_key_up = [this](uint16_t& key, forms::ShiftState s) { FormKeyUp(key, s); };
}

// Needs the final client size, so it runs after Gfx_Load_Manual. At the default 415 by 270, right
// is 415 - 16 - 4 = 395 and bottom is 270 - 14 - 4 = 252.
void TManualForm::PlaceButtons() {
  const int w = ClientWidth();
  const int h = ClientHeight();
  const int right = w - kButtonWidth_px - kButtonMargin_px;
  const int bottom = h - kButtonHeight_px - kButtonMargin_px;
  for (forms::Image* b : {&btn_close_down, &btn_close_up}) {
    b->SetBounds({right, kButtonMargin_px, kButtonWidth_px, kButtonHeight_px});
  }
  for (forms::Image* b : {&btn_left_down, &btn_left_up}) {
    b->SetBounds({kButtonMargin_px, bottom, kButtonWidth_px, kButtonHeight_px});
  }
  for (forms::Image* b : {&btn_right_down, &btn_right_up}) {
    b->SetBounds({right, bottom, kButtonWidth_px, kButtonHeight_px});
  }
}

void TManualForm::FormCreate() {
  // Entry 0 is null so that page numbers index the table directly. It is filled first because
  // Gfx_Load_Manual sets the bounds of pages 1 to 8 through it.
  pages = {nullptr,     &im_page_01, &im_page_02, &im_page_03, &im_page_04,
           &im_page_05, &im_page_06, &im_page_07, &im_page_08};
  Gfx_Load_Manual();
  PlaceButtons();
  centre_on_show_ = true;
  stay_on_top = true;
  double_buffered = true;
}

void TManualForm::FormShow() {
  // Centred once, on the screen the main window is on at that moment; later showings keep the
  // place the user dragged it to.
  if (centre_on_show_) {
    centre_on_show_ = false;
    sys::CentreOnScreen(*this, sys::ScreenOf(Form1, host.desktop));
  }
  Vid_Show_Page();
}

void TManualForm::Open() {
  // Read before showing, since FormShow copies the current page's picture. Once the pages have
  // been taken, further calls return at once.
  LoadPages();
  Show();
  BringToFront();
}

// The end pages only hide a button pair; pages 2 to 7 bring both pairs back. This relies on
// turning one page at a time: a jump from 8 to 1 would leave the right button hidden.
void TManualForm::Vid_Show_Page() {
  Vid_Page = std::clamp(Vid_Page, 1, kManualPageCount);
  im_page_top.SetPicture(pages[Vid_Page]->GetPicture());
  if (Vid_Page == 1) {
    btn_left_down.SetVisible(false);
    btn_left_up.SetVisible(false);
  } else if (Vid_Page == kManualPageCount) {
    btn_right_down.SetVisible(false);
    btn_right_up.SetVisible(false);
  } else {
    for (forms::Image* b : {&btn_left_down, &btn_left_up, &btn_right_down, &btn_right_up}) {
      b->SetVisible(true);
    }
  }
}

// Hiding the released picture uncovers the pressed one beneath it; Vid_Show_Page sets the pair
// right again on release.
void TManualForm::Inp_left_down() { btn_left_up.SetVisible(false); }

void TManualForm::Inp_left_up() {
  Vid_Page = std::max(Vid_Page - 1, 1);
  Vid_Show_Page();
}

void TManualForm::Inp_right_down() { btn_right_up.SetVisible(false); }

void TManualForm::Inp_right_up() {
  Vid_Page = std::min(Vid_Page + 1, kManualPageCount);
  Vid_Show_Page();
}

void TManualForm::Inp_esc_down() { btn_close_up.SetVisible(false); }

void TManualForm::Inp_esc_up() {
  // Closing does not pass through Vid_Show_Page, so the released picture is restored here;
  // otherwise the next opening would show the button still pressed.
  btn_close_up.SetVisible(true);
  Close();
}

void TManualForm::FormKeyDown(uint16_t& key, forms::ShiftState) {
  if (key == sys::vk::kEscape) {
    Inp_esc_down();
  } else if (key == sys::vk::kLeft && Vid_Page > 1) {
    // The page limits match the visible buttons: Left does nothing on page 1, nor Right on page 8.
    Inp_left_down();
  } else if (key == sys::vk::kRight && Vid_Page < kManualPageCount) {
    Inp_right_down();
  }
}

void TManualForm::FormKeyUp(uint16_t& key, forms::ShiftState) {
  if (key == sys::vk::kEscape) {
    Inp_esc_up();
  } else if (key == sys::vk::kLeft && Vid_Page > 1) {
    Inp_left_up();
  } else if (key == sys::vk::kRight && Vid_Page < kManualPageCount) {
    Inp_right_up();
  }
}

void TManualForm::sh_page_topMouseDown(forms::MouseButton button, forms::ShiftState, int x, int y) {
  if (button != forms::MouseButton::kLeft) return;
  drag_x_ = x;
  drag_y_ = y;
}

// Moves the window by the pointer's distance from the pressed point, which keeps that point under
// the pointer. Pressed at (50, 20) and now at (57, 18), the window goes 7 right and 2 up.
void TManualForm::sh_page_topMouseMove(forms::ShiftState shift, int x, int y) {
  if (!(shift & forms::kLeftButton)) return;
  SetTop(Top() + y - drag_y_);
  SetLeft(Left() + x - drag_x_);
}

}  // namespace morvik
