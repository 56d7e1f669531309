/*
 * Entries join their menu's list when constructed, and lookup walks it in that order, so the first
 * match wins.
 */
#include "forms/popup_menu.h"

namespace forms {

MenuItem::MenuItem(PopupMenu& menu, std::string name, std::string caption_text, uint16_t key)
    : caption(std::move(caption_text)), shortcut(key), name_(std::move(name)) {
  menu.items_.push_back(this);
}

void MenuItem::Click() {
  if (enabled && on_click) on_click();
}

MenuItem* PopupMenu::FindShortcut(uint16_t key) const {
  // Zero marks an entry without a shortcut, so it must match nothing.
  if (key == 0) return nullptr;
  for (MenuItem* item : items_) {
    if (item->shortcut == key && item->enabled && !item->IsSeparator()) return item;
  }
  return nullptr;
}

}  // namespace forms
