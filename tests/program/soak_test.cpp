// Long seeded runs of the whole program on virtual time, played with random keys: presses and
// holds of Game A, Game B, Time, Left and Right (overlapping, short and long), now and then the
// full-screen switch, and games started at every speed band of both variants. After every key
// and every 10 ms the unit must show exactly what the game holds: the hero where he stands, each
// item whose cell holds one (only the item that hit is hidden, from the miss picture on), and as
// many miss marks as misses. MORVIK_SOAK_MINUTES lengthens each run (default 10 virtual minutes).

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "program/program_fixture.h"
#include "system/vk.h"

namespace morvik {
namespace {

constexpr uint16_t kGameA = 0x31, kGameB = 0x32, kTime = 0x33, kF12 = 0x7B;

int SoakMinutes() {
  const char* text = std::getenv("MORVIK_SOAK_MINUTES");
  const int minutes = text ? std::atoi(text) : 0;
  return minutes > 0 ? minutes : 10;
}

class SoakTest : public test::ProgramFixture {
 protected:
  // What is wrong with the unit's display now, or "" when it shows the game as it stands.
  std::string Fault() {
    TForm1& f = Form1();
    if (f.unit.Gam_Mode < 8 || f.unit.Gam_Mode > 10) return "";
    std::ostringstream out;
    const forms::Image* heroes[] = {nullptr,       &f.im_hero_01, &f.im_hero_02, &f.im_hero_03,
                                    &f.im_hero_04, &f.im_hero_05, &f.im_hero_06, &f.im_hero_07,
                                    &f.im_hero_08, &f.im_hero_09, nullptr,       &f.im_hero_11};
    for (int place = 1; place <= 11; ++place) {
      if (heroes[place] && heroes[place]->Visible() != (f.unit.Gam_Hero_Pos == place)) {
        out << "hero " << place << " shown=" << heroes[place]->Visible()
            << " but the hero stands at " << f.unit.Gam_Hero_Pos << "; ";
      }
    }
    // From the miss picture on (step 1 done) until play resumes, the item that hit is hidden.
    const bool hit_hidden = f.unit.Gam_Miss_Type > 0 && f.unit.Gam_Miss_Step >= 2 &&
                            (f.unit.Timer_Miss.Enabled() || f.unit.Gam_Misses == 5);
    const int type = f.unit.Gam_Miss_Type;
    const int hit_row = (type == 1 || type == 4 || type == 5 || type == 8 || type == 9) ? 1 : 2;
    for (int row = 1; row <= 2; ++row) {
      for (int cell = 1; cell <= 10; ++cell) {
        const bool expected =
            f.unit.Gam_Item[row][cell] == 1 && !(hit_hidden && row == hit_row && cell == type);
        if (items_[row][cell]->Visible() != expected) {
          out << "item " << row << "/" << cell << " shown=" << items_[row][cell]->Visible()
              << " cell=" << f.unit.Gam_Item[row][cell] << "; ";
        }
      }
    }
    int marks = 0;
    for (const forms::Image* mark : misses_) marks += mark->Visible();
    if (marks != f.unit.Gam_Misses)
      out << marks << " miss marks for " << f.unit.Gam_Misses << " misses; ";
    if (f.unit.Gam_Mode != 10 && !f.unit.Timer_Game.Enabled() && !f.unit.Timer_Miss.Enabled() &&
        !f.unit.Timer_Game_Over.Enabled()) {
      out << "the game stands still; ";
    }
    return out.str();
  }

