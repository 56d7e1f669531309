#include "libretro/pad_bindings.h"

#include <gtest/gtest.h>
#include <libretro.h>

#include <set>
#include <string>
#include <vector>

namespace libretro {
namespace {

using Edge = PadEdges::Edge;

// Every pad button the desktop's mapping gives a unit button, and the name front ends show.
TEST(PadBindingsTest, TheRetroPadAsTheDesktopsPadMapping) {
  struct Case {
    unsigned pad_id;
    UnitButton button;
    std::string name;
  } cases[] = {
      {RETRO_DEVICE_ID_JOYPAD_LEFT, UnitButton::kLeft, "Left"},
      {RETRO_DEVICE_ID_JOYPAD_RIGHT, UnitButton::kRight, "Right"},
      {RETRO_DEVICE_ID_JOYPAD_B, UnitButton::kGameA, "Game A"},
      {RETRO_DEVICE_ID_JOYPAD_A, UnitButton::kGameB, "Game B"},
      {RETRO_DEVICE_ID_JOYPAD_X, UnitButton::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_Y, UnitButton::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_SELECT, UnitButton::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_START, UnitButton::kTime, "Time"},
  };
  ASSERT_EQ(PadBindings().size(), std::size(cases)) << "a pad button mapped twice or not at all";
  for (const Case& c : cases) {
    PadEdges pad;
    EXPECT_EQ(pad.Update([&](unsigned id) { return id == c.pad_id; }),
              (std::vector<Edge>{{c.button, true}}))
        << c.name;
    EXPECT_EQ(pad.Update([](unsigned) { return false; }), (std::vector<Edge>{{c.button, false}}))
        << c.name;
    bool named = false;
    for (const PadBinding& b : PadBindings()) named |= b.pad_id == c.pad_id && b.name == c.name;
    EXPECT_TRUE(named) << c.name;
  }
  for (unsigned unmapped : {RETRO_DEVICE_ID_JOYPAD_UP, RETRO_DEVICE_ID_JOYPAD_DOWN,
                            RETRO_DEVICE_ID_JOYPAD_L, RETRO_DEVICE_ID_JOYPAD_R}) {
    PadEdges pad;
    EXPECT_TRUE(pad.Update([&](unsigned id) { return id == unmapped; }).empty()) << unmapped;
  }
}

// Frame by frame: a button held gives one press and no more; Time held by two pad buttons is let
// go only when the last of them is; each unit button changes on its own.
TEST(PadBindingsTest, APressAndAReleaseAtTheEdgesOnly) {
  struct Frame {
    std::set<unsigned> held;
    std::vector<Edge> edges;
  } frames[] = {
      {{RETRO_DEVICE_ID_JOYPAD_X}, {{UnitButton::kTime, true}}},
      {{RETRO_DEVICE_ID_JOYPAD_X}, {}},
      {{RETRO_DEVICE_ID_JOYPAD_X, RETRO_DEVICE_ID_JOYPAD_START}, {}},
      {{RETRO_DEVICE_ID_JOYPAD_START}, {}},
      {{RETRO_DEVICE_ID_JOYPAD_START, RETRO_DEVICE_ID_JOYPAD_B}, {{UnitButton::kGameA, true}}},
      {{RETRO_DEVICE_ID_JOYPAD_LEFT},
       {{UnitButton::kGameA, false}, {UnitButton::kTime, false}, {UnitButton::kLeft, true}}},
      {{RETRO_DEVICE_ID_JOYPAD_RIGHT}, {{UnitButton::kLeft, false}, {UnitButton::kRight, true}}},
      {{}, {{UnitButton::kRight, false}}},
  };
  PadEdges pad;
  int n = 0;
  for (const Frame& f : frames) {
    EXPECT_EQ(pad.Update([&](unsigned id) { return f.held.count(id) > 0; }), f.edges)
        << "frame " << n;
    ++n;
  }
}

}  // namespace
}  // namespace libretro
