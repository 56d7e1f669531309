// Qt key events to virtual-key codes, and the key path through a view: auto-repeat releases
// dropped, the form seeing each key once, before the focused widget.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "qt/key_map.h"
#include "qt/view/form_view.h"

namespace {

struct KeyCase {
  int qt_key;
  Qt::KeyboardModifiers modifiers;
  quint32 scan_code;
  bool xkb;
  uint16_t expected;
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
  return os << "key=0x" << std::hex << c.qt_key << " mods=0x" << c.modifiers.toInt()
            << " scan=" << std::dec << c.scan_code << " xkb=" << c.xkb;
}

TEST(KeyMap, QtKeysGiveVirtualKeyCodes) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
  const std::vector<KeyCase> cases = {
      // main keyboard digits and letters, also with Shift held
      {Qt::Key_0, none, 0, false, 0x30},
      {Qt::Key_9, none, 0, false, 0x39},
      {Qt::Key_Exclam, shift, 0, false, 0x31},
      {Qt::Key_ParenRight, shift, 0, false, 0x30},
      {Qt::Key_A, none, 0, false, 0x41},
      {Qt::Key_Z, shift, 0, false, 0x5A},
      // the keypad: digits, operators, and the keys it gives with NumLock off
      {Qt::Key_0, keypad, 0, false, 0x60},
      {Qt::Key_9, keypad, 0, false, 0x69},
      {Qt::Key_Asterisk, keypad, 0, false, 0x6A},
      {Qt::Key_Enter, keypad, 0, false, 0x0D},
      {Qt::Key_End, keypad, 0, false, 0x23},
      {Qt::Key_Insert, keypad, 0, false, 0x2D},
      {Qt::Key_Up, keypad, 0, false, 0x26},
      {Qt::Key_Plus, keypad, 0, false, 0x6B},
      {Qt::Key_Minus, keypad, 0, false, 0x6D},
      // the = (+) and - (_) keys of the main keyboard, with Shift or Ctrl held or not
      {Qt::Key_Equal, Qt::ControlModifier, 0, false, 0xBB},
      {Qt::Key_Plus, shift | Qt::ControlModifier, 0, false, 0xBB},
      {Qt::Key_Minus, Qt::ControlModifier, 0, false, 0xBD},
      {Qt::Key_Underscore, shift, 0, false, 0xBD},
      // modifiers alone, function keys and the named keys
      {Qt::Key_Shift, shift, 0, false, 0x10},
      {Qt::Key_Control, Qt::ControlModifier, 0, false, 0x11},
      {Qt::Key_Alt, Qt::AltModifier, 0, false, 0x12},
      {Qt::Key_F1, none, 0, false, 0x70},
      {Qt::Key_F12, none, 0, false, 0x7B},
      {Qt::Key_F24, none, 0, false, 0x87},
      {Qt::Key_Escape, none, 0, false, 0x1B},
      {Qt::Key_Return, none, 0, false, 0x0D},
      {Qt::Key_Space, none, 0, false, 0x20},
      {Qt::Key_Tab, none, 0, false, 0x09},
      {Qt::Key_Backspace, none, 0, false, 0x08},
      {Qt::Key_Delete, none, 0, false, 0x2E},
      {Qt::Key_Home, none, 0, false, 0x24},
      {Qt::Key_PageUp, none, 0, false, 0x21},
      {Qt::Key_PageDown, none, 0, false, 0x22},
      {Qt::Key_Left, none, 0, false, 0x25},
      {Qt::Key_Right, none, 0, false, 0x27},
      {Qt::Key_Down, none, 0, false, 0x28},
      // keys without a code
      {Qt::Key_Exclam, none, 0, false, 0},
      {Qt::Key_VolumeUp, none, 0, false, 0},
      // X11: the digit row by its keycode, whatever the layout types there
      {Qt::Key_Exclam, shift, 10, true, 0x31},
      {Qt::Key_Ampersand, none, 10, true, 0x31},
      {Qt::Key_ParenRight, shift, 19, true, 0x30},
      // letters follow the layout; a non-Latin layout falls back to the key's place
      {Qt::Key_A, none, 24, true, 0x41},
      {0x6ca, none, 24, true, 0x51},
      {Qt::Key_1, keypad, 87, true, 0x61},
      // a scan code from another platform is not read as an xkb keycode
      {Qt::Key_Ampersand, none, 10, false, 0},
  };
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.qt_key, c.modifiers, c.scan_code, 0, 0);
    EXPECT_EQ(qt::VirtualKey(event, c.xkb), c.expected) << c;
  }
}

