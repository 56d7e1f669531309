// One whole, seeded game of Game A from the press of the button to the return to time mode,
// played by the script of tests/unit/recorded_game.cpp. After every timer tick and every press the
// test writes one line of what the unit shows (mode, digits, icons, miss marks, both item rows,
// hero, gate, miss pictures, pressed buttons, running timers, the stored high score, samples
// played) and compares the whole record with tests/unit/data/whole_game.txt. MORVIK_REBASELINE=1
// rewrites that file instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "unit/recorded_game.h"
#include "unit/unit_fixture.h"

namespace morvik {
namespace {

class WholeGameTest : public test::UnitTest {
 protected:
  WholeGameTest() {
    env.random.Seed(20240611);
    env.clock.Set(2026, 3, 14, 15, 9);
    test::AfterEveryTick(form.unit, [this](const std::string& name) { Record(name); });
  }

  void Do(char button, bool down) {
    switch (button) {
      case 'A':
        down ? form.unit.inp_game_a_down() : form.unit.inp_game_a_up();
        break;
      case 'B':
        down ? form.unit.inp_game_b_down() : form.unit.inp_game_b_up();
        break;
      case 'T':
        down ? form.unit.inp_time_down() : form.unit.inp_time_up();
        break;
      case 'L':
        down ? form.unit.inp_left_down() : form.unit.inp_left_up();
        break;
      case 'R':
        down ? form.unit.inp_right_down() : form.unit.inp_right_up();
        break;
    }
    Record(std::string(1, button) + (down ? "+" : "-"));
  }

  // One line of the record; a tick that changed nothing (the miss timer idling after the last
  // miss) adds none. The record ends with the first clock tick back in time mode.
  void Record(const std::string& cause) {
    if (finished_) return;
    std::ostringstream state;
    state << "m" << form.unit.Gam_Mode << " [" << DigitsShown() << "] " << Icons() << " " << Marks()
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
    if (cause == "Clock" && form.unit.Gam_Mode == 1) finished_ = true;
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
    for (int i = 1; i <= 10; ++i)
      text += form.Segment(Unit::Vid_Panel_Miss[i]).Visible() ? 'x' : '.';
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
      if (form.Segment(Unit::Vid_Miss[i]).Visible()) text += char('0' + i);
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
    Click(&Unit::inp_time_down, &Unit::inp_time_up, 0);  // from all segments to time mode
    TakeSounds();
    t0_ = env.timers.NowMs();
    // The player's part: the script of the recorded Game A.
    test::PlayScript(test::RecordedGames().front(), env.timers,
                     [this](char button, bool down) { Do(button, down); });
  }

  std::vector<std::string> lines_;
  std::string last_state_;
  int64_t t0_ = 0;
  bool finished_ = false;
};

TEST_F(WholeGameTest, MatchesTheRecordedGame) {
  SwitchOn();
  Play();
  test::CompareWithRecord(lines_, finished_, "whole_game.txt");
}

}  // namespace
}  // namespace morvik
