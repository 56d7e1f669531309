#pragma once
// The main window's pop-up menu as the user sees it: each entry's caption and shortcut key, in
// menu order, separators ("-") included, and whether it opens a submenu. The manual's picture
// of the menu is drawn from this table, and a test holds it to the menu the window builds.

#include <cstdint>

#include "system/vk.h"

namespace morvik {

struct PopupEntry {
  const char* caption;
  uint16_t shortcut;  // a virtual-key code; 0 for none
  bool submenu;
};

inline constexpr PopupEntry kPopupEntries[] = {
    {"About...", sys::vk::kF1, false},
    {"View 'Readme.txt'", sys::vk::kF2, false},
    {"View 'Whatsnew.txt'", sys::vk::kF3, false},
    {"View manual", sys::vk::kF4, false},
    {"-", 0, false},
    {"Edit configuration file", 0, false},
    {"Key settings", 0, false},
    {"Reset Hiscores", 0, false},
    {"-", 0, false},
    {"Display in fullscreen mode", sys::vk::kF12, false},
    {"Display splash screen at startup", 0, false},
    {"-", 0, false},
    {"Exit", sys::vk::kEscape, false},
    {"-", 0, false},
    {"Zoom", 0, true},
    {"Window", 0, true},
};

}  // namespace morvik
