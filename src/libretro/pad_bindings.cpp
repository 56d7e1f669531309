#include "libretro/pad_bindings.h"

#include <libretro.h>

namespace libretro {

const std::vector<PadBinding>& PadBindings() {
  static const std::vector<PadBinding> bindings = {
      {RETRO_DEVICE_ID_JOYPAD_LEFT, UnitButton::kLeft, "Left"},
      {RETRO_DEVICE_ID_JOYPAD_RIGHT, UnitButton::kRight, "Right"},
      {RETRO_DEVICE_ID_JOYPAD_B, UnitButton::kGameA, "Game A"},
      {RETRO_DEVICE_ID_JOYPAD_A, UnitButton::kGameB, "Game B"},
      {RETRO_DEVICE_ID_JOYPAD_X, UnitButton::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_Y, UnitButton::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_SELECT, UnitButton::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_START, UnitButton::kTime, "Time"},
  };
  return bindings;
}

std::vector<PadEdges::Edge> PadEdges::Changes(const std::array<bool, kUnitButtonCount>& now) {
  std::vector<Edge> edges;
  for (size_t i = 0; i < kUnitButtonCount; ++i) {
    if (now[i] != down_[i]) edges.push_back({static_cast<UnitButton>(i), now[i]});
  }
  down_ = now;
  return edges;
}

}  // namespace libretro
