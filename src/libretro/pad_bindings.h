#pragma once
// The RetroPad as the unit's buttons, as the desktop program maps a gamepad: the D-pad's left
// and right walk, B is Game A, A is Game B, and X, Y, Select and Start are all Time. A unit button
// held by two pad buttons stays down until both let go. The table also gives the front end the
// names it shows for remapping.

#include <array>
#include <optional>
#include <vector>

#include "unit/unit.h"

namespace libretro {

// Every button of the unit, Set among them (no pad button works it).
inline constexpr size_t kButtonCount = 6;

struct PadBinding {
  unsigned pad_id;  // RETRO_DEVICE_ID_JOYPAD_*
  morvik::Button button;
  const char* name;  // shown by the front end
};

const std::vector<PadBinding>& PadBindings();

// Turns the pad's buttons, read each frame, into the unit buttons' presses and releases.
class PadEdges {
 public:
  struct Edge {
    morvik::Button button;
    bool pressed;
    bool operator==(const Edge&) const = default;
  };
  // `held(pad_id)` says whether a pad button is down now. The changes since the last call, in
  // the order of the unit's buttons.
  template <class Held>
  std::vector<Edge> Update(Held held) {
    std::array<bool, kButtonCount> now{};
    for (const PadBinding& binding : PadBindings()) {
      if (held(binding.pad_id)) now[static_cast<size_t>(binding.button)] = true;
    }
    return Changes(now);
  }
  // Every unit button up again, as after a loaded state (which keeps nothing of the pad).
  void Clear() { down_.fill(false); }
  const std::array<bool, kButtonCount>& Down() const { return down_; }
  void SetDown(const std::array<bool, kButtonCount>& down) { down_ = down; }

 private:
  std::vector<Edge> Changes(const std::array<bool, kButtonCount>& now);
  std::array<bool, kButtonCount> down_{};
};

}  // namespace libretro