TEST(KeyMap, ModifiersAndShortcutTexts) {
  EXPECT_EQ(qt::ShiftStateOf(Qt::ShiftModifier | Qt::AltModifier), forms::kShift | forms::kAlt);
  EXPECT_EQ(qt::ShiftStateOf(Qt::ControlModifier | Qt::KeypadModifier), forms::kCtrl);
  EXPECT_EQ(qt::ShiftStateOf(Qt::NoModifier), 0u);
  EXPECT_EQ(qt::ShortcutText(0x70), "F1");
  EXPECT_EQ(qt::ShortcutText(0x7B), "F12");
  EXPECT_EQ(qt::ShortcutText(0x1B), "Esc");
  EXPECT_EQ(qt::ShortcutText(0), "");
}

// A form that records its key events and takes the keys it is told to.
struct KeyForm : forms::Form {
  KeyForm() : forms::Form("KeyForm") {
    SetClientWidth(100);
    SetClientHeight(60);
    SetVisible(true);
    button.SetBounds({10, 10, 60, 24});
    button.on_click = [this] { ++clicks; };
    on_key_down = [this](uint16_t& key, forms::ShiftState) {
      log.push_back("down " + std::to_string(key));
      if (key == take) key = 0;
    };
    on_key_up = [this](uint16_t& key, forms::ShiftState) {
      log.push_back("up " + std::to_string(key));
      if (key == take) key = 0;
    };
  }
  forms::Button button{*this, "button"};
  std::vector<std::string> log;
  uint16_t take = 0;
  int clicks = 0;
};

void Send(QWidget* to, QEvent::Type type, int key, bool auto_repeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), auto_repeat);
  QApplication::sendEvent(to, &event);
}

TEST(KeyMap, AutoRepeatReleasesAreDropped) {
  KeyForm form;
  qt::FormView view(form);
  view.Sync();
  // Holding A on X11: press, then release+press pairs marked auto-repeat, then the release.
  Send(&view, QEvent::KeyPress, Qt::Key_A);
  Send(&view, QEvent::KeyRelease, Qt::Key_A, true);
  Send(&view, QEvent::KeyPress, Qt::Key_A, true);
  Send(&view, QEvent::KeyRelease, Qt::Key_A, true);
  Send(&view, QEvent::KeyPress, Qt::Key_A, true);
  Send(&view, QEvent::KeyRelease, Qt::Key_A);
  EXPECT_EQ(form.log, (std::vector<std::string>{"down 65", "down 65", "down 65", "up 65"}));
}

TEST(KeyMap, TheFormSeesEachKeyOnceBeforeTheFocusedWidget) {
  for (const bool taken : {false, true}) {
    KeyForm form;
    form.take = taken ? 0x20 : 0;
    qt::FormView view(form);
    view.Sync();
    view.show();
    form.SetFocus(&form.button);
    view.Sync();
    QWidget* button = view.WidgetOf(form.button);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(view.focusWidget(), button);
    // Space works a focused button unless the form takes it first. A key the button ignores
    // travels up to the view, which must not hand it to the form a second time.
    Send(button, QEvent::KeyPress, Qt::Key_Space);
    Send(button, QEvent::KeyRelease, Qt::Key_Space);
    Send(button, QEvent::KeyPress, Qt::Key_B);
    EXPECT_EQ(form.log, (std::vector<std::string>{"down 32", "up 32", "down 66"}))
        << "taken=" << taken;
    EXPECT_EQ(form.clicks, taken ? 0 : 1) << "taken=" << taken;
  }
}

}  // namespace
