// Keys and clicks working the unit's buttons, and dragging the windowed unit.

#include <gtest/gtest.h>

#include <string>

#include "program/program_fixture.h"
#include "system/vk.h"

namespace morvik {
namespace {

class DispatchTest : public test::ProgramFixture {
 protected:
  // Starts with the unit on in mode 0 (the start window skipped with no sound).
  void StartUnit(Stored stored = {}) {
    for (const auto& [name, text] : stored) env.Store(name, text);
    Start({{"SoundMode", "2"}, {"SplashScreen", "0"}});
    ASSERT_EQ(Form1().unit.Gam_Mode, 0);
  }

  // The index is the action number, 1 for Game A to 5 for Right. Slot 0 is null and there is no
  // range check, so callers must stay within 1 to 5.
  forms::Image* Down(int n) {
    forms::Image* pictures[] = {nullptr,
                                &Form1().btn_game_a_down,
                                &Form1().btn_game_b_down,
                                &Form1().btn_time_down,
                                &Form1().btn_left_down,
                                &Form1().btn_right_down};
    return pictures[n];
  }
  // "-" or the action number for each pressed picture shown, Game A to Right.
  std::string Pressed() {
    std::string shown;
    // Each action keeps its own place in the string, so buttons down together show together: Time
    // and Left give "--34-", and nothing pressed gives "-----".
    for (int n = 1; n <= 5; ++n) shown += Down(n)->Visible() ? static_cast<char>('0' + n) : '-';
    return shown;
  }

  // A point of the main window where `control` takes the pointer.
  std::pair<int, int> PointOn(const forms::Control& control) {
    // A control may be partly covered by others, so its corner or middle need not reach it. The
    // scan asks the form itself, row by row in steps of two pixels, and takes the first point that
    // lands on the control.
    for (int y = control.Top(); y < control.Top() + control.Height(); y += 2) {
      for (int x = control.Left(); x < control.Left() + control.Width(); x += 2) {
        if (Form1().ControlAt(x, y) == &control) return {x, y};
      }
    }
    // This failure does not end the test: the caller goes on with the point 0, 0, so later
    // failures may only follow from this one.
    ADD_FAILURE() << control.Name() << " takes the pointer nowhere";
    return {0, 0};
  }

