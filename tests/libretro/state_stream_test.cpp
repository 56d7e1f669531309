#include "libretro/state_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace libretro {
namespace {

// What is written reads back the same, in the same order and at a fixed length.
TEST(StateStreamTest, ValuesComeBackAsWritten) {
  StateWriter out;
  out.U8(200);
  out.Bool(true);
  out.U32(0xdeadbeef);
  out.I64(std::numeric_limits<int64_t>::min());
  out.FixedText("tick", 16);
  out.I32(-5);
  const size_t size = out.Bytes().size();
  StateWriter other;
  other.U8(0);
  other.Bool(false);
  other.U32(0);
  other.I64(0);
  other.FixedText("a much longer text", 16);
  other.I32(0);
  EXPECT_EQ(other.Bytes().size(), size) << "a state's length must not depend on its values";

  StateReader in(out.Bytes().data(), size);
  EXPECT_EQ(in.U8(), 200);
  EXPECT_TRUE(in.Bool());
  EXPECT_EQ(in.U32(), 0xdeadbeefu);
  EXPECT_EQ(in.I64(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(in.FixedText(16), "tick");
  EXPECT_EQ(in.I32(), -5);
  EXPECT_TRUE(in.Ok());
  in.U8();
  EXPECT_FALSE(in.Ok()) << "a read past the end";
}

// A state cut short, or with a value out of its range, fails the reader from there on.
TEST(StateStreamTest, ShortOrOutOfRangeFails) {
  StateWriter out;
  out.I32(7);
  out.FixedText("abc", 8);
  for (size_t cut = 0; cut < out.Bytes().size(); ++cut) {
    StateReader in(out.Bytes().data(), cut);
    in.I32();
    in.FixedText(8);
    EXPECT_FALSE(in.Ok()) << "cut at " << cut;
  }
  StateReader range(out.Bytes().data(), out.Bytes().size());
  EXPECT_EQ(range.Ranged(0, 6), 0);
  EXPECT_FALSE(range.Ok());
  StateReader in_range(out.Bytes().data(), out.Bytes().size());
  EXPECT_EQ(in_range.Ranged(-7, 7), 7);
  EXPECT_TRUE(in_range.Ok());
  StateReader room(out.Bytes().data(), out.Bytes().size());
  room.I32();
  room.FixedText(2);
  EXPECT_FALSE(room.Ok()) << "a text longer than its room";
}

}  // namespace
}  // namespace libretro
