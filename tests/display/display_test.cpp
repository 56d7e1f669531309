/*
 * Checks what the unit's display calls do to the controls of the main form. The fixture builds the
 * form, runs FormCreate on it and swaps in ten distinguishable glyphs. A test then calls a Vid_
 * method on form.unit and reads the result back from the controls: digits as text through Digits,
 * lit segments as a set of names through Shown, or single segments by index. Cases inside one test
 * share a form, so each case also has to undo what the case before it lit.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>

#include "shell/tform1.h"
#include "support/test_env.h"

namespace morvik {
namespace {

// The main window after creation, with its ten glyph sources given pictures that tell them
// apart, so a test can read which glyph each digit position shows.
class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() {
    env.host.data = sys::DataFolders::Single(test::SourceDir() + "/data/");
    form.FormCreate();
    for (int d = 0; d < 10; ++d) {
      QImage glyph(13, 26, QImage::Format_ARGB32);
      // The red level is the digit times 20, from 0 for glyph 0 to 180 for glyph 9, so no two
      // glyphs are equal. qRgb gives full alpha, so glyph 0 is opaque black and not an empty
      // picture.
      glyph.fill(qRgb(d * 20, 0, 0));
      form.Segment(segment::kNumber0 + d).SetPicture(forms::Picture::FromImage(glyph));
    }
  }

  // The four positions as text: a digit, ' ' for a blank position, '?' for any other picture.
  std::string Digits() const {
    std::string text;
    for (int pos = 1; pos <= 4; ++pos) {
      const forms::Picture& p = form.Segment(Unit::Vid_Digit_Pos[pos]).GetPicture();
      char c = p.Empty() ? ' ' : '?';
      for (int d = 0; d < 10; ++d) {
        // QImage compares by content, so a position matches its source even when it holds a
        // separate copy of the picture.
        if (!p.Empty() && p.image == form.Segment(segment::kNumber0 + d).GetPicture().image)
          c = char('0' + d);
      }
      text += c;
    }
    return text;
  }

  std::set<std::string> Shown() const {
    std::set<std::string> names;
    for (const forms::Control* c : form.Controls()) {
      if (c->Visible()) names.insert(c->Name());
    }
    return names;
  }

  test::TestEnv env;
  // Must stay below env: members are built in order and destroyed in reverse, and the form is
  // given env.host.
  TForm1 form{env.host};
};

TEST_F(DisplayTest, TheScoreShowsItsLastFourDigitsWithoutLeadingZeros) {
  // The value is cut to its last four digits first and leading zeros are blanked afterwards: 10099
  // leaves 0099, shown as 99. Zero keeps one digit in the last position, and a negative value
  // shows as zero.
  const struct {
    int value;
    const char* digits;
  } cases[] = {// Each side of every place where a leading zero turns into a digit.
               {0, "   0"},    {7, "   7"},     {9, "   9"},     {10, "  10"},    {99, "  99"},
               {100, " 100"},  {101, " 101"},   {999, " 999"},   {1000, "1000"},  {1009, "1009"},
               {9999, "9999"}, {10000, "   0"}, {10099, "  99"}, {12345, "2345"}, {-7, "   0"}};
  for (const auto& c : cases) {
    form.unit.Vid_Show_Panel_Score(c.value, true);
    EXPECT_EQ(Digits(), c.digits) << "value=" << c.value;
  }
}

TEST_F(DisplayTest, TheScoreOffBlanksThePositionsButLeavesThemVisible) {
  form.unit.Vid_Show_All(false);
  form.unit.Vid_Show_Panel_Score(1234, false);
  // Off means an empty picture in each position, not a hidden control, which is why visibility is
  // checked separately.
  EXPECT_EQ(Digits(), "    ");
  for (int pos = 1; pos <= 4; ++pos)
    EXPECT_TRUE(form.Segment(Unit::Vid_Digit_Pos[pos]).Visible()) << pos;
}

TEST_F(DisplayTest, MissMarksAndGates) {
  // Counts are held to 0 to 10, so 11 lights ten marks. Going from 11 to -1 also proves that lit
  // marks are put out again.
  const struct {
    int count;
    int shown;
  } marks[] = {{0, 0}, {3, 3}, {10, 10}, {11, 10}, {-1, 0}};
  for (const auto& m : marks) {
    form.unit.Vid_Show_Panel_Miss(m.count);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(form.Segment(Unit::Vid_Panel_Miss[i]).Visible(), i <= m.shown)
          << "count=" << m.count << " i=" << i;
    }
  }
  // Gate 0 follows gate 2, so it passes only if the lit gate is cleared. A number other than 1 or
  // 2 lights neither.
  const struct {
    int gate;
    bool up, down;
  } gates[] = {{1, true, false}, {2, false, true}, {0, false, false}, {3, false, false}};
  for (const auto& g : gates) {
    form.unit.Vid_Show_Gate(g.gate);
    EXPECT_EQ(form.im_gate_1_up.Visible(), g.up) << "gate=" << g.gate;
    EXPECT_EQ(form.im_gate_2_down.Visible(), g.down) << "gate=" << g.gate;
  }
}

TEST_F(DisplayTest, AllOnLightsEverySegmentButTheGlyphSourcesAndButtons) {
  const std::set<std::string> before = Shown();
  form.unit.Vid_Show_All(true);
  EXPECT_EQ(Digits(), "8888");
  std::set<std::string> lit = Shown();
  // Removing what was visible beforehand leaves just the segments this call turned on.
  for (const std::string& name : before) lit.erase(name);
  std::set<std::string> expected = {
      "im_panel_game_a",  "im_panel_game_b",  "im_panel_time_1",     "im_panel_time_2",
      "im_panel_time_am", "im_panel_time_pm", "im_panel_bell",       "im_panel_alarm",
      "im_panel_date",    "im_panel_chrono",  "im_panel_time_colon", "im_gate_1_up",
      "im_gate_2_down",   "im_hero_11",       "im_miss_1",           "im_miss_2_3",
      "im_miss_4_5",      "im_miss_6_7",      "im_miss_8_9"};
  for (int i = 1; i <= 4; ++i) expected.insert("im_panel_digit_pos_" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) {
    // Room for two digits and the terminator, enough for 01 to 10.
    char n[3];
    std::snprintf(n, sizeof n, "%02d", i);
    expected.insert(std::string("im_panel_miss_") + n);
    expected.insert(std::string("im_item_1_") + n);
    expected.insert(std::string("im_item_2_") + n);
    if (i < 10) expected.insert(std::string("im_hero_") + n);
  }
  EXPECT_EQ(lit, expected);
}

TEST_F(DisplayTest, AllOffHidesEverythingButTheDigitsAndNeverTouchesTheRest) {
  form.unit.Vid_Show_All(true);
  form.unit.Show(segment::kTimeDown, true);  // a button held at that moment
  form.unit.Vid_Show_All(false);
  // The digit positions keep both their visibility and their last pictures when the rest goes off.
  EXPECT_EQ(Digits(), "8888");
  const std::set<std::string> after_off = Shown();
  const std::set<std::string> expected = {"im_background",        "im_background_screen_top",
                                          "btn_game_a_top",       "btn_game_b_top",
                                          "btn_time_top",         "btn_time_down",
                                          "btn_set_top",          "btn_left_top",
                                          "btn_right_top",        "im_panel_digit_pos_1",
                                          "im_panel_digit_pos_2", "im_panel_digit_pos_3",
                                          "im_panel_digit_pos_4"};
  std::set<std::string> unit_part;
  for (const std::string& name : after_off) {
    // rfind with position 0 tests for a prefix. Backdrops and menu buttons are left out of the
    // comparison, whatever their state.
    if (name.rfind("im_backdrop", 0) != 0 && name.rfind("btn_game_menu", 0) != 0) {
      unit_part.insert(name);
    }
  }
  EXPECT_EQ(unit_part, expected);
  for (int d = 0; d < 10; ++d) EXPECT_FALSE(form.Segment(segment::kNumber0 + d).Visible()) << d;
}

TEST_F(DisplayTest, ADigitKeepsTheGlyphItWasGivenWhenTheSourcesChange) {
  form.unit.Vid_Show_Panel_Score(5, true);
  // A score of 5 puts its only digit in position 4, the rightmost.
  const QImage given = form.Segment(Unit::Vid_Digit_Pos[4]).GetPicture().image;
  QImage other(13, 26, QImage::Format_ARGB32);
  other.fill(Qt::blue);
  form.Segment(segment::kNumber0 + 5).SetPicture(forms::Picture::FromImage(other));
  // Compared directly because Digits would give '?' here: the old glyph no longer matches a
  // source.
  EXPECT_EQ(form.Segment(Unit::Vid_Digit_Pos[4]).GetPicture().image, given);
}

TEST_F(DisplayTest, HeroPositionsWithoutASegmentShowNothing) {
  form.unit.Vid_Show_All_Hero(false);
  for (int pos : {0, 10, 12, -1}) form.unit.Vid_Show_Hero(pos, true);
  for (const int hero : Unit::Vid_Hero) {
    // A zero entry in the table marks a position that has no segment to look up.
    if (hero) {
      EXPECT_FALSE(form.Segment(hero).Visible()) << form.Segment(hero).Name();
    }
  }
  // A position that does have a segment lights up, so the hidden heroes above are not due to a
  // call that never shows anything.
  form.unit.Vid_Show_Hero(11, true);
  EXPECT_TRUE(form.im_hero_11.Visible());
}

TEST_F(DisplayTest, TheSegmentsStartWithTheirDesignedVisibility) {
  // FormCreate is not run on this form, so the values are those set by construction alone.
  TForm1 fresh(env.host);
  EXPECT_TRUE(fresh.im_background.Visible());
  EXPECT_TRUE(fresh.btn_game_a_top.Visible());
  EXPECT_FALSE(fresh.btn_game_a_down.Visible());
  EXPECT_FALSE(fresh.im_hero_01.Visible());
  EXPECT_TRUE(fresh.im_hero_01.Transparent());
  EXPECT_FALSE(fresh.btn_left_top.Transparent());
  // The rectangle reads left, top, width, height.
  EXPECT_EQ(fresh.im_item_2_10.Bounds(), (forms::Rect{354, 208, 19, 34}));
  EXPECT_EQ(fresh.im_panel_number_9.Bounds(), (forms::Rect{144, 336, 13, 26}));
}

}  // namespace
}  // namespace morvik
