/*
 * Maps pad buttons to unit buttons and reports which unit buttons changed between two reads.
 * Update merges the pad into one flag per unit button, and Changes compares those flags with the
 * previous ones.
 */
#include "libretro/pad_bindings.h"

#include <libretro.h>

namespace libretro {

const std::vector<PadBinding>& PadBindings() {
  static const std::vector<PadBinding> bindings = {
      {RETRO_DEVICE_ID_JOYPAD_LEFT, morvik::Button::kLeft, "Left"},
      {RETRO_DEVICE_ID_JOYPAD_RIGHT, morvik::Button::kRight, "Right"},
      {RETRO_DEVICE_ID_JOYPAD_B, morvik::Button::kGameA, "Game A"},
      {RETRO_DEVICE_ID_JOYPAD_A, morvik::Button::kGameB, "Game B"},
      {RETRO_DEVICE_ID_JOYPAD_X, morvik::Button::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_Y, morvik::Button::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_SELECT, morvik::Button::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_START, morvik::Button::kTime, "Time"},
  };
  return bindings;
}

std::vector<PadEdges::Edge> PadEdges::Changes(const std::array<bool, kButtonCount>& now) {
  std::vector<Edge> edges;
  for (size_t i = 0; i < kButtonCount; ++i) {
    // With X and Y both held, releasing X gives no edge, because Y still keeps kTime set.
    if (now[i] != down_[i]) edges.push_back({static_cast<morvik::Button>(i), now[i]});
  }
  down_ = now;
  return edges;
}

}  // namespace libretro
