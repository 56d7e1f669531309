// The key assignments loaded at the main window's creation, and the button hints.

#include <gtest/gtest.h>

#include <string>

#include "keys/key_table.h"
#include "program/program_fixture.h"

namespace morvik {
namespace {

using KeyAssignmentsTest = test::ProgramFixture;

// With nothing stored, each action gets its default key. Slot 0 of the codes is padding, so an
// action number from 1 to 5 serves directly as the index: 0x31 to 0x33 are the digits 1 to 3, 0x25
// and 0x27 the left and right arrows.
TEST_F(KeyAssignmentsTest, AFirstRunDerivesTheDefaultCodesAndHints) {
  Start();
  const uint16_t codes[] = {0, 0x31, 0x32, 0x33, 0x25, 0x27};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Form1().Inp_Keys[n].Code, codes[n]) << "action=" << n;
  EXPECT_EQ(Form1().btn_game_a_top.hint,
            "click or press '1' to start game A (hold to view highscore)");
  EXPECT_EQ(Form1().btn_game_b_top.hint,
            "click or press '2' to start game B (hold to view highscore)");
  EXPECT_EQ(Form1().btn_time_top.hint, "click or press '3' to switch mode");
  // The Set button belongs to none of the five actions, so its hint names no key and its cursor
  // differs from the others' below.
  EXPECT_EQ(Form1().btn_set_top.hint, "button disabled");
  EXPECT_EQ(Form1().btn_left_top.hint, "click or press 'left arrow' key");
  EXPECT_EQ(Form1().btn_right_top.hint, "click or press 'right arrow' key");
  for (const forms::Image* top :
       {&Form1().btn_game_a_top, &Form1().btn_game_b_top, &Form1().btn_time_top,
        &Form1().btn_set_top, &Form1().btn_left_top, &Form1().btn_right_top}) {
    EXPECT_TRUE(top->show_hint) << top->Name();
    EXPECT_EQ(top->cursor,
              top == &Form1().btn_set_top ? forms::Cursor::kHelp : forms::Cursor::kHandPoint)
        << top->Name();
  }
}

// The hint names are built by loops, the table is written out: each must agree with the other.
TEST_F(KeyAssignmentsTest, TheHintNamesAgreeWithTheKeyTable) {
  Start();
  // Table indexes start at 1, so entry 0 is not compared.
  for (int index = 1; index <= kKeyCount; ++index) {
    EXPECT_EQ(Form1().Inp_Key_Names[index], KeyTable()[index].hint_name) << "index=" << index;
  }
}

// The stored text is read as a number and written back in plain form, so "007" becomes "7". Text
// that is no number gives way to Time's default index, 4, which is the digit 3. Numbers outside
// the table (45, 0, -3) are neither clamped nor replaced; they stay in the store and in Index.
TEST_F(KeyAssignmentsTest, StoredValuesAreReadAndWrittenBackAsNumbers) {
  struct Row {
    const char* stored;
    const char* written;
    int index;
  };
  const Row rows[] = {
      {"007", "7", 7}, {"abc", "4", 4}, {"45", "45", 45}, {"0", "0", 0}, {"-3", "-3", -3}};
  for (const Row& r : rows) {
    Start({{"Key3", r.stored}});
    EXPECT_EQ(env.StoredText("Key3"), r.written) << "stored=" << r.stored;
    EXPECT_EQ(Form1().Inp_Keys[3].Index, r.index) << "stored=" << r.stored;
    // Assignments are loaded at creation, so each row needs a program started anew.
    Stop();
  }
}

// A stored index that names no table key leaves its button without a key: the code stays 0 and
// the hint speaks of the click alone.
TEST_F(KeyAssignmentsTest, AnIndexOutsideTheTableGivesNoKeyAndAClickOnlyHint) {
  // 0 and 45 lie just outside the table's 1 to 44, and -1 checks a negative number. Key5 is left
  // at its default to show that the bad indexes beside it do not disturb a good one.
  Start({{"Key1", "0"}, {"Key3", "45"}, {"Key4", "-1"}});
  EXPECT_EQ(Form1().Inp_Keys[1].Code, 0);
  EXPECT_EQ(Form1().Inp_Keys[3].Code, 0);
  EXPECT_EQ(Form1().Inp_Keys[4].Code, 0);
  EXPECT_EQ(Form1().btn_game_a_top.hint, "click to start game A (hold to view highscore)");
  EXPECT_EQ(Form1().btn_time_top.hint, "click to switch mode");
  EXPECT_EQ(Form1().btn_left_top.hint, "click");
  EXPECT_EQ(Form1().btn_right_top.hint, "click or press 'right arrow' key");
}

// The word "key" is part of the hint name of the modifiers and arrows, while the space bar and the
// characters go without it. Index 36 is the last letter: digits take 1 to 10 and letters 11 to 36.
TEST_F(KeyAssignmentsTest, AssignedModifiersAndSpaceNameThemselvesInTheHints) {
  Start({{"Key1", "41"}, {"Key2", "42"}, {"Key3", "43"}, {"Key4", "44"}, {"Key5", "36"}});
  EXPECT_EQ(Form1().btn_game_a_top.hint,
            "click or press 'alt' key to start game A (hold to view highscore)");
  EXPECT_EQ(Form1().btn_game_b_top.hint,
            "click or press 'ctrl' key to start game B (hold to view highscore)");
  EXPECT_EQ(Form1().btn_time_top.hint, "click or press 'shift' key to switch mode");
  EXPECT_EQ(Form1().btn_left_top.hint, "click or press 'spacebar'");
  EXPECT_EQ(Form1().btn_right_top.hint, "click or press 'Z'");
}

}  // namespace
}  // namespace morvik
