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
    morvik::Button button;
    std::string name;
  } cases[] = {
      {RETRO_DEVICE_ID_JOYPAD_LEFT, morvik::Button::kLeft, "Left"},
      {RETRO_DEVICE_ID_JOYPAD_RIGHT, morvik::Button::kRight, "Right"},
      {RETRO_DEVICE_ID_JOYPAD_B, morvik::Button::kGameA, "Game A"},
      {RETRO_DEVICE_ID_JOYPAD_A, morvik::Button::kGameB, "Game B"},
      {RETRO_DEVICE_ID_JOYPAD_X, morvik::Button::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_Y, morvik::Button::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_SELECT, morvik::Button::kTime, "Time"},
      {RETRO_DEVICE_ID_JOYPAD_START, morvik::Button::kTime, "Time"},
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
      {{RETRO_DEVICE_ID_JOYPAD_X}, {{morvik::Button::kTime, true}}},
      {{RETRO_DEVICE_ID_JOYPAD_X}, {}},
      {{RETRO_DEVICE_ID_JOYPAD_X, RETRO_DEVICE_ID_JOYPAD_START}, {}},
      {{RETRO_DEVICE_ID_JOYPAD_START}, {}},
      {{RETRO_DEVICE_ID_JOYPAD_START, RETRO_DEVICE_ID_JOYPAD_B}, {{morvik::Button::kGameA, true}}},
      {{RETRO_DEVICE_ID_JOYPAD_LEFT},
       {{morvik::Button::kGameA, false},
        {morvik::Button::kTime, false},
        {morvik::Button::kLeft, true}}},
      {{RETRO_DEVICE_ID_JOYPAD_RIGHT},
       {{morvik::Button::kLeft, false}, {morvik::Button::kRight, true}}},
      {{}, {{morvik::Button::kRight, false}}},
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
