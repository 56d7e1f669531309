// Pointer events through a view: client coordinates, capture, double clicks, cursors, and the
// pop-up menu a right-click opens.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "qt/view/form_view.h"

namespace {

// A form with one pad that records its pointer events.
struct PadForm : forms::Form {
  // The pad covers x 10 to 39 and y 20 to 49 of the 120 x 80 client area, so an event at (90, 10)
  // meets no control that logs.
  PadForm() : forms::Form("PadForm") {
    SetClientWidth(120);
    SetClientHeight(80);
    SetVisible(true);
    pad.SetBounds({10, 20, 30, 30});
    pad.cursor = forms::Cursor::kHandPoint;
    pad.on_mouse_down = [this](forms::MouseButton b, forms::ShiftState s, int x, int y) {
      Log("down", b, s, x, y);
    };
    pad.on_mouse_up = [this](forms::MouseButton b, forms::ShiftState s, int x, int y) {
      Log("up", b, s, x, y);
    };
    pad.on_click = [this] { log.push_back("click"); };
    // The form only points at the menu, which is its own member. A test can therefore take the
    // menu away by setting the pointer to null.
    popup_menu = &menu;
    menu.on_popup = [this] { log.push_back("popup"); };
    // Each entry differs in one property, so that its QAction can be checked for it: bold for the
    // default, a tick for checked, greyed for disabled.
    about.is_default = true;
    full.checked = true;
    keys.enabled = false;
    about.on_click = [this] { status.SetCaption("about"); };
  }
  // Writes one line per event, such as "down b0 s0 5,5": the button and the shift state as
  // numbers, then the position the handler was given.
  void Log(const char* what, forms::MouseButton b, forms::ShiftState s, int x, int y) {
    log.push_back(std::string(what) + " b" + std::to_string(static_cast<int>(b)) + " s" +
                  std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  forms::Image pad{*this, "pad"};
  forms::Label status{*this, "status"};
  // The menu must be declared before its entries, since each takes it by reference when
  // constructed. The entries' own order is the order of the actions the tests index from 0 to 4.
  forms::PopupMenu menu;
  forms::MenuItem about{menu, "about", "About...", 0x70};
  forms::MenuItem sep{menu, "sep", "-"};
  forms::MenuItem keys{menu, "keys", "Key settings"};
  forms::MenuItem full{menu, "full", "Display in fullscreen mode", 0x7B};
  forms::MenuItem exit{menu, "exit", "Exit", 0x1B};
  std::vector<std::string> log;
};

// Delivers the event synchronously, so the handlers have run when this returns. As in Qt, the held
// buttons are those after the event: a press includes its own button, a release does not, and a
// move has no button of its own.
void SendMouse(QWidget& to, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), QPointF(to.mapToGlobal(at)), button, held, mods);
  QApplication::sendEvent(&to, &event);
}

// The press at (15, 25) lands on the pad at (10, 20), giving 5,5. The pad then holds the capture,
// so the release at (300, -40) is still measured from its corner: 300 - 10 = 290 and -40 - 20 =
// -60.
TEST(FormViewInput, ReleaseGoesToThePressedControlInItsOwnCoordinates) {
  PadForm form;
  qt::FormView view(form);
  view.Sync();
  SendMouse(view, QEvent::MouseButtonPress, {15, 25}, Qt::LeftButton, Qt::LeftButton,
            Qt::ShiftModifier);
  SendMouse(view, QEvent::MouseMove, {100, 70}, Qt::NoButton, Qt::LeftButton);
  // Released far outside the window: the pad still gets it, and no click.
  SendMouse(view, QEvent::MouseButtonRelease, {300, -40}, Qt::LeftButton, Qt::NoButton);
  const auto shift_left = std::to_string(forms::kShift | forms::kLeftButton);
  EXPECT_EQ(form.log,
            (std::vector<std::string>{"down b0 s" + shift_left + " 5,5", "up b0 s0 290,-60"}));
  // The release must end the capture, or later events would keep going to the pad wherever the
  // pointer is.
  EXPECT_EQ(form.Captured(), nullptr);
}

// A form that follows the pointer while its left button is held, as the unit's drag does.
struct DragForm : forms::Form {
  // The body fills the whole client area, so every press inside the window starts a drag and its
  // coordinates equal the window's.
  DragForm() : forms::Form("DragForm") {
    SetClientWidth(120);
    SetClientHeight(80);
    SetVisible(true);
    body.SetBounds({0, 0, 120, 80});
    body.on_mouse_down = [this](forms::MouseButton, forms::ShiftState, int x, int y) {
      grab_x = x;
      grab_y = y;
    };
    body.on_mouse_move = [this](forms::ShiftState s, int x, int y) {
      if (!(s & forms::kLeftButton)) return;
      // Shifts the form by the pointer's distance from the grabbed point. Grabbed at (10, 10), a
      // move to (20, 15) adds 10 to the left and 5 to the top.
      SetLeft(Left() + x - grab_x);
      SetTop(Top() + y - grab_y);
    };
  }
  forms::Image body{*this, "body"};
  int grab_x = 0, grab_y = 0;
};

TEST(FormViewInput, ADragIsHandedToTheWindowSystemOncePerPressWhereItMovesTheWindows) {
  for (bool by_system : {false, true}) {
    DragForm form;
    qt::FormView view(form);
    view.Sync();
    view.moves_by_system = by_system;
    int started = 0;
    view.start_system_move = [&] {
      ++started;
      return true;
    };
    // Two presses with two held moves each tell the possible counts apart: once per press gives 2,
    // once per move would give 4, and once per view would give 1.
    for (int press = 0; press < 2; ++press) {
      SendMouse(view, QEvent::MouseMove, {30, 30}, Qt::NoButton, Qt::NoButton);  // hovering
      SendMouse(view, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
      SendMouse(view, QEvent::MouseMove, {20, 15}, Qt::NoButton, Qt::LeftButton);
      SendMouse(view, QEvent::MouseMove, {25, 18}, Qt::NoButton, Qt::LeftButton);
      SendMouse(view, QEvent::MouseButtonRelease, {25, 18}, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(started, by_system ? 2 : 0) << "by_system=" << by_system;
    // The model moves all the same; where the system moves the window, it only follows.
    EXPECT_NE(form.Left(), 0) << "by_system=" << by_system;
  }
}

// Where a window manager has taken the drag of a borderless window (X11), the model follows
// where it puts the window, until the next press; without one having taken it, a move the
// window system reports is no move of the model's.
TEST(FormViewInput, TheModelFollowsTheWindowManagersDragOfABorderlessWindow) {
  for (bool taken : {false, true}) {
    DragForm form;
    qt::FormView view(form);
    view.moves_by_system = true;
    // The result tells the view whether the window manager took the drag, and the two rounds
    // differ in nothing else.
    view.start_system_move = [taken] { return taken; };
    // Qt holds back the move event of a hidden widget until it is shown, so the window must be
    // visible for the later moves to be reported.
    view.show();
    view.Sync();
    SendMouse(view, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, {20, 15}, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, {20, 15}, Qt::LeftButton, Qt::NoButton);
    // Where the form's own drag handler left the model. If the drag was not taken, the window's
    // later move must not change this.
    const int left = form.Left(), top = form.Top();
    view.move(300, 200);  // as the window manager's last move, after the release
    QApplication::processEvents();
    EXPECT_EQ(std::make_pair(form.Left(), form.Top()),
              taken ? std::make_pair(300, 200) : std::make_pair(left, top))
        << "taken=" << taken;
    // A press and release without a move between them: the press alone has to end the following,
    // with no new drag begun.
    SendMouse(view, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    const int kept_left = form.Left();
    view.move(400, 250);
    QApplication::processEvents();
    EXPECT_EQ(form.Left(), kept_left) << "a press ends the following; taken=" << taken;
  }
}

// Qt sends the second press of a double click as MouseButtonDblClick instead of another
// MouseButtonPress, so the view has to turn it into a mouse-down itself.
TEST(FormViewInput, DoubleClickIsASecondPressWithoutASecondClick) {
  PadForm form;
  qt::FormView view(form);
  view.Sync();
  const QPoint at(20, 30);
  SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  SendMouse(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  const auto left = std::to_string(forms::kLeftButton);
  const auto left_double = std::to_string(forms::kLeftButton | forms::kDouble);
  // The second release still carries the double flag but no longer the left button, which is up by
  // then.
  const auto plain_double = std::to_string(forms::kDouble);
  // The order matters too: the click comes before the mouse-up of the same release, and the second
  // release brings a mouse-up alone.
  EXPECT_EQ(form.log,
            (std::vector<std::string>{"down b0 s" + left + " 10,10", "click", "up b0 s0 10,10",
                                      "down b0 s" + left_double + " 10,10",
                                      "up b0 s" + plain_double + " 10,10"}));
}

TEST(FormViewInput, CursorFollowsTheHoveredControl) {
  PadForm form;
  qt::FormView view(form);
  view.Sync();
  SendMouse(view, QEvent::MouseMove, {20, 30}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
  SendMouse(view, QEvent::MouseMove, {90, 10}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
  // The cursor is changed while the pointer is off the pad and without a Sync. The next move onto
  // the pad must read the new value.
  form.pad.cursor = forms::Cursor::kHelp;
  SendMouse(view, QEvent::MouseMove, {20, 30}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(view.cursor().shape(), Qt::WhatsThisCursor);
}

TEST(FormViewInput, RightReleaseOpensTheModelsMenu) {
  PadForm form;
  qt::FormView view(form);
  view.show();
  view.Sync();
  // Away from the pad, so the log can hold only what the menu itself adds.
  SendMouse(view, QEvent::MouseButtonPress, {90, 10}, Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(view.OpenMenu(), nullptr) << "the menu opens on the release";
  SendMouse(view, QEvent::MouseButtonRelease, {90, 10}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(form.log, std::vector<std::string>{"popup"});
  QMenu* menu = view.OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  const QList<QAction*> actions = menu->actions();
  // The checks below index up to 4, so a wrong count has to stop the test here.
  ASSERT_EQ(actions.size(), 5);
  // QMenu shows the text after a tab in its shortcut column, which lets the key's name appear
  // without a shortcut being bound.
  EXPECT_EQ(actions[0]->text(), "About...\tF1");
  EXPECT_TRUE(actions[0]->font().bold());
  EXPECT_FALSE(actions[0]->isCheckable());
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->text(), "Key settings");
  EXPECT_FALSE(actions[2]->isEnabled());
  EXPECT_FALSE(actions[2]->font().bold());
  EXPECT_EQ(actions[3]->text(), "Display in fullscreen mode\tF12");
  EXPECT_TRUE(actions[3]->isChecked());
  EXPECT_EQ(actions[4]->text(), "Exit\tEsc");
  // The shortcut texts are shown only: the menu binds no key of its own.
  for (QAction* action : actions)
    EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();

  // Choosing an entry runs it and repaints what it changed.
  form.status.SetBounds({60, 50, 50, 20});
  // The label needs an opaque fill for the change to show in the canvas. The pixel read below,
  // (62, 52), lies two pixels in from its corner at (60, 50).
  form.status.SetTransparent(false);
  form.status.SetColor(forms::kRed);
  actions[0]->trigger();
  EXPECT_EQ(form.status.Caption(), "about");
  EXPECT_EQ(view.Canvas().pixel(62, 52), qRgb(255, 0, 0));
}

// Asked for by the keyboard, the menu opens at the pointer while the pointer is over the area the
// form names, else at the area's top-left corner, with its first entry selected so that Enter
// runs it.
TEST(FormViewInput, TheKeyboardOpensTheMenuAtThePointerOverTheAreaElseAtItsCorner) {
  PadForm form;
  // Moves the form off the screen's origin, so that a mix-up of window and screen coordinates can
  // show in the menu's position.
  form.SetLeft(200);
  form.SetTop(100);
  qt::FormView view(form);
  view.show();
  view.Sync();
  const QRect area(10, 20, 30, 30);
  struct Case {
    QPoint pointer;  // in the window
    QPoint expected;
  };
  // The pointer is inside the area, then inside the window but outside the area, then outside the
  // window. The screen positions are worked out once, so the window has to stay put through the
  // loop.
  const Case cases[] = {
      {{25, 30}, view.mapToGlobal(QPoint(25, 30))},
      {{90, 10}, view.mapToGlobal(area.topLeft())},
      {{-50, 300}, view.mapToGlobal(area.topLeft())},
  };
  for (const Case& c : cases) {
    // The pointer has to be in place before the request, because its position decides where the
    // menu opens.
    QCursor::setPos(view.mapToGlobal(c.pointer));
    form.PopUpMenuByKeyboard({area.left(), area.top(), area.width(), area.height()});
    view.Sync();
    QApplication::processEvents();
    QMenu* menu = view.OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), c.expected) << c.pointer.x() << "," << c.pointer.y();
    // Without a selected entry, Enter would have nothing to run, and the text check below would
    // dereference null.
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), "About...\tF1");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &enter);
    EXPECT_EQ(form.status.Caption(), "about");
    // Cleared so that the next round cannot pass on the caption this one left behind.
    form.status.SetCaption("");
  }
  EXPECT_EQ(form.log, (std::vector<std::string>{"popup", "popup", "popup"}));
}

TEST(FormViewInput, NoMenuWithoutOneOrWhileDisabled) {
  PadForm form;
  form.SetEnabled(false);
  qt::FormView view(form);
  view.Sync();
  SendMouse(view, QEvent::MouseButtonRelease, {90, 10}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(view.OpenMenu(), nullptr);
  // Enabled again, so that in the second half the missing menu is the only thing left to keep one
  // from opening.
  form.SetEnabled(true);
  form.popup_menu = nullptr;
  view.Sync();
  SendMouse(view, QEvent::MouseButtonRelease, {90, 10}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(view.OpenMenu(), nullptr);
  // The menu's on_popup logs too, so an empty log shows that the model was not even asked to
  // prepare it.
  EXPECT_TRUE(form.log.empty());
}

}  // namespace
