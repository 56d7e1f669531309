/*
 * Builds the main window on a test environment and gives tests two kinds of helper: some drive the
 * unit through its button handlers, virtual time and play state, the others turn pictures, visible
 * segments, timers and logged sound calls into short text. The glyphs set in the constructor are
 * what DigitsShown later matches against. TakeSounds empties the sound call log, so its result
 * depends on when it was last called.
 */
#include "unit/unit_fixture.h"
#include "support/sound_calls.h"

#include <QImage>
#include <cstdlib>

#include "audio/fsound.h"

namespace morvik::test {

UnitTest::UnitTest() {
  env.host.data = sys::DataFolders::Single(SourceDir() + "/data/");
  form.FormCreate();
  for (int d = 0; d < 10; ++d) {
    QImage glyph(13, 26, QImage::Format_ARGB32);
    // Each digit gets its own QImage and so its own cacheKey, by which DigitsShown knows it; the
    // red also differs, e.g. 70 for digit 3.
    glyph.fill(qRgb(10 + d * 20, 0, 0));
    form.Segment(segment::kNumber0 + d).SetPicture(forms::Picture::FromImage(glyph));
  }
  // Has to be set before Snd_Init, because SDL reads the variable when its audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  form.snd.Snd_Init("Microsoft DirectSound", *form.Settings);
  // Drops the calls logged during start-up, so that the first TakeSounds does not report them.
  test::ClearSoundCalls();
  env.random.Seed(7);
  env.clock.Set(2026, 12, 22, 10, 30);
}

void UnitTest::SwitchOn() {
  form.unit.Gam_Mode = 0;
  form.unit.Gam_Set_Mode();
}

void UnitTest::Click(void (Unit::*down)(), void (Unit::*up)(), int held_ms) {
  (form.unit.*down)();
  env.timers.Advance(held_ms);
  (form.unit.*up)();
}

void UnitTest::StartGame(bool game_a) {
  SwitchOn();
  Click(&Unit::inp_time_down, &Unit::inp_time_up);
  if (game_a)
    Click(&Unit::inp_game_a_down, &Unit::inp_game_a_up);
  else
    Click(&Unit::inp_game_b_down, &Unit::inp_game_b_up);
  // The click has already used 50 ms holding the button, so this ends 3450 ms after the press. The
  // 50 must follow Click's default hold.
  env.timers.Advance(3450 - 50);
  TakeSounds();
}

void UnitTest::SetItems(const std::string& row1, const std::string& row2) {
  // The null entry lets rows be indexed from 1 like Gam_Item. Both strings need ten characters, as
  // cell 10 reads index 9.
  const std::string* rows[] = {nullptr, &row1, &row2};
  for (int row = 1; row <= 2; ++row) {
    for (int cell = 1; cell <= 10; ++cell) {
      const bool item = (*rows[row])[cell - 1] == 'x';
      form.unit.Gam_Item[row][cell] = item ? 1 : 0;
      form.unit.Show(Unit::Vid_Item[row][cell], item);
    }
  }
}

void UnitTest::PlaceHero(int position) {
  // Hides the previous place first; otherwise HeroShown could report two, such as "3,4".
  form.unit.Vid_Show_All_Hero(false);
  form.unit.Gam_Hero_Pos = position;
  form.unit.Vid_Show_Hero(position, true);
}

void UnitTest::SetGate(int gate) {
  form.unit.Gam_Gate = gate;
  form.unit.Vid_Show_Gate(gate);
}

std::string UnitTest::DigitsShown() const {
  std::string text;
  for (int pos = 1; pos <= 4; ++pos) {
    const forms::Picture& p = form.Segment(Unit::Vid_Digit_Pos[pos]).GetPicture();
    char c = p.Empty() ? ' ' : '?';
    for (int d = 0; d < 10; ++d) {
      // Copies of a QImage share its cacheKey, so this finds which glyph was assigned without
      // comparing pixels. Visibility is not looked at: a hidden position still reads as its digit.
      if (!p.Empty() &&
          p.image.cacheKey() == form.Segment(segment::kNumber0 + d).GetPicture().image.cacheKey()) {
        c = char('0' + d);
      }
    }
    text += c;
  }
  return text;
}

std::set<std::string> UnitTest::Shown() const {
  std::set<std::string> names;
  for (const forms::Control* c : form.Controls()) {
    const std::string& n = c->Name();
    const bool unit_part = n.starts_with("im_panel") || n.starts_with("im_hero") ||
                           n.starts_with("im_item") || n.starts_with("im_miss") ||
                           n.starts_with("im_gate") || n.ends_with("_down");
    if (unit_part && c->Visible()) names.insert(n);
  }
  return names;
}

std::string UnitTest::RowShown(int row) const {
  std::string text;
  for (int cell = 1; cell <= 10; ++cell)
    text += form.Segment(Unit::Vid_Item[row][cell]).Visible() ? 'x' : '.';
  return text;
}

std::string UnitTest::HeroShown() const {
  std::string text;
  for (int pos = 1; pos <= 11; ++pos) {
    // A zero entry means the place has no segment, so it is skipped.
    if (Unit::Vid_Hero[pos] && form.Segment(Unit::Vid_Hero[pos]).Visible()) {
      if (!text.empty()) text += ',';
      text += std::to_string(pos);
    }
  }
  return text;
}

std::vector<std::string> UnitTest::TakeSounds() {
  // The samples are named by their paths in the data folder: ".../Sound/Start.wav" is "Start".
  static const std::string kPrefix = "FSOUND_PlaySound(0,";
  static const std::string kFolder = "/Sound/";
  std::vector<std::string> sounds;
  for (const std::string& call : test::SoundCalls()) {
    const size_t folder = call.rfind(kFolder);
    if (call.starts_with(kPrefix) && call.ends_with(".wav)") && folder != std::string::npos) {
      const size_t name = folder + kFolder.size();
      // The 5 is the length of ".wav)": from "Start.wav)", ten characters, the first five remain.
      sounds.push_back(call.substr(name, call.size() - name - 5));
    }
  }
  test::ClearSoundCalls();
  return sounds;
}

std::set<std::string> UnitTest::RunningTimers() const {
  std::set<std::string> running;
  for (const timing::Timer* t :
       {&form.unit.Timer_Clock, &form.unit.Timer_Alarm, &form.unit.Timer_Date,
        &form.unit.Timer_Game_Start, &form.unit.Timer_Game, &form.unit.Timer_Miss,
        &form.unit.Timer_Game_Over, &form.unit.Timer_Point}) {
    // The set sorts by name, so the text does not depend on the order of the list above.
    if (t->Enabled()) running.insert(t->Name() + "@" + std::to_string(t->Interval()));
  }
  return running;
}

}  // namespace morvik::test
