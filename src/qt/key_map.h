#pragma once
// Turns Qt key events into the Windows virtual-key codes the windows compare, and Qt modifiers
// into the form model's shift state. Digits and letters come from the key's place on the
// keyboard, not from the character it types, so Shift+1 is still the key 1.

#include <QKeyEvent>
#include <cstdint>

#include "forms/types.h"

namespace qt {

// The virtual-key code of a key event, or 0 for a key the program has no code for.
uint16_t VirtualKey(const QKeyEvent& event);
// The same, saying whether the event's native scan code is an xkb keycode (X11 and Wayland);
// the one-argument form asks the running platform.
uint16_t VirtualKey(const QKeyEvent& event, bool xkb_scan_codes);

// The text a menu shows for a shortcut key ("F1", "Esc", ...); empty for no key.
QString ShortcutText(uint16_t code);

forms::ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace qt
