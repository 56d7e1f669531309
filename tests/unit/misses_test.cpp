#include <gtest/gtest.h>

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
    Click(&TForm1::inp_right_down, &TForm1::inp_right_up, 0);
    TakeSounds();
  }
  // Four misses, each played out until the game resumes.
  void FourMisses() {
    for (int i = 0; i < 4; ++i) {
      CauseMiss();
      env.timers.Advance(250 + form.Timer_Game.Interval() + 300);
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
      EXPECT_EQ(form.Vid_Panel_Miss[mark]->Visible(), mark <= miss)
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

TEST_F(MissesTest, TwoItemsInOneColumnHitWithTheHigherCell) {
  SetItems(kEmpty, ".xx.......");
  PlaceHero(3);
  Click(&TForm1::inp_left_down, &TForm1::inp_left_up, 0);
  env.timers.Advance(250);
  EXPECT_EQ(HeroShown(), "2");
  EXPECT_TRUE(form.im_miss_2_3.Visible());
  EXPECT_EQ(RowShown(2), ".x........");  // only the cell of type 3 is hidden
}

TEST_F(MissesTest, TheFifthMissEndsTheGameAndTheLastPictureStaysThirtySeconds) {
  FourMisses();
  form.Gam_Score = 3;
  form.Vid_Show_Panel_Score(form.Gam_Score, true);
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
  EXPECT_EQ(form.Gam_Mode, 8);
  EXPECT_EQ(Shown(), last_picture);
  env.timers.Advance(1);
  EXPECT_EQ(form.Gam_Mode, 10);
  EXPECT_EQ(RunningTimers(), (Timers{"Timer_Game_Over@30000", "Timer_Miss@100"}));
  env.timers.Advance(29999);
  EXPECT_EQ(form.Gam_Mode, 10);
  EXPECT_EQ(Shown(), last_picture);
  EXPECT_EQ(DigitsShown(), "   3");
  EXPECT_EQ(form.Gam_Misses, 5);
  EXPECT_EQ(TakeSounds(), Sounds{});

  env.timers.Advance(1);
  EXPECT_EQ(form.Gam_Mode, 1);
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
      {true, 5, 6, "<missing>", "6", "<missing>", "   6"},
      {false, 10, 3, "<missing>", "6", "<missing>", "  10"},
      {false, 10, 11, "<missing>", "6", "11", "  11"},
  };
  for (const auto& c : cases) {
    form.Gam_HiScore1 = form.Gam_HiScore2 = c.high;
    StartGame(c.game_a);
    FourMisses();
    form.Gam_Score = c.score;
    CauseMiss();
    env.timers.Advance(250 + 100 + 1 + 3599);
    EXPECT_EQ(env.StoredText(c.game_a ? "HiScore1" : "HiScore2"), c.before)
        << "game_a=" << c.game_a << " score=" << c.score;
    env.timers.Advance(1);
    EXPECT_EQ(form.Gam_Mode, 10);
    EXPECT_EQ(env.StoredText("HiScore1"), c.stored1)
        << "game_a=" << c.game_a << " score=" << c.score;
    EXPECT_EQ(env.StoredText("HiScore2"), c.stored2)
        << "game_a=" << c.game_a << " score=" << c.score;
    if (c.game_a)
      Click(&TForm1::inp_game_a_down, &TForm1::inp_game_a_up);
    else
      Click(&TForm1::inp_game_b_down, &TForm1::inp_game_b_up);
    EXPECT_EQ(DigitsShown(), c.ready_digits) << "game_a=" << c.game_a << " score=" << c.score;
  }
}

}  // namespace
}  // namespace morvik
