// One whole, seeded game of Game A from the press of the button to the return to time mode,
// played by a fixed script of button presses. After every timer tick and every press the test
// writes one line of what the unit shows (mode, digits, icons, miss marks, both item rows, hero,
// gate, miss pictures, pressed buttons, running timers, the stored high score, samples played)
// and compares the whole record with tests/unit/data/whole_game.txt. MORVIK_REBASELINE=1 rewrites
// that file instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "unit/unit_fixture.h"

namespace morvik {
namespace {

struct Press {
  int at_ms;    // from the Game A press
  char button;  // A, B, T (Time), L or R
  int held_ms = 20;
};

// The player's part.
// clang-format off
const Press kScript[] = {
    // Game A held 200 ms.
    {0, 'A', 200},
    // First run: in behind the upper row's item and straight through the open gate.
    {7100, 'R'}, {7300, 'R'}, {7500, 'R'}, {7700, 'R'}, {7900, 'R'}, {8100, 'R'},
    // The hero has walked in by himself; he crosses to 9 and waits for the gate.
    {11300, 'R'}, {11500, 'R'}, {11700, 'R'}, {11900, 'R'}, {12500, 'R'}, {13900, 'R'},
    // Third run, turning about once in the first column.
    {14400, 'R'}, {14600, 'R'}, {14650, 'L'}, {14700, 'R'}, {14800, 'R'}, {15000, 'R'},
    {15200, 'R'}, {15400, 'R'},
    // Fourth run: across behind the lower row's item, then a wait at 9 for the gate.
    {18100, 'R'}, {18200, 'R'}, {18300, 'R'}, {18400, 'R'}, {18500, 'R'}, {22200, 'R'},
    // Then five misses. First: waiting at 3 as the lower row's item moves into cell 2.
    {23300, 'R'}, {23400, 'R'},
    // Second: stepping from 1 into the lower row's item in cell 3.
    {26000, 'R'}, {26100, 'R'},
    // Third: standing at 1 as the upper row's item moves into cell 1.
    {37700, 'R'},
    // Fourth: a quick walk to 7, into the lower row's item that stands in cell 6.
    {48040, 'R'}, {48080, 'R'}, {48120, 'R'}, {48160, 'R'},
    // Fifth: a walk to 7, and on into the upper row's item that has just come into cell 8.
    {65200, 'R'}, {65240, 'R'}, {65280, 'R'}, {65320, 'R'}, {66300, 'R'},
};
// clang-format on

class WholeGameTest : public test::UnitTest {
 protected:
  WholeGameTest() {
    env.random.Seed(20240611);
    env.clock.Set(2026, 3, 14, 15, 9);
    for (platform::Timer* t :
         {&form.Timer_Clock, &form.Timer_Alarm, &form.Timer_Date, &form.Timer_Game_Start,
          &form.Timer_Game, &form.Timer_Miss, &form.Timer_Game_Over, &form.Timer_Point}) {
      std::function<void()> handler = t->on_timer;
      const std::string name = t->Name().substr(6);  // without "Timer_"
      t->on_timer = [this, handler, name] {
        handler();
        Record(name);
      };
    }
  }

  void Do(char button, bool down) {
    switch (button) {
      case 'A':
        down ? form.inp_game_a_down() : form.inp_game_a_up();
        break;
      case 'B':
        down ? form.inp_game_b_down() : form.inp_game_b_up();
        break;
      case 'T':
        down ? form.inp_time_down() : form.inp_time_up();
        break;
      case 'L':
        down ? form.inp_left_down() : form.inp_left_up();
        break;
      case 'R':
        down ? form.inp_right_down() : form.inp_right_up();
        break;
    }
    Record(std::string(1, button) + (down ? "+" : "-"));
  }

