/*
 * Tests the full-screen game menu and the pop-up menu behind it, on the shipped data. A click on
 * the menu button unfolds labels as rows on the main window; a click on a row runs its command and
 * folds the menu, which removes the rows again. Start must come before any access to the form, and
 * stored options and screen size must be set before it creates the program. The tests read results
 * from the form's controls, the stored texts and the recorded desktop calls.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <string>
#include <vector>

#include "startup/program.h"
#include "support/test_env.h"
#include "system/vk.h"
#include "windows/popup_entries.h"

namespace morvik {
namespace {

// The program on its shipped data in full-screen mode, run from the data folder.
class MenusTest : public ::testing::Test {
 protected:
  // The options go into the store before the Program exists, so that it starts with them. The
  // calls are cleared last, leaving a test with those of its own steps.
  void Start(std::initializer_list<std::pair<const char*, const char*>> stored = {}) {
    env.Store("FullscreenMode", "1");
    for (const auto& [name, text] : stored) env.Store(name, text);
    const std::string data = test::SourceDir() + "/data/";
    env.host.data = sys::DataFolders::Single(data);
    QDir::setCurrent(QString::fromStdString(data));
    program = std::make_unique<Program>(env.host);
    env.desktop.calls.clear();
  }

  TForm1& Form1() { return program->Form1(); }

  // The game menu's rows on the window, top to bottom.
  std::vector<forms::Label*> Rows() {
    // Rows are found by the start of their name, and the cast relies on that name being given to
    // labels alone. The pointers are good while the menu stays unfolded; after folding, call this
    // again.
    std::vector<forms::Label*> rows;
    for (forms::Control* c : Form1().Controls()) {
      if (c->Name().starts_with("la_menu_item")) rows.push_back(static_cast<forms::Label*>(c));
    }
    return rows;
  }

  void LeftClick(int x, int y) {
    Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
    Form1().MouseUp(forms::MouseButton::kLeft, 0, x, y);
  }
  // The middle of the folded 36 x 32 button.
  void ClickMenuButton() { LeftClick(18, 16); }
  // A left click on row i (1 to 13).
  void ClickRow(int i) { LeftClick(100, 32 * i + 16); }

  test::TestEnv env;
  std::unique_ptr<Program> program;
};

TEST_F(MenusTest, TheMenuButtonUnfoldsOneRowPerEntryAndFoldsThemAgain) {
  Start({{"SplashScreen", "1"}});
  Form1().ContextMenu();  // takes the stored splash option as its check mark
  ASSERT_TRUE(Form1().Vid_Fullscreen);
  ASSERT_TRUE(Form1().btn_game_menu_top.Visible());
  ClickMenuButton();
  ASSERT_TRUE(Form1().Vid_Game_Menu_Open);

  const char* const texts[] = {"   About...",
                               "   View 'Readme.txt'",
                               "   View 'Whatsnew.txt'",
                               "   View manual",
                               "",
                               "   Edit configuration file",
                               "   Key settings",
                               "   Reset Hiscores",
                               "",
                               "   Display in fullscreen mode [V]",
                               "   Display splash screen at startup [V]",
                               "",
                               "   Exit"};
  const std::vector<forms::Label*> rows = Rows();
  // Stops here on a wrong count, as the loop below indexes 13 rows.
  ASSERT_EQ(rows.size(), 13u);
  for (int i = 1; i <= 13; ++i) {
    const forms::Label& row = *rows[i - 1];
    EXPECT_EQ(row.Caption(), texts[i - 1]) << "row=" << i;
    EXPECT_EQ(row.Bounds(), (forms::Rect{0, 32 * i, 256, 32})) << "row=" << i;
    EXPECT_TRUE(row.Transparent()) << "row=" << i;
    // The empty captions are separators: they take up a full row but do not offer the hand
    // pointer.
    EXPECT_EQ(row.cursor,
              row.Caption().empty() ? forms::Cursor::kDefault : forms::Cursor::kHandPoint)
        << "row=" << i;
  }
  EXPECT_EQ(Form1().btn_game_menu_background.Bounds(), (forms::Rect{0, 0, 256, 448}));

  // The pointer over a row lays a black bar behind it, and only while it is there.
  Form1().MouseMove(0, 100, 32 * 7 + 10);
  // Row 7 spans y 224 to 255 and the pointer is at 234. The list counts from 0, so that row is
  // rows[6].
  EXPECT_FALSE(rows[6]->Transparent());
  Form1().MouseMove(0, 100, 32 * 8 + 10);
  EXPECT_TRUE(rows[6]->Transparent());
  EXPECT_FALSE(rows[7]->Transparent());

  ClickMenuButton();
  EXPECT_FALSE(Form1().Vid_Game_Menu_Open);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Form1().btn_game_menu_background.Bounds(), (forms::Rect{0, 0, 36, 32}));
}

TEST_F(MenusTest, ARowRunsItsCommandAndThenFoldsTheMenu) {
  Start();
  ClickMenuButton();
  ClickRow(1);
  EXPECT_TRUE(program->AboutForm().Visible());
  EXPECT_FALSE(Form1().Vid_Game_Menu_Open);
  EXPECT_TRUE(Rows().empty());

  ClickMenuButton();
  ClickRow(3);
  // The whole list is compared, so the About row before it must not have made a desktop call
  // either.
  EXPECT_EQ(env.desktop.calls,
            std::vector<std::string>{"OpenDocument:" + test::SourceDir() + "/data/Whatsnew.txt"});
}

TEST_F(MenusTest, ADisabledEntryGivesARowThatDoesNothing) {
  Start();
  // Disabled before unfolding, as the rows are made from the menu entries at that moment.
  Form1().pm_3_whatsnew.enabled = false;
  ClickMenuButton();
  EXPECT_FALSE(Rows()[2]->Enabled());
  ClickRow(3);
  EXPECT_TRUE(env.desktop.calls.empty());
  // Unlike a working row, a disabled one leaves the menu open.
  EXPECT_TRUE(Form1().Vid_Game_Menu_Open);
}

TEST_F(MenusTest, ARightClickOnARowFoldsTheMenuThroughThePopUpMenu) {
  Start();
  ClickMenuButton();
  Form1().MouseDown(forms::MouseButton::kRight, forms::kRightButton, 100, 32 * 2 + 16);
  Form1().MouseUp(forms::MouseButton::kRight, 0, 100, 32 * 2 + 16);
  // The row's own release does nothing for the right button.
  EXPECT_TRUE(Form1().Vid_Game_Menu_Open);
  EXPECT_EQ(Rows().size(), 13u);
  EXPECT_TRUE(env.desktop.calls.empty());

  // Asking for the pop-up menu is what folds the rows; the right click itself has left all 13 in
  // place.
  EXPECT_EQ(Form1().ContextMenu(), &Form1().pm_0_menu);
  EXPECT_FALSE(Form1().Vid_Game_Menu_Open);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Form1().btn_game_menu_background.Bounds(), (forms::Rect{0, 0, 36, 32}));
}

TEST_F(MenusTest, F12WhileTheMenuIsOpenLeavesFullScreenWithNoRowLeft) {
  Start();
  ClickMenuButton();
  Form1().KeyDown(sys::vk::kF12, 0);
  EXPECT_FALSE(Form1().Vid_Fullscreen);
  EXPECT_FALSE(Form1().Vid_Game_Menu_Open);
  EXPECT_TRUE(Rows().empty());
  // Rows() looks at the window's controls, while game_menu_rows is the form's own list. Both must
  // be emptied, or the form would keep pointers to rows that have left the window.
  EXPECT_TRUE(Form1().game_menu_rows.empty());
}

TEST_F(MenusTest, TheFullScreenRowFoldsTheMenuFromWithinItsOwnClick) {
  Start();
  ClickMenuButton();
  // The command leaves full-screen mode, which folds the menu while the row's own click is still
  // being handled.
  ClickRow(10);
  EXPECT_FALSE(Form1().Vid_Fullscreen);
  EXPECT_TRUE(Rows().empty());
  // Moves the pointer to where row 10 was, y = 336: the hover handling must cope with the row
  // being gone.
  Form1().MouseMove(0, 100, 32 * 10 + 16);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(MenusTest, TheSplashRowTogglesTheStoredOptionAndTheNextUnfoldingShowsIt) {
  Start();
  // The test works from whatever the option starts as: the first click must store the opposite,
  // the second the starting value again.
  const bool was = Form1().pm_11_splashscreen.checked;
  ClickMenuButton();
  ClickRow(11);
  EXPECT_EQ(env.StoredText("SplashScreen"), was ? "0" : "1");
  EXPECT_TRUE(Rows().empty());

  ClickMenuButton();
  EXPECT_EQ(Rows()[10]->Caption(),
            std::string("   Display splash screen at startup") + (was ? "" : " [V]"));
  ClickRow(11);
  EXPECT_EQ(env.StoredText("SplashScreen"), was ? "1" : "0");
}

TEST_F(MenusTest, ThePopUpMenuTakesTheSplashCheckFromTheStore) {
  const struct {
    const char* stored;
    bool checked;
  } cases[] = {{"0", false}, {"1", true}};
  for (const auto& c : cases) {
    // The old program has to go before the next is made. Assigning to the pointer in Start would
    // build the new one first, with both alive on the same environment.
    program.reset();
    Start({{"SplashScreen", c.stored}});
    // Sets the check mark wrong on purpose, so that a right one afterwards can only have come from
    // the store.
    Form1().pm_11_splashscreen.checked = !c.checked;
    Form1().ContextMenu();
    EXPECT_EQ(Form1().pm_11_splashscreen.checked, c.checked) << "stored=" << c.stored;
  }
}

TEST_F(MenusTest, ResetHiscoresStoresZeroAndBeepsWithoutRedrawing) {
  Start({{"HiScore1", "120"}, {"HiScore2", "45"}});
  ASSERT_EQ(Form1().unit.Gam_HiScore1, 120);
  // Takes the redraw areas left from the start, so that HasDirty at the end speaks of the click
  // alone.
  Form1().TakeDirty();
  Form1().pm_8_hiscore.Click();
  EXPECT_EQ(Form1().unit.Gam_HiScore1, 0);
  EXPECT_EQ(Form1().unit.Gam_HiScore2, 0);
  EXPECT_EQ(env.StoredText("HiScore1"), "0");
  EXPECT_EQ(env.StoredText("HiScore2"), "0");
  EXPECT_EQ(env.desktop.calls, std::vector<std::string>{"Beep"});
  EXPECT_FALSE(Form1().HasDirty());
}

// The unfolded panel is 32 + 13 x 32 = 448 pixels high. On a shorter screen every row, the Exit
// row last, must stay on it and answer a click; on one that holds it, it is as designed.
TEST_F(MenusTest, TheUnfoldedMenuFitsEveryScreenAndKeepsItsDesignWhereItFits) {
  const struct {
    int height_px;
    bool as_designed;
  } cases[] = {{400, false}, {447, false}, {448, true}, {480, true}, {768, true}};
  for (const auto& c : cases) {
    program.reset();
    // Set before Start, which gives the form its height. The old program is already gone by then.
    env.desktop.screen = {640, c.height_px};
    Start();
    ASSERT_EQ(Form1().ClientHeight(), c.height_px) << "height=" << c.height_px;
    ClickMenuButton();
    const std::vector<forms::Label*> rows = Rows();
    ASSERT_EQ(rows.size(), 13u) << "height=" << c.height_px;
    const forms::Rect panel = Form1().btn_game_menu_background.Bounds();
    for (int i = 1; i <= 13; ++i) {
      const forms::Rect row = rows[i - 1]->Bounds();
      // Row 1 is measured against the menu button and the others against the row above, so no two
      // may overlap.
      const forms::Rect above = i == 1 ? Form1().btn_game_menu_top.Bounds() : rows[i - 2]->Bounds();
      EXPECT_GE(row.top, above.top + above.height) << "height=" << c.height_px << " row=" << i;
      EXPECT_LE(row.top + row.height, c.height_px) << "height=" << c.height_px << " row=" << i;
      // On the 400-pixel screen the button and 13 rows share the height, about 28 pixels each, so
      // a least height of 24 leaves room for rounding.
      EXPECT_GE(row.height, 24) << "height=" << c.height_px << " row=" << i;
      EXPECT_LE(row.left + row.width, panel.width) << "height=" << c.height_px << " row=" << i;
      if (c.as_designed) {
        EXPECT_EQ(row, (forms::Rect{0, 32 * i, 256, 32})) << "height=" << c.height_px;
      }
      const int font_px = rows[i - 1]->GetFont().height_px;
      if (rows[i - 1]->Caption().empty()) continue;
      // The 16 added in the scaled case is half of 32 and allows rounding to the nearest pixel.
      // For a row 28 high, 14 * 28 + 16 = 408 permits a font of 12 (384) but not 13 (416).
      if (c.as_designed) {
        EXPECT_EQ(font_px, 14) << "height=" << c.height_px << " row=" << i;
      } else {
        // The text is scaled with its row: at most the design's 14 pixels in 32.
        EXPECT_LE(font_px * 32, 14 * row.height + 16) << "height=" << c.height_px << " row=" << i;
      }
    }
    if (c.as_designed) {
      EXPECT_EQ(panel, (forms::Rect{0, 0, 256, 448})) << "height=" << c.height_px;
      EXPECT_FALSE(Form1().btn_game_menu_background.Stretch()) << "height=" << c.height_px;
    } else {
      // The panel's picture reaches the screen's bottom edge behind the Exit row.
      EXPECT_GE(panel.top + panel.height, c.height_px) << "height=" << c.height_px;
    }
    // The Exit row, clicked at its middle, ends the program.
    const forms::Rect exit_row = rows[12]->Bounds();
    // Clicks by the row's real bounds, since ClickRow assumes rows 32 pixels high.
    LeftClick(exit_row.left + exit_row.width / 2, exit_row.top + exit_row.height / 2);
    EXPECT_TRUE(env.desktop.ended) << "height=" << c.height_px;
    // The environment outlives the loop's programs, so the flag is cleared or the next height
    // would pass without its click working.
    env.desktop.ended = false;
    // Folded again, the button is the designed one.
    ClickMenuButton();
    // The Exit row's click has already folded the menu, so the first click unfolds it and this one
    // folds it again.
    ClickMenuButton();
    EXPECT_EQ(Form1().btn_game_menu_background.Bounds(), (forms::Rect{0, 0, 36, 32}));
    EXPECT_EQ(Form1().btn_game_menu_top.Bounds(), (forms::Rect{0, 0, 36, 32}));
  }
}

// The manual's picture of the pop-up menu is drawn from that table.
TEST_F(MenusTest, ThePopUpMenuHoldsTheEntriesOfTheTableTheManualIsDrawnFrom) {
  Start();
  const std::vector<forms::MenuItem*>& items = Form1().pm_0_menu.Items();
  // Equal sizes come first, because the loop uses one index for both lists.
  ASSERT_EQ(items.size(), std::size(kPopupEntries));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->caption, kPopupEntries[i].caption) << "entry=" << i;
    EXPECT_EQ(items[i]->shortcut, kPopupEntries[i].shortcut) << "entry=" << i;
    // Compares just whether an entry has a submenu, as the table holds a yes or no for it.
    EXPECT_EQ(items[i]->submenu != nullptr, kPopupEntries[i].submenu) << "entry=" << i;
  }
}

TEST_F(MenusTest, EscEndsTheProgramAtOnce) {
  Start();
  // The key press alone ends the program; no release is sent.
  Form1().KeyDown(sys::vk::kEscape, 0);
  EXPECT_TRUE(env.desktop.ended);
}

}  // namespace
}  // namespace morvik
