#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "unit/game_tables.h"
#include "unit/unit_fixture.h"

namespace morvik {
namespace {

using test::UnitTest;
using Sounds = std::vector<std::string>;

const std::string kEmpty = "..........";

TEST(GameTables, NewItemRuleEachStepOverridesTheOnesBefore) {
  const struct {
    int draw;
    bool neighbour;
    int count;
    int limit;
    bool enters;
  } cases[] = {
      {0, false, 1, 3, true},                           // a zero draw brings an item
      {1, false, 1, 3, false},                          // any other draw does not
      {3, false, 2, 3, false}, {0, true, 1, 3, false},  // never two entrants back to back
      {0, false, 3, 3, false},                          // at the limit
      {0, false, 4, 3, false}, {3, false, 0, 1, true},  // an empty screen always receives one
      {2, true, 0, 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NewItemEnters(c.draw, c.neighbour, c.count, c.limit), c.enters)
        << "draw=" << c.draw << " neighbour=" << c.neighbour << " count=" << c.count
        << " limit=" << c.limit;
  }
}

TEST(GameTables, SpeedTableBandsAndTheHundredPointWrap) {
  const struct {
    int mode;
    int score;
    int limit;
    int interval_ms;
  } cases[] = {
      {8, 0, 1, 520},   {8, 3, 1, 520},   {8, 4, 3, 520},   {8, 29, 3, 520},    {8, 30, 5, 520},
      {8, 39, 5, 520},  {8, 40, 5, 440},  {8, 69, 5, 440},  {8, 70, 5, 380},    {8, 99, 5, 380},
      {8, 100, 1, 520}, {8, 140, 5, 440}, {9, 0, 1, 440},   {9, 3, 1, 440},     {9, 4, 4, 440},
      {9, 23, 4, 440},  {9, 24, 6, 440},  {9, 39, 6, 440},  {9, 40, 6, 380},    {9, 69, 6, 380},
      {9, 70, 6, 320},  {9, 99, 6, 320},  {9, 200, 1, 440}, {9, 12374, 6, 320},
  };
  for (const auto& c : cases) {
    const Level level = LevelFor(c.mode, c.score);
    EXPECT_EQ(level.item_limit, c.limit) << "mode=" << c.mode << " score=" << c.score;
    EXPECT_EQ(level.interval_ms, c.interval_ms) << "mode=" << c.mode << " score=" << c.score;
  }
}

class GameTest : public UnitTest {
 protected:
  GameTest() { StartGame(); }

