// A whole seeded Game A and a whole seeded Game B, each from the press of its button to the first
// clock tick back in time mode, played by fixed scripts of presses. After every timer tick and
// every press or release one line records the 85 skin segments as the main window shows them
// and the samples played; the records are compared with tests/unit/data/game_a_segments.txt and
// game_b_segments.txt. MORVIK_REBASELINE=1 rewrites those files instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "unit/recorded_game.h"
#include "unit/unit_fixture.h"

namespace morvik {
namespace {

class RecordedGamesTest : public test::UnitTest,
                          public ::testing::WithParamInterface<test::RecordedGame> {
 protected:
  RecordedGamesTest() {
    env.random.Seed(GetParam().seed);
    env.clock.Set(2026, 3, 14, 15, 9);
    test::AfterEveryTick(form.unit, [this](const std::string& name) { Record(name); });
  }

  // The segments as the window shows them: '#' shown, '.' hidden; a shown digit position as
  // the glyph it holds, ' ' when blank.
  std::string Segments() const {
    std::string text;
    for (int n = 1; n <= 85; ++n) {
      const forms::Image& image = *form.Gfx_Skin_Table[n];
      if (!image.Visible()) {
        text += '.';
      } else if (n >= test::kFirstDigitSegment && n < test::kFirstDigitSegment + 4) {
        text += DigitsShown()[static_cast<size_t>(n - test::kFirstDigitSegment)];
      } else {
        text += '#';
      }
    }
    return text;
  }

  void Record(const std::string& cause) {
    if (recorder_.Finished()) return;
    recorder_.Add(env.timers.NowMs(), cause, Segments(), TakeSounds(), form.unit.Gam_Mode);
  }

  // Through the window's one entry of every input.
  void Do(char button, bool down) {
    const std::pair<char, Button> buttons[] = {{'A', Button::kGameA},
                                               {'B', Button::kGameB},
                                               {'T', Button::kTime},
                                               {'L', Button::kLeft},
                                               {'R', Button::kRight}};
    for (const auto& [letter, b] : buttons) {
      if (letter == button) form.UnitButton(b, down);
    }
    Record(std::string(1, button) + (down ? "+" : "-"));
  }

  test::GameRecorder recorder_;
};

TEST_P(RecordedGamesTest, TheWindowShowsTheRecordedSegments) {
  SwitchOn();
  Click(&Unit::inp_time_down, &Unit::inp_time_up, 0);  // from all segments to time mode
  TakeSounds();
  recorder_.Start(env.timers.NowMs());
  test::PlayScript(GetParam(), env.timers, [this](char b, bool down) { Do(b, down); });
  test::CompareWithRecord(recorder_, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Games, RecordedGamesTest, ::testing::ValuesIn(test::RecordedGames()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace morvik
