/*
 * Translates Qt key events into Windows virtual-key codes, those codes into menu text, and Qt
 * modifiers into shift-state bits. An event goes through a fixed order of lookups: a keypad event
 * has a short path of its own, while others try function keys, fixed keys, Latin letters, the
 * physical position, digits and punctuation. The order matters because one Qt key can stand in
 * several tables: asterisk is multiply on the keypad but 8 with Shift on the main keyboard.
 * Nothing is kept between calls, and 0 means no code throughout.
 */
#include "qt/key_map.h"

#include <QGuiApplication>
#include <array>

#include "system/vk.h"

namespace qt {

namespace {

namespace vk = sys::vk;

constexpr uint16_t kClear = 0x0C;
constexpr uint16_t kSnapshot = 0x2C;
constexpr uint16_t kLeftWin = 0x5B;
constexpr uint16_t kNumLock = 0x90;
constexpr uint16_t kScroll = 0x91;

// One table row. Several Qt keys may share a code, as Return and Enter do, so a table cannot be
// read backwards to recover the Qt key.
struct KeyCode {
  int qt_key;
  uint16_t code;
};

// Keys whose code does not depend on the layout, with or without the keypad.
constexpr std::array<KeyCode, 29> kFixedKeys{{
    {Qt::Key_Shift, vk::kShift},    {Qt::Key_Control, vk::kControl},  {Qt::Key_Alt, vk::kMenu},
    {Qt::Key_AltGr, vk::kMenu},     {Qt::Key_Meta, kLeftWin},         {Qt::Key_Menu, vk::kApps},
    {Qt::Key_Escape, vk::kEscape},  {Qt::Key_Return, vk::kReturn},    {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Space, vk::kSpace},    {Qt::Key_Tab, vk::kTab},          {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Backspace, vk::kBack}, {Qt::Key_Insert, vk::kInsert},    {Qt::Key_Delete, vk::kDelete},
    {Qt::Key_Home, vk::kHome},      {Qt::Key_End, vk::kEnd},          {Qt::Key_PageUp, vk::kPrior},
    {Qt::Key_PageDown, vk::kNext},  {Qt::Key_Left, vk::kLeft},        {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},    {Qt::Key_Down, vk::kDown},        {Qt::Key_Clear, kClear},
    {Qt::Key_Pause, vk::kPause},    {Qt::Key_CapsLock, vk::kCapital}, {Qt::Key_NumLock, kNumLock},
    {Qt::Key_ScrollLock, kScroll},  {Qt::Key_Print, kSnapshot},
}};

// The operator keys of the keypad.
constexpr std::array<KeyCode, 5> kKeypadOperators{{
    {Qt::Key_Asterisk, vk::kMultiply},
    {Qt::Key_Plus, vk::kAdd},
    {Qt::Key_Minus, vk::kSubtract},
    {Qt::Key_Period, vk::kDecimal},
    {Qt::Key_Slash, vk::kDivide},
}};

// The = (+) and - (_) keys of the main keyboard, typed with Shift or not.
constexpr std::array<KeyCode, 4> kPunctuation{{
    {Qt::Key_Equal, vk::kOemPlus},
    {Qt::Key_Plus, vk::kOemPlus},
    {Qt::Key_Minus, vk::kOemMinus},
    {Qt::Key_Underscore, vk::kOemMinus},
}};

// What Shift with a digit types on the common layout, for events that carry no scan code.
constexpr std::array<KeyCode, 10> kShiftedDigits{{
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
}};

// A linear search where the first match wins. Since 0 reports a miss, no row may carry 0 as its
// code.
template <std::size_t N>
uint16_t Find(const std::array<KeyCode, N>& table, int qt_key) {
  for (const KeyCode& k : table) {
    if (k.qt_key == qt_key) return k.code;
  }
  return 0;
}

// The xkb keycodes of the digit row and the three letter rows (evdev code + 8).
uint16_t FromXkbKeycode(quint32 keycode) {
  static constexpr char kDigitRow[] = "1234567890";
  static constexpr char kTopRow[] = "QWERTYUIOP";
  static constexpr char kMiddleRow[] = "ASDFGHJKL";
  static constexpr char kBottomRow[] = "ZXCVBNM";
  // The characters serve directly as codes, because Windows numbers digit and letter keys by their
  // ASCII values. Each range must match its string's length: keycode 10 gives '1', 19 gives '0',
  // and 20 is past the row and ends at 0.
  if (keycode >= 10 && keycode <= 19) return kDigitRow[keycode - 10];
  if (keycode >= 24 && keycode <= 33) return kTopRow[keycode - 24];
  if (keycode >= 38 && keycode <= 46) return kMiddleRow[keycode - 38];
  if (keycode >= 52 && keycode <= 58) return kBottomRow[keycode - 52];
  return 0;
}

}  // namespace

uint16_t VirtualKey(const QKeyEvent& event) {
  const QString platform = QGuiApplication::platformName();
  // Only on these platforms is the native scan code read as an xkb keycode; elsewhere the lookup
  // relies on the Qt key alone.
  return VirtualKey(event, platform == "xcb" || platform.startsWith("wayland"));
}

uint16_t VirtualKey(const QKeyEvent& event, bool xkb_scan_codes) {
  const int key = event.key();
  // The keypad is settled first and returns even when nothing is found, so its keys never reach
  // the main keyboard's tables. With Num Lock off, keypad 7 arrives as Home, which is why the
  // fixed keys are searched here too.
  if (event.modifiers() & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return vk::kNumpad0 + (key - Qt::Key_0);
    if (const uint16_t code = Find(kKeypadOperators, key)) return code;
    return Find(kFixedKeys, key);
  }
  // The subtraction works because both numberings run without gaps: F3 is two past F1 in each.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::kF1 + (key - Qt::Key_F1);
  if (const uint16_t code = Find(kFixedKeys, key)) return code;
  // Letters follow the layout; digits sit on the same keys in every layout, typed with Shift
  // or not.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return vk::kA + (key - Qt::Key_A);
  // Reached when the layout gave no Latin letter. On a Cyrillic layout the key at keycode 24 still
  // becomes Q, and on a French one the key at 15 types a minus but becomes 6. This must therefore
  // come before the punctuation lookup.
  if (xkb_scan_codes && event.nativeScanCode() != 0) {
    if (const uint16_t code = FromXkbKeycode(event.nativeScanCode())) return code;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return vk::k0 + (key - Qt::Key_0);
  if (const uint16_t code = Find(kPunctuation, key)) return code;
  // Without Shift these symbols prove nothing about a digit key, so an unshifted one gets 0.
  if (event.modifiers() & Qt::ShiftModifier) return Find(kShiftedDigits, key);
  return 0;
}

QString ShortcutText(uint16_t code) {
  struct Name {
    uint16_t code;
    const char* text;
  };
  static constexpr std::array<Name, 16> kNames{{
      {vk::kBack, "BkSp"},
      {vk::kTab, "Tab"},
      {vk::kReturn, "Enter"},
      {vk::kEscape, "Esc"},
      {vk::kSpace, "Space"},
      {vk::kPrior, "PgUp"},
      {vk::kNext, "PgDn"},
      {vk::kEnd, "End"},
      {vk::kHome, "Home"},
      {vk::kLeft, "Left"},
      {vk::kUp, "Up"},
      {vk::kRight, "Right"},
      {vk::kDown, "Down"},
      {vk::kInsert, "Ins"},
      {vk::kDelete, "Del"},
      {vk::kPause, "Pause"},
  }};
  // The upper bound is exclusive, so the last name is F24; an offset of 0 from kF1 gives "F1".
  if (code >= vk::kF1 && code < vk::kF1 + 24) return QStringLiteral("F%1").arg(code - vk::kF1 + 1);
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return QString(QChar(code));
  // Codes outside the list, 0 and the keypad's among them, end as an empty string, and BuildMenu
  // then adds no shortcut column.
  for (const Name& n : kNames) {
    if (n.code == code) return QString::fromLatin1(n.text);
  }
  return {};
}

forms::ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  // The bits add up, so Ctrl+Shift sets both; other modifiers, such as Meta or the keypad flag,
  // are dropped.
  forms::ShiftState state = 0;
  if (modifiers & Qt::ShiftModifier) state |= forms::kShift;
  if (modifiers & Qt::ControlModifier) state |= forms::kCtrl;
  if (modifiers & Qt::AltModifier) state |= forms::kAlt;
  return state;
}

}  // namespace qt