  void Right() { Click(&Unit::inp_right_down, &Unit::inp_right_up, 0); }
  void Left() { Click(&Unit::inp_left_down, &Unit::inp_left_up, 0); }
  int ItemsShown() const {
    int n = 0;
    for (const std::string& row : {RowShown(1), RowShown(2)})
      n += std::count(row.begin(), row.end(), 'x');
    return n;
  }
};

TEST_F(GameTest, AGameStartsEmptyWithTheGateDownAndNoHero) {
  EXPECT_EQ(form.unit.Gam_Mode, 8);
  EXPECT_EQ(Shown(), (std::set<std::string>{"im_panel_game_a", "im_gate_2_down",
                                            "im_panel_digit_pos_1", "im_panel_digit_pos_2",
                                            "im_panel_digit_pos_3", "im_panel_digit_pos_4"}));
  EXPECT_EQ(DigitsShown(), "   0");
}

// With no key pressed the first item enters at once (the screen is empty) and, under the limit
// of one, is alone until it leaves; the hero walks in on the tenth tick and is hit on the
// nineteenth, when that item reaches the first cell.
TEST_F(GameTest, TheFirstTicksAlternateRowsAndSoundsAndTheHeroEntersOnTheTenth) {
  for (int tick = 1; tick <= 18; ++tick) {
    Tick();
    const bool upper = tick % 2 == 1;
    EXPECT_EQ(TakeSounds(), Sounds{upper ? "Moveup" : "Movedown"}) << "tick=" << tick;
    std::string row1 = kEmpty;
    row1[10 - (tick + 1) / 2] = 'x';
    EXPECT_EQ(RowShown(1), row1) << "tick=" << tick;
    EXPECT_EQ(RowShown(2), kEmpty) << "tick=" << tick;
    EXPECT_EQ(HeroShown(), tick < 10 ? "" : "1") << "tick=" << tick;
  }
  Tick();
  EXPECT_EQ(RowShown(1), "x.........");
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Miss@250"}));
}

TEST_F(GameTest, TheHeroEntersByHimselfOnlyOncePerGame) {
  for (int tick = 1; tick <= 19; ++tick) Tick();  // entered on 10, hit on 19
  env.timers.Advance(250 + 820);
  ASSERT_EQ(form.unit.Gam_Misses, 1);
  for (int tick = 1; tick <= 30; ++tick) {
    Tick();
    EXPECT_EQ(HeroShown(), "") << "tick after the miss=" << tick;
  }
}

TEST_F(GameTest, TheGateGoesUpOnTheFourthTickThenChangesEveryEight) {
  for (int tick = 1; tick <= 20; ++tick) {
    Tick();
    if (tick == 11) Right();  // out of the way of the upper row's item
    const bool up = (tick >= 4 && tick < 12) || tick >= 20;
    EXPECT_EQ(form.im_gate_1_up.Visible(), up) << "tick=" << tick;
    EXPECT_EQ(form.im_gate_2_down.Visible(), !up) << "tick=" << tick;
  }
  EXPECT_EQ(form.unit.Gam_Misses, 0);
}

TEST_F(GameTest, UnderTheLimitOfOneTheNextItemComesTheTickAfterTheLastLeaves) {
  for (int tick = 1; tick <= 20; ++tick) {
    Tick();
    if (tick == 11) Right();
    EXPECT_LE(ItemsShown(), 1) << "tick=" << tick;
  }
  ASSERT_EQ(RowShown(1), "x.........");
  Tick();  // 21: the item leaves, and the count taken before the move keeps the entrance empty
  EXPECT_EQ(RowShown(1), kEmpty);
  EXPECT_EQ(RowShown(2), kEmpty);
  Tick();  // 22: the empty screen receives an item
  EXPECT_EQ(RowShown(2), "x.........");
}

TEST_F(GameTest, AnEmptyScreenAlwaysReceivesAnItem) {
  for (int tick = 1; tick <= 40; ++tick) {
    SetItems(kEmpty, kEmpty);
    const bool upper = form.unit.Gam_Phase == 1;
    Tick();
    EXPECT_EQ(RowShown(1), upper ? ".........x" : kEmpty) << "tick=" << tick;
    EXPECT_EQ(RowShown(2), upper ? kEmpty : "x.........") << "tick=" << tick;
  }
}

// At 30 points the limit of five leaves the random draw room to decide, so the neighbour rule is
// what keeps two entrants apart: the one just moved into cell 9 (upper row) or cell 2 (lower).
TEST_F(GameTest, ANewItemNeverEntersRightBehindThePreviousOne) {
  env.random.Seed(11);
  form.unit.Gam_Score = 30;
  form.unit.Gam_Set_Level();
  ASSERT_EQ(form.unit.Gam_Item_Limit, 5);
  PlaceHero(kHeroPastGate);  // out of every column, so no miss stops the rows
  int upper_entries = 0;
  int lower_entries = 0;
  for (int tick = 1; tick <= 200; ++tick) {
    const bool upper = form.unit.Gam_Phase == 1;
    Tick();
    const std::string row1 = RowShown(1);
    const std::string row2 = RowShown(2);
    if (upper) {
      EXPECT_FALSE(row1[8] == 'x' && row1[9] == 'x') << "tick=" << tick << " upper=" << row1;
      upper_entries += row1[9] == 'x';
    } else {
      EXPECT_FALSE(row2[0] == 'x' && row2[1] == 'x') << "tick=" << tick << " lower=" << row2;
      lower_entries += row2[0] == 'x';
    }
  }
  EXPECT_EQ(form.unit.Gam_Misses, 0);
  EXPECT_GE(upper_entries, 10);
  EXPECT_GE(lower_entries, 10);
}

TEST_F(GameTest, LeftAndRightFollowTheMoveTable) {
  // From each place: where Right (gate up) and Left take the hero; 0 is no hero on the path.
  const struct {
    int from;
    int right;
    int left;
  } moves[] = {{0, 1, 0}, {1, 3, 1}, {2, 3, 1}, {3, 5, 2},  {4, 5, 2},   {5, 7, 4},
               {6, 7, 4}, {7, 9, 6}, {8, 9, 6}, {9, 11, 8}, {11, 11, 11}};
  SetGate(1);
  for (const auto& m : moves) {
    for (bool right : {true, false}) {
      SetItems(kEmpty, kEmpty);
      PlaceHero(m.from);
      form.unit.Gam_Play = true;
      form.unit.Timer_Point.SetEnabled(false);
      right ? Right() : Left();
      const int to = right ? m.right : m.left;
      EXPECT_EQ(HeroShown(), to == 0 ? "" : std::to_string(to))
          << "from=" << m.from << (right ? " Right" : " Left");
    }
  }
}

TEST_F(GameTest, RightAtNineWithTheGateDownDoesNothingAndTestsNothing) {
  SetGate(2);
  PlaceHero(9);
  SetItems("........x.", kEmpty);  // would hit him at 8 or 9 if anything tested
  Right();
  EXPECT_EQ(HeroShown(), "9");
  EXPECT_EQ(DigitsShown(), "   0");
  EXPECT_EQ(TakeSounds(), Sounds{});
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Game@520"}));
}

TEST_F(GameTest, AMoveIntoAnItemStartsTheMissAtOnce) {
  PlaceHero(3);
  SetItems("...x......", kEmpty);
  Right();
  EXPECT_EQ(HeroShown(), "5");
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Miss@250"}));
  Right();  // the hero cannot be moved during the miss
  EXPECT_EQ(HeroShown(), "5");
}

TEST_F(GameTest, AnEntryByRightIsTestedOnlyByTheNextTick) {
  SetItems("x.........", kEmpty);
  form.unit.Gam_Phase = 2;  // the lower row moves next, the item stays in cell 1
  Right();
  EXPECT_EQ(HeroShown(), "1");
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Game@520"}));
  Tick();
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Miss@250"}));
}

TEST_F(GameTest, APointPausesTheHeroWhileTheTickGoesOn) {
  Tick();
  env.timers.Advance(420);  // 100 ms before the next tick
  SetGate(1);
  SetItems(kEmpty, ".x........");
  PlaceHero(9);
  TakeSounds();
  Right();
  EXPECT_EQ(HeroShown(), "11");
  EXPECT_EQ(DigitsShown(), "   1");
  EXPECT_EQ(TakeSounds(), Sounds{"Point"});
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Game@520", "Timer_Point@200"}));
  env.timers.Advance(150);
  EXPECT_EQ(RowShown(2), "..x.......");  // the tick came during the pause
  Right();
  EXPECT_EQ(HeroShown(), "11");
  env.timers.Advance(50);
  EXPECT_EQ(HeroShown(), "");
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Game@520"}));
  Right();
  EXPECT_EQ(HeroShown(), "1");
}

TEST_F(GameTest, TheFortiethPointSpeedsTheTickAtOnceAndTheHundredthStartsOver) {
  form.unit.Gam_Score = 39;
  form.unit.Gam_Set_Level();
  EXPECT_EQ(form.unit.Timer_Game.Interval(), 520);
  SetGate(1);
  SetItems(kEmpty, kEmpty);
  PlaceHero(9);
  Right();
  EXPECT_EQ(DigitsShown(), "  40");
  env.timers.Advance(439);
  EXPECT_EQ(RowShown(1) + RowShown(2), kEmpty + kEmpty);
  env.timers.Advance(1);  // the period restarted at the point
  EXPECT_NE(RowShown(1) + RowShown(2), kEmpty + kEmpty);
  EXPECT_EQ(form.unit.Timer_Game.Interval(), 440);

  env.timers.Advance(200);
  form.unit.Gam_Score = 99;
  SetItems(kEmpty, kEmpty);
  PlaceHero(9);
  SetGate(1);
  Right();
  EXPECT_EQ(DigitsShown(), " 100");
  EXPECT_EQ(form.unit.Timer_Game.Interval(), 520);
  EXPECT_EQ(form.unit.Gam_Item_Limit, 1);
}

TEST_F(GameTest, TheScoreCountsOnPastTheFourDigits) {
  form.unit.Gam_Score = 12344;
  SetGate(1);
  PlaceHero(9);
  Right();
  EXPECT_EQ(form.unit.Gam_Score, 12345);
  EXPECT_EQ(DigitsShown(), "2345");
}

TEST_F(GameTest, GameBRunsOnItsOwnSpeedTable) {
  StartGame(false);
  EXPECT_EQ(form.unit.Gam_Mode, 9);
  EXPECT_TRUE(form.im_panel_game_b.Visible());
  EXPECT_EQ(RunningTimers(), (std::set<std::string>{"Timer_Game@440"}));
  form.unit.Gam_Score = 23;
  SetGate(1);
  PlaceHero(9);
  Right();
  EXPECT_EQ(form.unit.Gam_Item_Limit, 6);
}

}  // namespace
}  // namespace morvik
