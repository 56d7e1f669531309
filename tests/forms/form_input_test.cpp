#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"

namespace {

using forms::MouseButton;

// A small window: a body picture, a button picture over it, a hidden picture and a disabled one
// on top, and a list (a windowed control) declared before them all.
struct SmallForm : forms::Form {
  SmallForm() : forms::Form("small") {
    SetClientWidth(200);
    SetClientHeight(100);
    list.SetBounds({150, 0, 50, 20});
    body.SetBounds({0, 0, 200, 100});
    button.SetBounds({10, 10, 40, 20});
    hidden.SetBounds({10, 10, 40, 20});
    hidden.SetVisible(false);
    disabled.SetBounds({60, 10, 40, 20});
    disabled.SetEnabled(false);
    for (forms::Control* c : std::vector<forms::Control*>{&body, &button, &hidden, &disabled}) {
      c->on_mouse_down = [this, c](MouseButton, forms::ShiftState, int x, int y) {
        log.push_back("down:" + c->Name() + "@" + std::to_string(x) + "," + std::to_string(y));
      };
      c->on_mouse_up = [this, c](MouseButton, forms::ShiftState, int x, int y) {
        log.push_back("up:" + c->Name() + "@" + std::to_string(x) + "," + std::to_string(y));
      };
      c->on_click = [this, c] { log.push_back("click:" + c->Name()); };
      c->on_mouse_move = [this, c](forms::ShiftState, int x, int y) {
        log.push_back("move:" + c->Name() + "@" + std::to_string(x) + "," + std::to_string(y));
      };
    }
  }
  forms::ComboBox list{*this, "list"};
  forms::Image body{*this, "body"};
  forms::Image button{*this, "button"};
  forms::Image hidden{*this, "hidden"};
  forms::Image disabled{*this, "disabled"};
  std::vector<std::string> log;
};

TEST(FormHitTest, TheTopmostVisibleEnabledControlTakesThePointer) {
  SmallForm f;
  struct Case {
    int x, y;
    const char* expected;
  } cases[] = {
      {15, 15, "button"},                      // the hidden picture on top of it does not count
      {70, 15, "body"},                        // the disabled picture lets the body have it
      {5, 50, "body"},    {160, 5, "list"},    // a windowed control lies above the painted ones
      {199, 99, "body"},  {200, 50, nullptr},  // outside the client area
  };
  for (const Case& c : cases) {
    forms::Control* hit = f.ControlAt(c.x, c.y);
    EXPECT_EQ(hit ? hit->Name() : "none", c.expected ? c.expected : "none")
        << "at " << c.x << "," << c.y;
  }
}

// An inner zoom of 2: the controls keep their design rectangles and the pointer reaches them at
// twice the size, in their own coordinates; a control in screen pixels is hit where it lies,
// and a change marks the zoomed rectangle dirty.
TEST(FormInnerZoom, ThePointerAndThePaintingReachZoomedControlsAtTheirShownPlace) {
  SmallForm f;
  f.SetClientWidth(400);
  f.SetClientHeight(200);
  f.disabled.SetEnabled(true);
  f.disabled.screen_pixels = true;  // 60, 10, 40 x 20 on the screen
  f.SetInnerZoom(2.0);
  EXPECT_EQ(f.ShownBounds(f.button), (forms::Rect{20, 20, 80, 40}));
  EXPECT_EQ(f.ShownBounds(f.disabled), (forms::Rect{60, 10, 40, 20}));
  struct Case {
    int x, y;
    const char* expected;
  } cases[] = {
      {25, 25, "button"}, {99, 29, "disabled"},  // the one in screen pixels lies on top
      {62, 50, "button"}, {101, 30, "body"},    {399, 199, "body"},
  };
  for (const Case& c : cases) {
    forms::Control* hit = f.ControlAt(c.x, c.y);
    EXPECT_EQ(hit ? hit->Name() : "none", c.expected) << "at " << c.x << "," << c.y;
  }
  f.MouseDown(MouseButton::kLeft, forms::kLeftButton, 45, 31);
  f.MouseUp(MouseButton::kLeft, 0, 45, 31);
  f.MouseDown(MouseButton::kLeft, forms::kLeftButton, 65, 12);
  EXPECT_EQ(f.log, (std::vector<std::string>{"down:button@12,5", "click:button", "up:button@12,5",
                                             "down:disabled@5,2"}));
  f.TakeDirty();
  f.button.SetVisible(false);
  EXPECT_EQ(f.TakeDirty(), (std::vector<forms::Rect>{{20, 20, 80, 40}}));
  f.disabled.SetVisible(false);
  EXPECT_EQ(f.TakeDirty(), (std::vector<forms::Rect>{{60, 10, 40, 20}}));
}

TEST(FormPointer, TheReleaseAndMovesGoToTheControlThatGotThePress) {
  SmallForm f;
  f.MouseDown(MouseButton::kLeft, forms::kLeftButton, 15, 15);
  f.MouseMove(forms::kLeftButton, 120, 80);
  f.MouseUp(MouseButton::kLeft, 0, 120, 80);
  // Released outside the button: no click, but the release reaches it, in its own coordinates.
  EXPECT_EQ(f.log, (std::vector<std::string>{"down:button@5,5", "move:button@110,70",
                                             "up:button@110,70"}));
  f.log.clear();
  f.MouseMove(0, 120, 80);  // capture has ended
  EXPECT_EQ(f.log, (std::vector<std::string>{"move:body@120,80"}));
}

TEST(FormPointer, AClickComesBeforeTheReleaseAndOnlyOverTheControl) {
  SmallForm f;
  f.MouseDown(MouseButton::kLeft, forms::kLeftButton, 15, 15);
  f.MouseUp(MouseButton::kLeft, 0, 16, 16);
  EXPECT_EQ(f.log, (std::vector<std::string>{"down:button@5,5", "click:button", "up:button@6,6"}));
  f.log.clear();
  f.MouseDown(MouseButton::kRight, forms::kRightButton, 15, 15);
  f.MouseUp(MouseButton::kRight, 0, 15, 15);
  EXPECT_EQ(f.log, (std::vector<std::string>{"down:button@5,5", "up:button@5,5"}));
}

TEST(FormPointer, ADisabledFormTakesNoInput) {
  SmallForm f;
  int keys = 0;
  f.on_key_down = [&](uint16_t&, forms::ShiftState) { ++keys; };
  f.SetEnabled(false);
  f.MouseDown(MouseButton::kLeft, forms::kLeftButton, 15, 15);
  f.MouseUp(MouseButton::kLeft, 0, 15, 15);
  EXPECT_TRUE(f.KeyDown(0x41, 0));
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(keys, 0);
}

TEST(FormPointer, EnterAndLeaveFollowTheControlUnderThePointer) {
  SmallForm f;
  std::vector<std::string> hover;
  f.button.on_mouse_enter = [&] { hover.push_back("enter"); };
  f.button.on_mouse_leave = [&] { hover.push_back("leave"); };
  f.MouseMove(0, 15, 15);
  f.MouseMove(0, 16, 16);
  f.MouseMove(0, 100, 50);
  f.MouseMove(0, 15, 15);
  f.MouseLeave();
  EXPECT_EQ(hover, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
}

TEST(FormRemoval, AControlRemovedDuringItsOwnEventLivesUntilTheEventEnds) {
  forms::Form f("f");
  f.SetClientWidth(100);
  f.SetClientHeight(100);
  auto& row = f.AddControl<forms::Label>("row");
  row.SetBounds({0, 0, 100, 30});
  std::vector<std::string> log;
  row.on_click = [&] {
    log.push_back("click");
    f.RemoveControl(row);  // the command folds the menu that holds the row
  };
  row.on_mouse_up = [&](MouseButton, forms::ShiftState, int, int) {
    log.push_back("up:" + row.Name());  // still alive: destroyed only after the event
  };
  f.MouseDown(MouseButton::kLeft, forms::kLeftButton, 5, 5);
  f.MouseUp(MouseButton::kLeft, 0, 5, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "up:row"}));
  EXPECT_EQ(f.FindControl("row"), nullptr);
  EXPECT_EQ(f.ControlAt(5, 5), nullptr);
  EXPECT_EQ(f.Hovered(), nullptr);
}