  void KeyDown(uint16_t key, forms::ShiftState shift = 0) { Form1().KeyDown(key, shift); }
  void KeyUp(uint16_t key, forms::ShiftState shift = 0) { Form1().KeyUp(key, shift); }
};

TEST_F(DispatchTest, EachDefaultKeyWorksItsButtonOnPressAndRelease) {
  StartUnit();
  const uint16_t keys[] = {0, '1', '2', '3', sys::vk::kLeft, sys::vk::kRight};
  const char* const pressed[] = {"", "1----", "-2---", "--3--", "---4-", "----5"};
  for (int n = 1; n <= 5; ++n) {
    KeyDown(keys[n]);
    EXPECT_EQ(Pressed(), pressed[n]) << "action=" << n;
    KeyUp(keys[n]);
    EXPECT_EQ(Pressed(), "-----") << "action=" << n;
  }
  EXPECT_FALSE(Form1().unit.inp_Held_A || Form1().unit.inp_Held_B || Form1().unit.inp_Held_Move);
}

TEST_F(DispatchTest, KeysOfNoButtonDoNothingAndModifiersAreNotLookedAt) {
  StartUnit();
  const uint16_t unassigned[] = {'0', 'Q', sys::vk::kUp, sys::vk::kShift, 0x61, 0};
  for (uint16_t key : unassigned) {
    KeyDown(key);
    EXPECT_EQ(Pressed(), "-----") << "key=" << key;
    EXPECT_EQ(Form1().unit.Gam_Mode, 0) << "key=" << key;
    KeyUp(key);
  }
  KeyDown('1', forms::kShift | forms::kCtrl);
  EXPECT_EQ(Pressed(), "1----");
  KeyUp('1', forms::kShift);
  EXPECT_EQ(Pressed(), "-----");
}

TEST_F(DispatchTest, TwoActionsOnOneKeyGoToTheEarlierForPressAndRelease) {
  // The stored numbers are indexes into the key table, not characters: 2 stands for '1' and 3 for
  // '2'.
  StartUnit({{"Key3", "2"}, {"Key5", "3"}});  // Time on '1' with Game A, Right on '2' with Game B
  KeyDown('1');
  EXPECT_EQ(Pressed(), "1----");
  KeyUp('1');
  KeyDown('2');
  EXPECT_EQ(Pressed(), "-2---");
  KeyUp('2');
  EXPECT_EQ(Pressed(), "-----");
}

TEST_F(DispatchTest, ShiftCtrlAndAltAssignedWorkTheirButtonsAlone) {
  StartUnit({{"Key3", "43"}, {"Key4", "42"}, {"Key5", "41"}});
  const struct {
    uint16_t key;
    const char* pressed;
  } rows[] = {{sys::vk::kShift, "--3--"}, {sys::vk::kControl, "---4-"}, {sys::vk::kMenu, "----5"}};
  for (const auto& r : rows) {
    KeyDown(r.key, r.key == sys::vk::kShift ? forms::kShift : 0);
    EXPECT_EQ(Pressed(), r.pressed) << "key=" << r.key;
    KeyUp(r.key);
    EXPECT_EQ(Pressed(), "-----") << "key=" << r.key;
  }
}

// The Menu key, and Shift+F10 while Shift works no button, ask for the pop-up menu over the unit
// (the whole window, or the unit's part of the full-screen layout), and do nothing else; with
// Shift assigned, Shift+F10 gives way and Shift works its button.
TEST_F(DispatchTest, TheMenuKeyAndShiftF10AskForThePopUpMenuOverTheUnit) {
  namespace vk = sys::vk;
  const struct {
    const char* shift_key;  // Key3's stored index: 43 puts Time on Shift
    uint16_t key;
    forms::ShiftState shift;
    bool asks;
  } rows[] = {
      {"3", vk::kApps, 0, true},
      {"3", vk::kApps, forms::kShift, true},
      {"3", vk::kF10, forms::kShift, true},
      {"3", vk::kF10, 0, false},
      {"3", vk::kF10, forms::kCtrl, false},
      {"43", vk::kF10, forms::kShift, false},
      {"43", vk::kApps, forms::kShift, true},
  };
  for (const char* fullscreen : {"0", "1"}) {
    for (const auto& r : rows) {
      Stop();
      env.Store("FullscreenMode", fullscreen);
      StartUnit({{"Key3", r.shift_key}});
      const forms::Rect unit =
          Form1().Vid_Fullscreen ? Form1().Zoomed(Form1().Gfx_Game_Rect)
                                 : forms::Rect{0, 0, Form1().ClientWidth(), Form1().ClientHeight()};
      const uint64_t before = Form1().MenuRequests();
      const int mode = Form1().unit.Gam_Mode;
      const std::string what = std::string("full=") + fullscreen + " key3=" + r.shift_key +
                               " key=" + std::to_string(r.key) +
                               " shift=" + std::to_string(r.shift);
      EXPECT_EQ(Form1().KeyDown(r.key, r.shift), r.asks) << what;
      EXPECT_EQ(Form1().MenuRequests(), before + (r.asks ? 1 : 0)) << what;
      if (r.asks) {
        EXPECT_EQ(Form1().MenuRequestArea(), unit) << what;
      }
      Form1().KeyUp(r.key, r.shift);
      EXPECT_EQ(Form1().unit.Gam_Mode, mode) << what;
      EXPECT_EQ(Pressed(), "-----") << what;
    }
  }
  // Shift assigned to Time: pressed with F10, Shift still works Time and F10 opens nothing.
  KeyDown(vk::kShift, forms::kShift);
  KeyDown(vk::kF10, forms::kShift);
  EXPECT_EQ(Pressed(), "--3--");
}

// Time steps the unit from mode to mode; a held key repeats its key-down, which acts once.
TEST_F(DispatchTest, AHeldKeyActsOnceAndAgainOnlyAfterItsRelease) {
  StartUnit();
  for (int repeat = 0; repeat < 5; ++repeat) KeyDown('3');
  EXPECT_EQ(Form1().unit.Gam_Mode, 1);
  KeyUp('3');
  KeyDown('3');
  KeyUp('3');
  EXPECT_EQ(Form1().unit.Gam_Mode, 2);
}

TEST_F(DispatchTest, AButtonWithoutAKeyStillWorksWithTheMouse) {
  StartUnit({{"Key3", "45"}});
  KeyDown('3');
  KeyUp('3');
  EXPECT_EQ(Form1().unit.Gam_Mode, 0);
  const auto [x, y] = PointOn(Form1().btn_time_top);
  Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
  EXPECT_EQ(Pressed(), "--3--");
  Form1().MouseUp(forms::MouseButton::kLeft, 0, x, y);
  EXPECT_EQ(Pressed(), "-----");
  EXPECT_EQ(Form1().unit.Gam_Mode, 1);
}

TEST_F(DispatchTest, AReleaseAwayFromThePressedPictureStillReleasesIt) {
  StartUnit();
  const auto [x, y] = PointOn(Form1().btn_left_top);
  const auto [far_x, far_y] = PointOn(Form1().btn_game_b_top);
  Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
  EXPECT_EQ(Pressed(), "---4-");
  Form1().MouseMove(forms::kLeftButton, far_x, far_y);
  Form1().MouseUp(forms::MouseButton::kLeft, 0, far_x, far_y);
  EXPECT_EQ(Pressed(), "-----");
  EXPECT_FALSE(Form1().unit.inp_Held_Move);
  EXPECT_FALSE(Form1().unit.inp_Held_B);
}

TEST_F(DispatchTest, OnlyTheLeftButtonWorksAButtonPicture) {
  StartUnit();
  const auto [x, y] = PointOn(Form1().btn_game_a_top);
  for (forms::MouseButton button : {forms::MouseButton::kRight, forms::MouseButton::kMiddle}) {
    Form1().MouseDown(button, forms::kRightButton, x, y);
    EXPECT_EQ(Pressed(), "-----") << "button=" << static_cast<int>(button);
    Form1().MouseUp(button, 0, x, y);
  }
  EXPECT_EQ(Form1().unit.Gam_Mode, 0);
}

// The second press of a double click arrives marked as a double click; it is a press all the
// same, so Time steps twice.
TEST_F(DispatchTest, BothPressesOfADoubleClickWorkTheButton) {
  StartUnit();
  const auto [x, y] = PointOn(Form1().btn_time_top);
  Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
  Form1().MouseUp(forms::MouseButton::kLeft, 0, x, y);
  Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton | forms::kDouble, x, y);
  EXPECT_EQ(Pressed(), "--3--");
  Form1().MouseUp(forms::MouseButton::kLeft, forms::kDouble, x, y);
  EXPECT_EQ(Pressed(), "-----");
  EXPECT_EQ(Form1().unit.Gam_Mode, 2);
}

// The window follows the pointer: after a move the view reports the pointer at the pressed point
// again, which moves the window no further.
TEST_F(DispatchTest, KeyAndMouseShareTheHeldFlagOfTimeLeftAndRight) {
  StartUnit();
  Form1().unit.inp_time_down();  // mode 1
  Form1().unit.inp_time_up();
  KeyDown(sys::vk::kLeft);  // Left held by its key
  const auto [x, y] = PointOn(Form1().btn_time_top);
  Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
  EXPECT_EQ(Pressed(), "--34-");  // the pressed picture shows, nothing else happens
  EXPECT_EQ(Form1().unit.Gam_Mode, 1);
  Form1().MouseUp(forms::MouseButton::kLeft, 0, x, y);  // clears the shared flag
  EXPECT_FALSE(Form1().unit.inp_Held_Move);
  Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
  EXPECT_EQ(Form1().unit.Gam_Mode, 2);
  Form1().MouseUp(forms::MouseButton::kLeft, 0, x, y);
  KeyUp(sys::vk::kLeft);
}

TEST_F(DispatchTest, TheWindowedUnitIsDraggedByItsBodyTheScreenTopAndTheSetButton) {
  StartUnit({{"FullscreenMode", "0"}});
  ASSERT_FALSE(Form1().Vid_Fullscreen);
  for (forms::Image* surface :
       {&Form1().im_background, &Form1().im_background_screen_top, &Form1().btn_set_top}) {
    const auto [x, y] = PointOn(*surface);
    // Read afresh for each surface, because the window stays where the drag before left it.
    const int left = Form1().Left(), top = Form1().Top();
    Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
    Form1().MouseMove(forms::kLeftButton, x + 30, y - 20);
    EXPECT_EQ(Form1().Left(), left + 30) << surface->Name();
    EXPECT_EQ(Form1().Top(), top - 20) << surface->Name();
    // Pointer positions count from the window's corner. Once the window has moved by 30 and -20, a
    // pointer at rest on the screen is back at x, y, so the distance from the pressed point is
    // zero and the window must stay.
    Form1().MouseMove(forms::kLeftButton, x, y);
    EXPECT_EQ(Form1().Left(), left + 30) << surface->Name();
    Form1().MouseUp(forms::MouseButton::kLeft, 0, x, y);
    // No button is down any more, so this move checks that the release ended the drag.
    Form1().MouseMove(0, x + 50, y + 50);
    EXPECT_EQ(Form1().Left(), left + 30) << surface->Name();
    EXPECT_EQ(Form1().Top(), top - 20) << surface->Name();
    EXPECT_EQ(Pressed(), "-----") << surface->Name();
  }
  // A button picture lies above the body: pressing it and moving never drags.
  const auto [x, y] = PointOn(Form1().btn_game_a_top);
  const int left = Form1().Left();
  Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
  Form1().MouseMove(forms::kLeftButton, x + 40, y);
  Form1().MouseUp(forms::MouseButton::kLeft, 0, x + 40, y);
  EXPECT_EQ(Form1().Left(), left);
}

TEST_F(DispatchTest, TheUnitIsNotDraggedInFullScreen) {
  StartUnit();
  // Nothing was stored for FullscreenMode, so full screen is the default; the same drag of the
  // body that moves a windowed unit must now move nothing.
  ASSERT_TRUE(Form1().Vid_Fullscreen);
  const auto [x, y] = PointOn(Form1().im_background);
  const int left = Form1().Left(), top = Form1().Top();
  Form1().MouseDown(forms::MouseButton::kLeft, forms::kLeftButton, x, y);
  Form1().MouseMove(forms::kLeftButton, x + 30, y + 30);
  Form1().MouseUp(forms::MouseButton::kLeft, 0, x + 30, y + 30);
  EXPECT_EQ(Form1().Left(), left);
  EXPECT_EQ(Form1().Top(), top);
}

}  // namespace
}  // namespace morvik
