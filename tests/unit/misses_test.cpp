#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "unit/unit_fixture.h"

namespace morvik {
namespace {

using test::UnitTest;
using Sounds = std::vector<std::string>;
using Timers = std::set<std::string>;

const std::string kEmpty = "..........";

class MissesTest : public UnitTest {
 protected:
  MissesTest() { StartGame(); }

  // Walks the hero from 3 into the upper row's item in cell 4 (miss type 4).
  void CauseMiss() {
    SetItems("...x......", kEmpty);
    PlaceHero(3);
    Click(&Unit::inp_right_down, &Unit::inp_right_up, 0);
    TakeSounds();
  }
  // Four misses, each played out until the game resumes.
  void FourMisses() {
    for (int i = 0; i < 4; ++i) {
      CauseMiss();
      env.timers.Advance(250 + form.unit.Timer_Game.Interval() + 300);
    }
    TakeSounds();
  }
};

TEST_F(MissesTest, EachOfTheFirstFourMissesShowsTheAccidentThenPlayResumes) {
  for (int miss = 1; miss <= 4; ++miss) {
    CauseMiss();
    env.timers.Advance(249);
    EXPECT_FALSE(form.im_miss_4_5.Visible()) << "miss=" << miss;
    env.timers.Advance(1);
    EXPECT_TRUE(form.im_miss_4_5.Visible()) << "miss=" << miss;
    EXPECT_FALSE(form.im_item_1_04.Visible()) << "miss=" << miss;
    EXPECT_EQ(HeroShown(), "5") << "miss=" << miss;
    EXPECT_EQ(TakeSounds(), Sounds{"Miss"}) << "miss=" << miss;
    for (int mark = 1; mark <= 10; ++mark) {
      EXPECT_EQ(form.Segment(Unit::Vid_Panel_Miss[mark]).Visible(), mark <= miss)
          << "miss=" << miss << " mark=" << mark;
    }
    EXPECT_EQ(RunningTimers(), Timers{"Timer_Miss@820"}) << "miss=" << miss;
    env.timers.Advance(819);
    EXPECT_TRUE(form.im_miss_4_5.Visible()) << "miss=" << miss;
    env.timers.Advance(1);
    EXPECT_FALSE(form.im_miss_4_5.Visible()) << "miss=" << miss;
    EXPECT_EQ(RowShown(1), "...x......") << "miss=" << miss;  // the item that hit is back
    EXPECT_EQ(HeroShown(), "") << "miss=" << miss;
    EXPECT_EQ(RunningTimers(), Timers{"Timer_Game@520"}) << "miss=" << miss;
  }
  // The game is not rewound: the next tick moves the upper row again, one level interval on.
  env.timers.Advance(519);
  EXPECT_EQ(RowShown(1), "...x......");
  env.timers.Advance(1);
  EXPECT_EQ(RowShown(1), "..x.......");
}

// Each row puts items in one column only. The collision test runs on every hero place; then the
// hero steps into the column and the accident shows 250 ms later: which segment went and which
// picture came.
TEST_F(MissesTest, EachMissTypeHitsItsOwnColumnAndShowsItsOwnPicture) {
  const struct {
    const char* row1;
    const char* row2;
    int type;
    int first_place;  // the places the items hit
    int last_place;
    int from;  // the step into the column: Right from here, or Left from 2 for place 1
    const char* picture;
    const char* row1_shown;  // the rows at the accident
    const char* row2_shown;
  } cases[] = {
      {"x.........", "..........", 1, 1, 1, 2, "im_miss_1", "..........", ".........."},
      {"..........", ".x........", 2, 2, 3, 1, "im_miss_2_3", "..........", ".........."},
      {"..........", "..x.......", 3, 2, 3, 1, "im_miss_2_3", "..........", ".........."},
      {"...x......", "..........", 4, 4, 5, 3, "im_miss_4_5", "..........", ".........."},
      {"....x.....", "..........", 5, 4, 5, 3, "im_miss_4_5", "..........", ".........."},
      {"..........", ".....x....", 6, 6, 7, 5, "im_miss_6_7", "..........", ".........."},
      {"..........", "......x...", 7, 6, 7, 5, "im_miss_6_7", "..........", ".........."},
      {".......x..", "..........", 8, 8, 9, 7, "im_miss_8_9", "..........", ".........."},
      {"........x.", "..........", 9, 8, 9, 7, "im_miss_8_9", "..........", ".........."},
      // Both cells of a column: the higher type wins and only its segment goes.
      {"..........", ".xx.......", 3, 2, 3, 1, "im_miss_2_3", "..........", ".x........"},
      {"...xx.....", "..........", 5, 4, 5, 3, "im_miss_4_5", "...x......", ".........."},
      {"..........", ".....xx...", 7, 6, 7, 5, "im_miss_6_7", "..........", ".....x...."},
      {".......xx.", "..........", 9, 8, 9, 7, "im_miss_8_9", ".......x..", ".........."},
  };
  for (const auto& c : cases) {
    StartGame();
    SetItems(c.row1, c.row2);
    for (int place : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
      PlaceHero(place);
      form.unit.Gam_Miss_Type = 0;
      form.unit.Gam_Check_Miss();
      const bool hit = place >= c.first_place && place <= c.last_place;
      EXPECT_EQ(form.unit.Gam_Miss_Type, hit ? c.type : 0)
          << "items=" << c.row1 << "/" << c.row2 << " place=" << place;
    }

    PlaceHero(c.from);
    if (c.from == 2)
      Click(&Unit::inp_left_down, &Unit::inp_left_up, 0);
    else
      Click(&Unit::inp_right_down, &Unit::inp_right_up, 0);
    env.timers.Advance(250);
    std::set<std::string> pictures;
    for (const std::string& name : Shown()) {
      if (name.starts_with("im_miss")) pictures.insert(name);
    }
    EXPECT_EQ(pictures, std::set<std::string>{c.picture}) << "type=" << c.type;
    EXPECT_EQ(HeroShown(), std::to_string(c.from == 2 ? 1 : c.from + 2)) << "type=" << c.type;
    EXPECT_EQ(RowShown(1), c.row1_shown) << "type=" << c.type << " items=" << c.row1;
    EXPECT_EQ(RowShown(2), c.row2_shown) << "type=" << c.type << " items=" << c.row2;
    EXPECT_EQ(form.unit.Gam_Misses, 1) << "type=" << c.type;
  }
}

TEST_F(MissesTest, TwoItemsInOneColumnHitWithTheHigherCell) {
  SetItems(kEmpty, ".xx.......");
  PlaceHero(3);
  Click(&Unit::inp_left_down, &Unit::inp_left_up, 0);
  env.timers.Advance(250);
  EXPECT_EQ(HeroShown(), "2");
  EXPECT_TRUE(form.im_miss_2_3.Visible());
  EXPECT_EQ(RowShown(2), ".x........");  // only the cell of type 3 is hidden
}

TEST_F(MissesTest, TheFifthMissEndsTheGameAndTheLastPictureStaysThirtySeconds) {
  FourMisses();
  form.unit.Gam_Score = 3;
  form.unit.Vid_Show_Panel_Score(form.unit.Gam_Score, true);
  CauseMiss();
  env.timers.Advance(250);
  EXPECT_EQ(TakeSounds(), Sounds{"Miss"});
  EXPECT_TRUE(form.im_panel_miss_05.Visible());
  EXPECT_FALSE(form.im_panel_miss_06.Visible());
  EXPECT_EQ(RunningTimers(), Timers{"Timer_Miss@100"});
  const std::set<std::string> last_picture = Shown();

  env.timers.Advance(100);
  EXPECT_EQ(RunningTimers(), (Timers{"Timer_Game_Over@1", "Timer_Miss@100"}));
  EXPECT_EQ(TakeSounds(), Sounds{});
  env.timers.Advance(1);
  EXPECT_EQ(TakeSounds(), Sounds{"Gameover"});
  EXPECT_EQ(RunningTimers(), (Timers{"Timer_Game_Over@3600", "Timer_Miss@100"}));

  // The miss timer idles on; the picture does not change.
  env.timers.Advance(3599);
  EXPECT_EQ(form.unit.Gam_Mode, 8);
  EXPECT_EQ(Shown(), last_picture);
  env.timers.Advance(1);
  EXPECT_EQ(form.unit.Gam_Mode, 10);
  EXPECT_EQ(RunningTimers(), (Timers{"Timer_Game_Over@30000", "Timer_Miss@100"}));
  env.timers.Advance(29999);
  EXPECT_EQ(form.unit.Gam_Mode, 10);
  EXPECT_EQ(Shown(), last_picture);
  EXPECT_EQ(DigitsShown(), "   3");
  EXPECT_EQ(form.unit.Gam_Misses, 5);
  EXPECT_EQ(TakeSounds(), Sounds{});

  env.timers.Advance(1);
  EXPECT_EQ(form.unit.Gam_Mode, 1);
  EXPECT_EQ(RunningTimers(), Timers{"Timer_Clock@1"});
  EXPECT_TRUE(form.im_panel_time_1.Visible());
  EXPECT_FALSE(form.im_panel_miss_01.Visible());
  EXPECT_FALSE(form.im_miss_4_5.Visible());
  EXPECT_EQ(HeroShown(), "");
}

// The cases run one after the other on one store, so each sees what the earlier ones stored.
TEST_F(MissesTest, OnlyAStrictlyBetterScoreIsStoredAndShownAsTheNewHighScore) {
  const struct {
    bool game_a;
    int high;
    int score;
    const char* before;  // the variant's stored value just before the moment of the update
    const char* stored1;
    const char* stored2;
    const char* ready_digits;
  } cases[] = {
      {true, 5, 5, "<missing>", "<missing>", "<missing>", "   5"},
      {false, 10, 10, "<missing>", "<missing>", "<missing>", "  10"},
      {true, 5, 6, "<missing>", "6", "<missing>", "   6"},
      {false, 10, 3, "<missing>", "6", "<missing>", "  10"},
      {false, 10, 11, "<missing>", "6", "11", "  11"},
  };
  for (const auto& c : cases) {
    form.unit.Gam_HiScore1 = form.unit.Gam_HiScore2 = c.high;
    StartGame(c.game_a);
    FourMisses();
    form.unit.Gam_Score = c.score;
    CauseMiss();
    env.timers.Advance(250 + 100 + 1 + 3599);
    EXPECT_EQ(env.StoredText(c.game_a ? "HiScore1" : "HiScore2"), c.before)
        << "game_a=" << c.game_a << " score=" << c.score;
    env.timers.Advance(1);
    EXPECT_EQ(form.unit.Gam_Mode, 10);
    EXPECT_EQ(env.StoredText("HiScore1"), c.stored1)
        << "game_a=" << c.game_a << " score=" << c.score;
    EXPECT_EQ(env.StoredText("HiScore2"), c.stored2)
        << "game_a=" << c.game_a << " score=" << c.score;
    if (c.game_a)
      Click(&Unit::inp_game_a_down, &Unit::inp_game_a_up);
    else
      Click(&Unit::inp_game_b_down, &Unit::inp_game_b_up);
    EXPECT_EQ(DigitsShown(), c.ready_digits) << "game_a=" << c.game_a << " score=" << c.score;
  }
}

}  // namespace
}  // namespace morvik