TEST(FormKeys, MenuShortcutsComeFirstThenTheFormHandler) {
  forms::Form f("f");
  forms::PopupMenu menu;
  forms::MenuItem about(menu, "about", "About...", 0x70);
  forms::MenuItem off(menu, "off", "Off", 0x71);
  off.enabled = false;
  f.popup_menu = &menu;
  std::vector<std::string> log;
  about.on_click = [&] { log.push_back("about"); };
  off.on_click = [&] { log.push_back("off"); };
  f.key_preview = true;
  f.on_key_down = [&](uint16_t& key, forms::ShiftState) {
    log.push_back("form:" + std::to_string(key));
    if (key == 0x0D) key = 0;
  };
  EXPECT_TRUE(f.KeyDown(0x70, 0));               // taken by the menu: the handler never sees it
  EXPECT_FALSE(f.KeyDown(0x70, forms::kShift));  // with a modifier it is no shortcut
  EXPECT_FALSE(f.KeyDown(0x70, forms::kCtrl));
  EXPECT_FALSE(f.KeyDown(0x70, forms::kAlt));
  EXPECT_FALSE(f.KeyDown(0x71, 0));  // a disabled entry's shortcut goes on to the handler
  EXPECT_TRUE(f.KeyDown(0x0D, 0));   // the handler took it
  EXPECT_FALSE(f.KeyDown(0x41, 0));  // left for the focused widget
  EXPECT_EQ(log, (std::vector<std::string>{"about", "form:112", "form:112", "form:112", "form:113",
                                           "form:13", "form:65"}));
}

TEST(FormKeys, TheContextMenuRunsItsPopupHandlerFirst) {
  forms::Form f("f");
  EXPECT_EQ(f.ContextMenu(), nullptr);
  forms::PopupMenu menu;
  int popups = 0;
  menu.on_popup = [&] { ++popups; };
  f.popup_menu = &menu;
  EXPECT_EQ(f.ContextMenu(), &menu);
  EXPECT_EQ(popups, 1);
}

}  // namespace
