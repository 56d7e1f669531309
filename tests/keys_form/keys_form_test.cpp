/*
 * Runs the whole program and works its key settings window as a user would, then checks what
 * reaches the store, the main window's key codes and its hints. A test calls Start first, since it
 * creates the program that Keys() and Form1() reach into. Choices live in the window's lists until
 * Accept carries them to the store and the main window; Esc and closing leave both as they were.
 * List positions count from 0 while stored indexes count from 1, so position 43 is stored as 44.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <string>

#include "keys/key_table.h"
#include "startup/program.h"
#include "support/test_env.h"
#include "system/vk.h"

namespace morvik {
namespace {

// The program on its shipped data; settings stored before it starts are given as pairs.
class KeysFormTest : public ::testing::Test {
 protected:
  // Settings go into the store and the data folder is set before the program is constructed,
  // because the lists and key codes already reflect them once Start returns.
  void Start(std::initializer_list<std::pair<const char*, const char*>> stored = {}) {
    for (const auto& [name, text] : stored) env.Store(name, text);
    const std::string data = test::SourceDir() + "/data/";
    env.host.data = sys::DataFolders::Single(data);
    QDir::setCurrent(QString::fromStdString(data));
    program = std::make_unique<Program>(env.host);
  }

  TKeysForm& Keys() { return program->KeysForm(); }
  TForm1& Form1() { return program->Form1(); }

  // Picks the entry with this text in list n, as the user would.
  void Choose(int n, const std::string& text) {
    // Lists are numbered by action, 1 to 5. The first entry with the text is selected; without one
    // the test is marked failed, but only this helper returns and the caller carries on.
    forms::ComboBox& list = *Keys().lists[n];
    for (int i = 0; i < static_cast<int>(list.Items().size()); ++i) {
      if (list.Items()[i] == text) return list.UserSelect(i);
    }
    FAIL() << "no entry " << text;
  }

  // "w" or "r" for each label, in action order.
  std::string LabelColours() {
    std::string colours;
    for (int n = 1; n <= 5; ++n) {
      const forms::Color c = Keys().labels[n]->GetFont().color;
      // Any colour other than white or red gives '?', which no expected string contains.
      colours += c == forms::kWhite ? 'w' : c == forms::kRed ? 'r' : '?';
    }
    return colours;
  }

  std::string Shown(int n) { return Keys().lists[n]->Text(); }

  // Declared before the program so that it is destroyed after it: the program is built on
  // env.host.
  test::TestEnv env;
  std::unique_ptr<Program> program;
};

TEST_F(KeysFormTest, AFirstRunShowsTheDefaultKeysWithWhiteLabelsAndAcceptEnabled) {
  Start();
  const char* const expected[] = {"", "1", "2", "3", "<LEFT ARROW>", "<RIGHT ARROW>"};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(Shown(n), expected[n]) << "list=" << n;
    ASSERT_EQ(Keys().lists[n]->Items().size(), 44u) << "list=" << n;
    EXPECT_EQ(Keys().lists[n]->Items()[43], "<SPACEBAR>") << "list=" << n;
  }
  EXPECT_EQ(LabelColours(), "wwwww");
  EXPECT_TRUE(Keys().btn_accept.Enabled());
  // The window exists, lists filled, from the program's start; it is only hidden until opened.
  EXPECT_FALSE(Keys().Visible());
}

TEST_F(KeysFormTest, OpeningCentresTheWindowAndDisablesTheMainWindow) {
  Start();
  Form1().pm_7_keys.Click();
  EXPECT_TRUE(Keys().Visible());
  EXPECT_FALSE(Form1().Enabled());
  // The window is 448 by 163 pixels. On a screen 1920 wide its left edge would be (1920 - 448) / 2
  // = 736.
  EXPECT_EQ(Keys().Left(), (env.desktop.screen.width_px - 448) / 2);
  EXPECT_EQ(Keys().Top(), (env.desktop.screen.height_px - 163) / 2);
  Keys().Activate();
  EXPECT_EQ(Keys().Focused(), &Keys().cb_1);
  // Neither the unit's keys nor the menu's shortcuts reach the disabled main window.
  Form1().KeyDown(sys::vk::kF1, 0);
  EXPECT_FALSE(program->AboutForm().Visible());
}

TEST_F(KeysFormTest, AClashOfTwoRefusesAcceptUntilItIsRemoved) {
  Start();
  Form1().pm_7_keys.Click();
  Choose(5, "<LEFT ARROW>");
  EXPECT_EQ(LabelColours(), "wwwrr");
  EXPECT_FALSE(Keys().btn_accept.Enabled());

  // Return stands for Accept, so with Accept disabled it must neither close the window nor store
  // anything: Key5 keeps 40, the right arrow.
  Keys().KeyDown(sys::vk::kReturn, 0);
  EXPECT_TRUE(Keys().Visible());
  EXPECT_FALSE(Form1().Enabled());
  EXPECT_EQ(env.StoredText("Key5"), "40");

  // Changing the other list of the pair removes the clash just as well, and both labels turn white
  // again.
  Choose(4, "A");
  EXPECT_EQ(LabelColours(), "wwwww");
  EXPECT_TRUE(Keys().btn_accept.Enabled());
}

// The clashing lists are not neighbours, and the window is never opened: labels and Accept follow
// each choice even while it is hidden.
TEST_F(KeysFormTest, AClashOfThreeTurnsAllThreeRed) {
  Start();
  Choose(1, "Q");
  Choose(3, "Q");
  Choose(5, "Q");
  EXPECT_EQ(LabelColours(), "rwrwr");
  EXPECT_FALSE(Keys().btn_accept.Enabled());
}

// 0 and 45 are different numbers, yet they clash, because both leave their list with nothing
// selected.
TEST_F(KeysFormTest, TwoStoredIndexesOutsideTheTableLeaveTwoEmptyListsThatClash) {
  Start({{"Key2", "0"}, {"Key3", "45"}});
  EXPECT_EQ(Shown(2), "");
  EXPECT_EQ(Shown(3), "");
  EXPECT_EQ(LabelColours(), "wrrww");
  EXPECT_FALSE(Keys().btn_accept.Enabled());
}

// Only actions 1 and 4 are changed, but all five are checked, so the untouched ones must keep
// their defaults. <CTRL> sits at list position 41 and is stored as 42.
TEST_F(KeysFormTest, AcceptStoresAllFiveGivesTheKeysTheirCodesAndRenewsTheHints) {
  Start();
  Form1().pm_7_keys.Click();
  Choose(1, "Z");
  Choose(4, "<CTRL>");
  Keys().KeyDown(sys::vk::kReturn, 0);

  const struct {
    const char* name;
    const char* stored;
    uint16_t code;
  } expected[] = {{"Key1", "36", 0x5A},
                  {"Key2", "3", 0x32},
                  {"Key3", "4", 0x33},
                  {"Key4", "42", sys::vk::kControl},
                  {"Key5", "40", sys::vk::kRight}};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(env.StoredText(expected[n - 1].name), expected[n - 1].stored) << "action=" << n;
    EXPECT_EQ(Form1().Inp_Keys[n].Code, expected[n - 1].code) << "action=" << n;
  }
  // Only the key's name is looked for here; the full wording of the hints is not compared.
  EXPECT_NE(Form1().btn_game_a_top.hint.find("'Z'"), std::string::npos)
      << Form1().btn_game_a_top.hint;
  EXPECT_NE(Form1().btn_left_top.hint.find("'ctrl' key"), std::string::npos)
      << Form1().btn_left_top.hint;
  EXPECT_TRUE(Form1().Enabled());
  EXPECT_FALSE(Keys().Visible());
}

// Esc leaves the store at 4 and the code at 0x33, the digit 3, but the list itself is not reset.
// The second opening still shows T, and accepting it then stores 30: ten digits, then T as the
// twentieth letter.
TEST_F(KeysFormTest, EscStoresNothingAndTheNextOpeningKeepsTheUnacceptedChoice) {
  Start();
  Form1().pm_7_keys.Click();
  Choose(3, "T");
  Keys().KeyDown(sys::vk::kEscape, 0);
  EXPECT_FALSE(Keys().Visible());
  EXPECT_TRUE(Form1().Enabled());
  EXPECT_EQ(env.StoredText("Key3"), "4");
  EXPECT_EQ(Form1().Inp_Keys[3].Code, 0x33);

  Form1().pm_7_keys.Click();
  EXPECT_EQ(Shown(3), "T");
  const forms::Rect accept = Keys().btn_accept.Bounds();
  // Press and release both fall inside the button, 5 pixels from its corner, so this accepts by
  // mouse where the other tests use Return.
  Keys().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, accept.left + 5, accept.top + 5);
  Keys().MouseUp(forms::MouseButton::kLeft, 0, accept.left + 5, accept.top + 5);
  EXPECT_EQ(env.StoredText("Key3"), "30");
  EXPECT_EQ(Form1().Inp_Keys[3].Code, 0x54);
}

TEST_F(KeysFormTest, ClosedFromOutsideItLeavesLikeEsc) {
  Start();
  Form1().pm_7_keys.Click();
  Choose(1, "Z");
  Keys().Close();  // the window manager's close key: there is no close box to press
  EXPECT_FALSE(Keys().Visible());
  EXPECT_TRUE(Form1().Enabled());
  // Key1 still holds its default index 2, the digit 1 with code 0x31, although Z was chosen.
  EXPECT_EQ(env.StoredText("Key1"), "2");
  EXPECT_EQ(Form1().Inp_Keys[1].Code, 0x31);
}

}  // namespace
}  // namespace morvik
