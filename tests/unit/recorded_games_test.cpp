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
    recorder_.Add(env.timers.NowMs(), cause, Segments(), TakeSounds(), form.Gam_Mode);
  }

  void Do(char button, bool down) {
    using Operation = void (TForm1::*)();
    struct Pair {
      char button;
      Operation down, up;
    };
    const Pair pairs[] = {{'A', &TForm1::inp_game_a_down, &TForm1::inp_game_a_up},
                          {'B', &TForm1::inp_game_b_down, &TForm1::inp_game_b_up},
                          {'T', &TForm1::inp_time_down, &TForm1::inp_time_up},
                          {'L', &TForm1::inp_left_down, &TForm1::inp_left_up},
                          {'R', &TForm1::inp_right_down, &TForm1::inp_right_up}};
    for (const Pair& p : pairs) {
      if (p.button == button) (form.*(down ? p.down : p.up))();
    }
    Record(std::string(1, button) + (down ? "+" : "-"));
  }

  test::GameRecorder recorder_;
};

TEST_P(RecordedGamesTest, TheWindowShowsTheRecordedSegments) {
  SwitchOn();
  Click(&TForm1::inp_time_down, &TForm1::inp_time_up, 0);  // from all segments to time mode
  TakeSounds();
  recorder_.Start(env.timers.NowMs());
  test::PlayScript(GetParam(), env.timers, [this](char b, bool down) { Do(b, down); });
  test::CompareWithRecord(recorder_, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Games, RecordedGamesTest, ::testing::ValuesIn(test::RecordedGames()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace morvik
