#pragma once
// How a pad's controls work the unit's buttons, by the kernel's gamepad conventions, so that a
// common pad needs nothing set up: the south face button is Game A, the east one Game B, north,
// west, Select and Start are Time, and the D-pad (buttons or hat) and the left stick past half
// its travel are Left and Right. Start is also Play in the start window. A pure table and the
// few rules around it; the reader keeps one PadControls per pad.

#include <cstdint>
#include <optional>

namespace gamepad {

// A set of buttons: bit n is the unit button of action n as the key table numbers them (1 Game A,
// 2 Game B, 3 Time, 4 Left, 5 Right), bit kPlay is the start window's Play.
using Buttons = uint8_t;
constexpr int kGameA = 1, kGameB = 2, kTime = 3, kLeft = 4, kRight = 5, kPlay = 6;
constexpr Buttons Bit(int button) { return static_cast<Buttons>(1u << button); }

// The reach of an absolute axis, as the device reports it.
struct AxisRange {
  int32_t minimum = 0;
  int32_t maximum = 0;
};

// What one pad holds of the controls the unit listens to, as its last report left them.
struct PadControls {
  uint16_t keys = 0;  // bit i: the i-th key of the table is down
  int32_t hat_x = 0;
  int32_t stick_x = 0;
};

// The key codes of the table, in its order (for the state a device is asked for).
struct PadKey {
  uint16_t code;
  Buttons buttons;
};
extern const PadKey kPadKeys[8];

// Applies one event of a pad to its controls; events of other controls change nothing.
void Apply(PadControls& controls, uint16_t type, uint16_t code, int32_t value);

// The buttons the controls hold. `stick` is the range of the left stick's X axis, none for a pad
// without one (or with a range that has no middle).
Buttons HeldButtons(const PadControls& controls, const std::optional<AxisRange>& stick);

}  // namespace gamepad
