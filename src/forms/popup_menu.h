#pragma once
// A pop-up menu and its entries. An entry whose caption is "-" is a separator; an entry with a
// submenu opens it instead of running a command. Shortcuts are virtual-key codes without
// modifiers; the form takes them before its key handlers (only the menu's own entries have them).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace forms {

class PopupMenu;

class MenuItem {
 public:
  MenuItem(PopupMenu& menu, std::string name, std::string caption, uint16_t shortcut = 0);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Name() const { return name_; }
  bool IsSeparator() const { return caption == "-"; }

  std::string caption;
  uint16_t shortcut = 0;
  bool checked = false;
  bool enabled = true;
  bool is_default = false;  // drawn in bold
  PopupMenu* submenu = nullptr;
  std::function<void()> on_click;

  // What a click on the entry does: its command, when it is enabled.
  void Click();

 private:
  std::string name_;
};

class PopupMenu {
 public:
  PopupMenu() = default;
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  const std::vector<MenuItem*>& Items() const { return items_; }
  // The enabled entry with this shortcut, or null.
  MenuItem* FindShortcut(uint16_t key) const;

  // Runs just before the menu opens (not for shortcuts).
  std::function<void()> on_popup;

 private:
  friend class MenuItem;
  std::vector<MenuItem*> items_;
};

}  // namespace forms
