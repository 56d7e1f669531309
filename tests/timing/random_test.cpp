#include "timing/random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(RandomTest, EveryDrawLiesInItsRangeAndEveryValueComes) {
  timing::Random random(7);
  for (int range : {1, 3, 4, 7, 1000}) {
    std::vector<int> seen(range, 0);
    for (int i = 0; i < 20000; ++i) {
      const int value = random.Next(range);
      ASSERT_GE(value, 0) << "range=" << range;
      ASSERT_LT(value, range) << "range=" << range;
      ++seen[value];
    }
    for (int v = 0; v < range; ++v) EXPECT_GT(seen[v], 0) << "range=" << range << " v=" << v;
  }
}

TEST(RandomTest, ASeedReplaysTheSameDrawsFromTheEnginesStandardSequence) {
  // mt19937's output is fixed by the C++ standard (its 10000th value is 4123659995), and a
  // range of 4 takes the raw value's remainder, so a seed replays the same game anywhere.
  std::mt19937 reference(5489u);
  timing::Random random(5489u);
  for (int i = 0; i < 9999; ++i) {
    EXPECT_EQ(random.Next(4), static_cast<int>(reference() % 4)) << "draw " << i;
  }
  EXPECT_EQ(reference(), 4123659995u);
  random.Seed(99);
  const int first = random.Next(1000);
  random.Seed(99);
  EXPECT_EQ(random.Next(1000), first);
}

// A state taken mid-run and restored into another source gives the very draws that follow; text
// that is no state changes nothing.
TEST(RandomTest, ARestoredStateDrawsOnAsTheSavedOne) {
  timing::Random first(42);
  for (int i = 0; i < 1000; ++i) first.Next(7);
  timing::Random second(1);
  ASSERT_TRUE(second.Restore(first.State()));
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(second.Next(1000), first.Next(1000)) << "draw " << i;

  const int next = timing::Random(second).Next(1000);
  EXPECT_FALSE(second.Restore("not a state"));
  EXPECT_FALSE(second.Restore(""));
  EXPECT_EQ(second.Next(1000), next);
}

}  // namespace
