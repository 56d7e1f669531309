#pragma once
// The manual viewer: a small borderless window that shows one of the eight manual pages at a
// time, with previous, next and close buttons in its corners and the same commands on the Esc,
// Left and Right keys, which act on their release. The skin's section [Manual] gives the page
// folder and the window's size, read when the window is created; the pages are read once, on
// its first opening, and kept. The page shown is kept between openings; the window is centred
// on its first showing only, and is dragged by its frame.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "shell/host.h"

namespace morvik {

class TForm1;

inline constexpr int kManualPageCount = 8;

class TManualForm : public forms::Form {
 public:
  TManualForm(Host& host, TForm1& main);

  Host& host;
  TForm1& Form1;

  // --- controls, bottom to top
  forms::Image im_page_08{*this, "im_page_08"};
  forms::Image im_page_07{*this, "im_page_07"};
  forms::Image im_page_06{*this, "im_page_06"};
  forms::Image im_page_05{*this, "im_page_05"};
  forms::Image im_page_04{*this, "im_page_04"};
  forms::Image im_page_03{*this, "im_page_03"};
  forms::Image im_page_02{*this, "im_page_02"};
  forms::Image im_page_01{*this, "im_page_01"};
  forms::Image im_page_top{*this, "im_page_top"};
  forms::Shape sh_page_top{*this, "sh_page_top"};
  forms::Image btn_close_down{*this, "btn_close_down"};
  forms::Image btn_close_up{*this, "btn_close_up"};
  forms::Image btn_left_down{*this, "btn_left_down"};
  forms::Image btn_left_up{*this, "btn_left_up"};
  forms::Image btn_right_down{*this, "btn_right_down"};
  forms::Image btn_right_up{*this, "btn_right_up"};

  // The page holders by page number, 1 to 8 (entry 0 is unused).
  std::array<forms::Image*, kManualPageCount + 1> pages{};
  // The page shown, 1 to 8.
  int Vid_Page = 1;

  void FormCreate();
  void FormShow();
  // Reads section [Manual] of Config.ini, sizes the window and finds the pages' files.
  void Gfx_Load_Manual();
  // Reads the pages found by Gfx_Load_Manual, once: the first opening calls it.
  void LoadPages();
  // What the menu's "View manual" does: reads the pages on the first opening (a damaged page's
  // message comes before the window shows, which would stay on top of it), then shows the
  // window in front.
  void Open();
  void Vid_Show_Page();

  void Inp_left_down();
  void Inp_left_up();
  void Inp_right_down();
  void Inp_right_up();
  void Inp_esc_down();
  void Inp_esc_up();

  void FormKeyDown(uint16_t& key, forms::ShiftState shift);
  void FormKeyUp(uint16_t& key, forms::ShiftState shift);
  void sh_page_topMouseDown(forms::MouseButton button, forms::ShiftState shift, int x, int y);
  void sh_page_topMouseMove(forms::ShiftState shift, int x, int y);

 private:
  void ApplyDesign();
  // Puts the three buttons in their corners of the client area.
  void PlaceButtons();

  // The pages' files until they are read; empty once they are.
  std::vector<std::string> page_paths_;
  bool centre_on_show_ = false;
  int drag_x_ = 0;
  int drag_y_ = 0;
};

}  // namespace morvik
