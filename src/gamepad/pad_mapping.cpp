/*
 * Turns a pad's raw events into control state, and that state into unit buttons. Apply records
 * keys by their place in the table; HeldButtons joins what keys, hat and stick ask for, so a
 * button stays held until the last control asking for it lets go.
 */
#include "gamepad/pad_mapping.h"

#include <linux/input.h>

#include <iterator>

namespace gamepad {

const PadKey kPadKeys[8] = {
    {BTN_SOUTH, Bit(kGameA)},    {BTN_EAST, Bit(kGameB)},
    {BTN_NORTH, Bit(kTime)},     {BTN_WEST, Bit(kTime)},
    {BTN_SELECT, Bit(kTime)},    {BTN_START, static_cast<Buttons>(Bit(kTime) | Bit(kPlay))},
    {BTN_DPAD_LEFT, Bit(kLeft)}, {BTN_DPAD_RIGHT, Bit(kRight)},
};

void Apply(PadControls& controls, uint16_t type, uint16_t code, int32_t value) {
  if (type == EV_KEY) {
    for (unsigned i = 0; i < std::size(kPadKeys); ++i) {
      if (kPadKeys[i].code != code) continue;
      // 2 is the kernel's auto-repeat of a held key: still down.
      if (value != 0) {
        controls.keys |= static_cast<uint16_t>(1u << i);
      } else {
        controls.keys &= static_cast<uint16_t>(~(1u << i));
      }
    }
  } else if (type == EV_ABS && code == ABS_HAT0X) {
    controls.hat_x = value;
  } else if (type == EV_ABS && code == ABS_X) {
    controls.stick_x = value;
  }
}

Buttons HeldButtons(const PadControls& controls, const std::optional<AxisRange>& stick) {
  Buttons held = 0;
  for (unsigned i = 0; i < std::size(kPadKeys); ++i) {
    if (controls.keys & (1u << i)) held |= kPadKeys[i].buttons;
  }
  if (controls.hat_x < 0) held |= Bit(kLeft);
  if (controls.hat_x > 0) held |= Bit(kRight);
  // A range without width is ignored, as its span of zero would turn the slightest offset into a
  // direction.
  if (stick && stick->maximum > stick->minimum) {
    // Past half the travel from the middle to either end: |x - middle| > (max - min) / 4, in
    // whole numbers.
    const int64_t twice_offset =
        2 * int64_t{controls.stick_x} - int64_t{stick->minimum} - int64_t{stick->maximum};
    const int64_t span = int64_t{stick->maximum} - int64_t{stick->minimum};
    // With a range of 0 to 255 the span is 255: a stick at 63 gives 2 * -129 = -258 and holds
    // Left, while 64 gives -254 and holds nothing.
    if (2 * twice_offset < -span) held |= Bit(kLeft);
    if (2 * twice_offset > span) held |= Bit(kRight);
  }
  return held;
}

}  // namespace gamepad