  void Bind() {
    TForm1& f = Form1();
    forms::Image* row1[] = {&f.im_item_1_01, &f.im_item_1_02, &f.im_item_1_03, &f.im_item_1_04,
                            &f.im_item_1_05, &f.im_item_1_06, &f.im_item_1_07, &f.im_item_1_08,
                            &f.im_item_1_09, &f.im_item_1_10};
    forms::Image* row2[] = {&f.im_item_2_01, &f.im_item_2_02, &f.im_item_2_03, &f.im_item_2_04,
                            &f.im_item_2_05, &f.im_item_2_06, &f.im_item_2_07, &f.im_item_2_08,
                            &f.im_item_2_09, &f.im_item_2_10};
    for (int cell = 1; cell <= 10; ++cell) {
      items_[1][cell] = row1[cell - 1];
      items_[2][cell] = row2[cell - 1];
    }
    misses_ = {&f.im_panel_miss_01, &f.im_panel_miss_02, &f.im_panel_miss_03, &f.im_panel_miss_04,
               &f.im_panel_miss_05, &f.im_panel_miss_06, &f.im_panel_miss_07, &f.im_panel_miss_08,
               &f.im_panel_miss_09, &f.im_panel_miss_10};
  }

  forms::Image* items_[3][11]{};
  std::vector<forms::Image*> misses_;
};

TEST_F(SoakTest, RandomPlayAtEverySpeedKeepsTheDisplayTrueToTheGame) {
  const int minutes = SoakMinutes();
  for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
    // The program seeds its random source from the clock as it starts.
    env.clock.Set(2026, 12, 22, 10, 30, static_cast<int>(seed * 7 % 60),
                  static_cast<int>(seed * 37));
    Start({{"SoundMode", "2"}, {"SplashScreen", "0"}});
    Bind();
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    const uint16_t keys[] = {kGameA,          kGameB,          kTime,          sys::vk::kLeft,
                             sys::vk::kRight, sys::vk::kRight, sys::vk::kRight};
    // Scores at the edges of the speed bands, and past a hundred, where the bands start again.
    const int band_scores[] = {0, 3, 23, 29, 39, 69, 99, 103, 139, 199};
    std::map<uint16_t, int> held;  // key -> virtual time of its release
    int now_ms = 0, next_press_ms = 0, games = 0, toggles = 0, last_mode = Form1().unit.Gam_Mode;
    std::map<int, int> bands_played;
    const int end_ms = minutes * 60 * 1000;
    while (now_ms < end_ms) {
      if (now_ms >= next_press_ms) {
        uint16_t key = keys[pick(7)];
        if (toggles < 6 && pick(400) == 0) {
          key = kF12;
          ++toggles;
        }
        if (!held.contains(key)) {
          Form1().KeyDown(key, 0);
          const bool game_key = key == kGameA || key == kGameB;
          held[key] = now_ms + (game_key && pick(4) == 0 ? pick(5000) : pick(300));
        }
        next_press_ms = now_ms + pick(700);
      }
      for (auto it = held.begin(); it != held.end();) {
        if (it->second > now_ms) {
          ++it;
          continue;
        }
        Form1().KeyUp(it->first, 0);
        it = held.erase(it);
      }
      const int step_ms = std::min({10, next_press_ms - now_ms + 1, end_ms - now_ms});
      env.timers.Advance(step_ms);
      now_ms += step_ms;
      TForm1& f = Form1();
      if ((f.unit.Gam_Mode == 8 || f.unit.Gam_Mode == 9) && last_mode != f.unit.Gam_Mode) {
        ++games;
        f.unit.Gam_Score = band_scores[pick(10)];
        f.unit.Gam_Set_Level();
        ++bands_played[f.unit.Gam_Mode * 1000 + f.unit.Timer_Game.Interval()];
      }
      last_mode = f.unit.Gam_Mode;
      const std::string fault = Fault();
      ASSERT_EQ(fault, "") << "seed " << seed << " at " << now_ms << " ms, mode " << f.unit.Gam_Mode
                           << ", score " << f.unit.Gam_Score << ", misses " << f.unit.Gam_Misses;
    }
    EXPECT_GT(games, 5) << "seed " << seed;
    if (minutes >= 10) {
      EXPECT_GE(bands_played.size(), 3u) << "seed " << seed;
    }
    Stop();
  }
}

}  // namespace
}  // namespace morvik