  // One line of the record; a tick that changed nothing (the miss timer idling after the last
  // miss) adds none. The record ends with the first clock tick back in time mode.
  void Record(const std::string& cause) {
    if (finished_) return;
    std::ostringstream state;
    state << "m" << form.Gam_Mode << " [" << DigitsShown() << "] " << Icons() << " " << Marks()
          << " " << RowShown(1) << " " << RowShown(2) << " h"
          << (HeroShown().empty() ? "-" : HeroShown()) << " g" << Gate() << " x" << MissPictures()
          << " p" << Pressed() << " t" << Timers() << " hi:" << env.StoredText("HiScore1");
    std::string sounds;
    for (const std::string& s : TakeSounds()) sounds += " " + s;
    if (state.str() == last_state_ && sounds.empty()) return;
    last_state_ = state.str();
    char time[16];
    std::snprintf(time, sizeof time, "%6lld", static_cast<long long>(env.timers.NowMs() - t0_));
    std::string line = std::string(time) + " " + cause;
    line.resize(std::max<size_t>(line.size(), 18), ' ');
    lines_.push_back(line + " " + state.str() + " s:" + sounds);
    if (cause == "Clock" && form.Gam_Mode == 1) finished_ = true;
  }

  std::string Icons() const {
    std::string text;
    const std::pair<const forms::Image*, char> icons[] = {
        {&form.im_panel_game_a, 'A'},     {&form.im_panel_game_b, 'B'},
        {&form.im_panel_time_1, '1'},     {&form.im_panel_time_2, '2'},
        {&form.im_panel_time_colon, ':'}, {&form.im_panel_time_am, 'a'},
        {&form.im_panel_time_pm, 'p'},    {&form.im_panel_bell, 'b'},
        {&form.im_panel_alarm, 'L'},      {&form.im_panel_chrono, 'C'},
        {&form.im_panel_date, 'D'}};
    for (const auto& [image, letter] : icons) text += image->Visible() ? letter : '.';
    return text;
  }
  std::string Marks() const {
    std::string text;
    for (int i = 1; i <= 10; ++i) text += form.Vid_Panel_Miss[i]->Visible() ? 'x' : '.';
    return text;
  }
  std::string Gate() const {
    std::string text;
    if (form.im_gate_1_up.Visible()) text += '^';
    if (form.im_gate_2_down.Visible()) text += 'v';
    return text.empty() ? "-" : text;
  }
  std::string MissPictures() const {
    std::string text;
    for (int i = 1; i <= 5; ++i) {
      if (form.Vid_Miss[i]->Visible()) text += char('0' + i);
    }
    return text.empty() ? "-" : text;
  }
  std::string Pressed() const {
    std::string text;
    const std::pair<const forms::Image*, char> buttons[] = {{&form.btn_game_a_down, 'A'},
                                                            {&form.btn_game_b_down, 'B'},
                                                            {&form.btn_time_down, 'T'},
                                                            {&form.btn_left_down, 'L'},
                                                            {&form.btn_right_down, 'R'}};
    for (const auto& [image, letter] : buttons) {
      if (image->Visible()) text += letter;
    }
    return text.empty() ? "-" : text;
  }
  std::string Timers() const {
    std::string text;
    for (const std::string& t : RunningTimers()) text += (text.empty() ? "" : ",") + t.substr(6);
    return text.empty() ? "-" : text;
  }

  void Play() {
    Click(&TForm1::inp_time_down, &TForm1::inp_time_up, 0);  // from all segments to time mode
    TakeSounds();
    t0_ = env.timers.NowMs();
    for (const Press& p : kScript) {
      env.timers.Advance(t0_ + p.at_ms - env.timers.NowMs());
      Do(p.button, true);
      env.timers.Advance(p.held_ms);
      Do(p.button, false);
    }
    env.timers.Advance(120000);
  }

  std::vector<std::string> lines_;
  std::string last_state_;
  int64_t t0_ = 0;
  bool finished_ = false;
};

TEST_F(WholeGameTest, MatchesTheRecordedGame) {
  SwitchOn();
  Play();
  const std::string path = test::SourceDir() + "/tests/unit/data/whole_game.txt";
  if (std::getenv("MORVIK_REBASELINE")) {
    std::ofstream out(path);
    for (const std::string& line : lines_) out << line << "\n";
  }
  ASSERT_TRUE(finished_) << "the game did not come back to time mode";
  if (std::getenv("MORVIK_REBASELINE")) GTEST_SKIP() << "rewrote " << path;
  std::ifstream in(path);
  ASSERT_TRUE(in) << "no record at " << path << "; run with MORVIK_REBASELINE=1";
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  for (size_t i = 0; i < std::min(expected.size(), lines_.size()); ++i) {
    ASSERT_EQ(lines_[i], expected[i]) << "first difference at line " << i + 1;
  }
  EXPECT_EQ(lines_.size(), expected.size());
}

}  // namespace
}  // namespace morvik
