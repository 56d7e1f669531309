// A view follows its form: window properties, the windowed controls as real widgets (and the
// user's changes back into the model), activation, closing, and the colour-key mask.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "qt/form_painter.h"
#include "qt/view/form_view.h"
#include "qt/view_group.h"
#include "qt/window_mask.h"

namespace {

// Checks that a Qt window and its form model stay in step, in both directions. A test changes the
// model and calls Sync (or SyncAll for a group), then reads the window, or it works a widget and
// reads the model. WidgetForm supplies windowed controls and writes its handler calls to a log in
// order, so a missing, extra or misplaced call shows up there. KeyedForm has painted labels only
// and serves the colour-key mask. The form must outlive its view, which the tests ensure by
// declaring it first.
struct WidgetForm : forms::Form {
  WidgetForm() : forms::Form("WidgetForm") {
    SetCaption("Key settings");
    SetClientWidth(200);
    SetClientHeight(120);
    SetLeft(30);
    SetTop(40);
    SetVisible(true);
    border_style = forms::BorderStyle::kSingle;
    close_box = true;
    list.SetBounds({10, 10, 100, 22});
    list.SetItems({"A", "B", "C"});
    // Fewer rows than the three items, so the drop-down limit cannot be mistaken for the item
    // count.
    list.drop_down_count = 2;
    // The handler reads the index back from the model, so the logged number is what the model held
    // when the handler ran.
    list.on_change = [this] { log.push_back("change " + std::to_string(list.ItemIndex())); };
    check.SetBounds({10, 40, 120, 20});
    check.caption = "Sound";
    check.on_click = [this] { log.push_back(check.Checked() ? "check on" : "check off"); };
    button.SetBounds({10, 70, 80, 25});
    button.caption = "OK";
    button.on_click = [this] { log.push_back("button"); };
    on_activate = [this] { log.push_back("activate"); };
    on_close = [this] { log.push_back("close"); };
  }
  // The controls are built after the Form base they attach to and before the constructor body that
  // sets their bounds and handlers.
  forms::ComboBox list{*this, "list"};
  forms::CheckBox check{*this, "check"};
  forms::Button button{*this, "button"};
  std::vector<std::string> log;
};

TEST(FormViewWindow, FollowsTheFormsProperties) {
  WidgetForm form;
  qt::FormView view(form);
  view.Sync();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(view.windowTitle(), "Key settings");
  EXPECT_EQ(view.size(), QSize(200, 120));
  // Qt pins a window's size by making its minimum and maximum equal.
  EXPECT_EQ(view.minimumSize(), view.maximumSize()) << "fixed size";
  EXPECT_EQ(view.pos(), QPoint(30, 40));
  EXPECT_TRUE(view.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(view.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(view.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(view.windowFlags() & Qt::FramelessWindowHint);

  // Setting window flags on a visible QWidget hides it, so changing the border and stay-on-top
  // while shown tests that the view shows itself again.
  form.border_style = forms::BorderStyle::kNone;
  form.stay_on_top = true;
  form.SetClientWidth(150);
  // At 150 wide this spans x -1024 to -875, left of a screen that starts at 0. The window has
  // already been shown, so it is expected to stay visible.
  form.SetLeft(-1024);
  form.SetEnabled(false);
  view.Sync();
  EXPECT_TRUE(view.isVisible()) << "new window flags must not leave the window hidden";
  EXPECT_TRUE(view.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(view.size(), QSize(150, 120));
  EXPECT_EQ(view.pos(), QPoint(-1024, 40));
  EXPECT_FALSE(view.isEnabled());

  form.Hide();
  view.Sync();
  EXPECT_FALSE(view.isVisible());
}

TEST(FormViewWindow, FullScreenOnlyWhileCoveringTheScreen) {
  WidgetForm form;
  form.border_style = forms::BorderStyle::kNone;
  qt::FormView view(form);
  // A full-screen layout waits off the screen until it is placed over it.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  form.SetFullScreenState(true);
  form.SetClientWidth(screen.width());
  form.SetClientHeight(screen.height());
  // On a screen 1024 wide and starting at 0, the form then ends at x -1, so not one pixel touches
  // the screen.
  form.SetLeft(-screen.width());
  form.SetTop(-screen.height());
  view.Sync();
  EXPECT_FALSE(view.isFullScreen());
  // The geometry is applied even while the full-screen state is held back.
  EXPECT_EQ(view.geometry(), screen.translated(-screen.width(), -screen.height()));
  form.SetLeft(0);
  form.SetTop(0);
  view.Sync();
  EXPECT_TRUE(view.isFullScreen());
  EXPECT_EQ(view.geometry(), screen);
  // Leaving full screen and taking the smaller bounds happen in one Sync. Top is not set again, so
  // the expected y is the 0 from the previous step.
  form.SetFullScreenState(false);
  form.SetClientWidth(150);
  form.SetClientHeight(120);
  form.SetLeft(-1024);
  view.Sync();
  EXPECT_FALSE(view.isFullScreen());
  EXPECT_EQ(view.geometry(), QRect(-1024, 0, 150, 120));
}

TEST(FormViewWindow, OnlyATitledWindowLearnsWhereTheUserMovedIt) {
  for (const auto border : {forms::BorderStyle::kSingle, forms::BorderStyle::kNone}) {
    WidgetForm form;
    form.border_style = border;
    qt::FormView view(form);
    view.Sync();
    // As the window manager moves a window by its title bar.
    view.move(300, 200);
    // Lets pending events run before the model is read, so a write-back that arrives late is still
    // seen, for the borderless form as well.
    QApplication::processEvents();
    const bool titled = border == forms::BorderStyle::kSingle;
    // The borderless form must keep the 30, 40 of its constructor: its position belongs to the
    // model alone.
    EXPECT_EQ(form.Left(), titled ? 300 : 30) << "titled=" << titled;
    EXPECT_EQ(form.Top(), titled ? 200 : 40) << "titled=" << titled;
  }
}

TEST(FormViewWindow, WindowedControlsMirrorTheModel) {
  WidgetForm form;
  qt::FormView view(form);
  view.Sync();
  // The casts rely on the view making exactly these Qt classes for these controls. A null from
  // WidgetOf stays null through static_cast, so the assertion below still catches it.
  auto* list = static_cast<QComboBox*>(view.WidgetOf(form.list));
  auto* check = static_cast<QCheckBox*>(view.WidgetOf(form.check));
  auto* button = static_cast<QPushButton*>(view.WidgetOf(form.button));
  ASSERT_TRUE(list && check && button);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentText(), "") << "no entry chosen shows no text";
  EXPECT_EQ(list->maxVisibleItems(), 2);
  EXPECT_FALSE(list->isEditable());
  EXPECT_EQ(list->geometry(), QRect(10, 10, 100, 22));
  EXPECT_EQ(check->text(), "Sound");
  EXPECT_EQ(button->text(), "OK");

  // Index 2 is valid for the three old items but not for the two set below. The order matters: the
  // selection must be lost, giving -1, and not moved to the last entry.
  form.list.SetItemIndex(2);
  form.check.SetChecked(true);
  form.button.SetEnabled(false);
  form.check.SetVisible(false);
  form.list.SetItems({"X", "Y"});
  view.Sync();
  EXPECT_EQ(list->currentIndex(), -1) << "the index fell off the new items";
  EXPECT_EQ(list->itemText(1), "Y");
  EXPECT_TRUE(check->isChecked());
  // isVisibleTo leaves the window's own visibility out of the answer, so this tests the check
  // box's setting alone.
  EXPECT_FALSE(check->isVisibleTo(&view));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(form.log.empty()) << "mirroring the model is no user action";
}

TEST(FormViewWindow, UserChangesReachTheModelAndEveryWindowIsSynced) {
  WidgetForm form;
  WidgetForm other;
  // Declared after both forms, so the views are destroyed before the models they show.
  qt::ViewGroup views;
  qt::FormView& view = views.Add(form);
  qt::FormView& other_view = views.Add(other);
  views.SyncAll();
  // A choice in this window changes the other one: the group syncs both.
  form.list.on_change = [&] { other.SetCaption("picked " + form.list.Text()); };
  auto* list = static_cast<QComboBox*>(view.WidgetOf(form.list));
  // Setting the index in code does not emit activated, the signal Qt keeps for a user's choice, so
  // the next line emits it by hand.
  list->setCurrentIndex(1);
  emit list->activated(1);
  EXPECT_EQ(form.list.ItemIndex(), 1);
  // There is no SyncAll between the choice and this check: handling the user's change must itself
  // have refreshed the other window.
  EXPECT_EQ(other_view.windowTitle(), "picked B");

  // click() toggles the box and emits clicked just as a mouse click would, so no signal has to be
  // faked here.
  static_cast<QCheckBox*>(view.WidgetOf(form.check))->click();
  EXPECT_TRUE(form.check.Checked());
  static_cast<QPushButton*>(view.WidgetOf(form.button))->click();
  // The list's choice leaves no entry because its logging handler was replaced above.
  EXPECT_EQ(form.log, (std::vector<std::string>{"check on", "button"}));

  form.SetFocus(&form.button);
  views.SyncAll();
  // focusWidget names the child that holds the focus within this window, even when the window is
  // not the active one.
  EXPECT_EQ(view.focusWidget(), view.WidgetOf(form.button));
}

TEST(FormViewWindow, TabFollowsTheTabOrderNotTheLayerOrder) {
  // Laid out as a window's design may lay them out; Tab must go first, second, third, last.
  forms::Form form("tabs");
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  form.SetVisible(true);
  // The creation order is second, last, third, first. It differs from the tab order on purpose, so
  // a chain that merely follows creation fails.
  forms::ComboBox second(form, "second");
  forms::Button last(form, "last");
  forms::ComboBox third(form, "third");
  forms::ComboBox first(form, "first");
  first.tab_order = 0;
  second.tab_order = 1;
  third.tab_order = 2;
  last.tab_order = 3;
  qt::FormView view(form);
  view.Sync();
  QWidget* at = view.WidgetOf(first);
  std::vector<QWidget*> chain;
  // The focus chain is a ring that also holds the view and any inner widgets of the controls. The
  // inner loop steps at least once and skips those until it meets one of the four; the last round
  // wraps back to the first.
  for (int i = 0; i < 4; ++i) {
    chain.push_back(at);
    do {
      at = at->nextInFocusChain();
    } while (at != view.WidgetOf(first) && at != view.WidgetOf(second) &&
             at != view.WidgetOf(third) && at != view.WidgetOf(last));
  }
  EXPECT_EQ(chain, (std::vector<QWidget*>{view.WidgetOf(first), view.WidgetOf(second),
                                          view.WidgetOf(third), view.WidgetOf(last)}));
}

TEST(FormViewWindow, RemovedControlLosesItsWidget) {
  WidgetForm form;
  qt::FormView view(form);
  view.Sync();
  forms::Button& extra = form.AddControl<forms::Button>("extra");
  extra.SetBounds({100, 70, 60, 25});
  view.Sync();
  // QPointer turns null when the widget is destroyed, so the deletion can be checked without
  // touching freed memory.
  QPointer<QWidget> widget = view.WidgetOf(extra);
  ASSERT_TRUE(widget);
  form.RemoveControl(extra);
  view.Sync();
  // The view must forget the control at once, before the widget's deferred deletion has been
  // carried out.
  EXPECT_EQ(view.WidgetOf(extra), nullptr);
  // No event loop is running to carry out a deferred deletion, so it is delivered explicitly.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

TEST(FormViewWindow, CloseRunsTheModelsCloseAndHides) {
  WidgetForm form;
  qt::FormView view(form);
  view.Sync();
  // No Sync follows: closing must by itself run the handler once, mark the form hidden and take
  // the window away.
  view.close();
  EXPECT_EQ(form.log, std::vector<std::string>{"close"});
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(view.isVisible());
}

// Closing the main window shuts the sound output, which waits for the device; the window must
// be off the screen by then, not linger while the program winds down.
TEST(FormViewWindow, TheMainWindowLeavesTheScreenBeforeItsCloseHandlerRuns) {
  WidgetForm form;
  qt::FormView view(form);
  view.main_window = true;
  view.Sync();
  // Starts as true so that the test also fails if the close handler is never called.
  bool shown_while_closing = true;
  form.on_close = [&] { shown_while_closing = view.isVisible(); };
  view.close();
  EXPECT_FALSE(shown_while_closing);
  EXPECT_FALSE(view.isVisible());
  EXPECT_FALSE(form.Visible());
}

TEST(FormViewWindow, MainWindowIsActivatedOnceShownEvenWithoutAWindowManager) {
  WidgetForm form;
  qt::FormView view(form);
  view.main_window = true;
  view.Sync();
  // Activation may arrive through queued events, so several rounds are run before looking.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(view.WasActivated());
  ASSERT_FALSE(form.log.empty());
  // Only the first entry is fixed; later ones are left open.
  EXPECT_EQ(form.log.front(), "activate");
}

// A secondary window that hides asks for the unit's window to take the keyboard back: when it had
// the keyboard, and when no window of the program had it (a compositor takes the keyboard from a
// window as it hides it); never while another window of the program holds it.
TEST(FormViewWindow, AHidingWindowHandsTheKeyboardToTheMainWindowUnlessAnotherHasIt) {
  for (const char* before : {"the hiding window", "no window", "another window"}) {
    SCOPED_TRACE(before);
    WidgetForm unit, manual, about;
    qt::ViewGroup views;
    qt::FormView& unit_view = views.Add(unit);
    unit_view.main_window = true;
    qt::FormView& manual_view = views.Add(manual);
    qt::FormView& about_view = views.Add(about);
    views.SyncAll();
    const auto settle = [] {
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    settle();
    QWidget elsewhere;  // stands for a window of another program taking the keyboard away
    if (before == std::string("no window")) {
      elsewhere.show();
      elsewhere.activateWindow();
      settle();
      elsewhere.hide();
    } else {
      (before == std::string("another window") ? about_view : manual_view).activateWindow();
    }
    settle();
    ASSERT_EQ(QApplication::activeWindow() == nullptr, before == std::string("no window"));
    manual.SetVisible(false);
    views.SyncAll();
    settle();
    EXPECT_FALSE(manual_view.isVisible());
    EXPECT_EQ(QApplication::activeWindow(),
              before == std::string("another window") ? &about_view : &unit_view);
  }
}

// A window manager pulls a mapped window back onto the screen, so a window waiting wholly off
// the screens is not mapped at all until its form places it where it shows.
TEST(FormViewWindow, AWindowWaitingOffTheScreensIsMappedOnlyOnceItIsPlacedOnOne) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const bool full_screen : {false, true}) {
    WidgetForm form;
    form.border_style = forms::BorderStyle::kNone;
    form.SetFullScreenState(full_screen);
    if (full_screen) {
      form.SetClientWidth(screen.width());
      form.SetClientHeight(screen.height());
    }
    // The plain form keeps its 200x120. On a 1024x768 screen at 0, 0 it covers x -1024 to -825 and
    // y -768 to -649, so both variants start wholly outside.
    form.SetLeft(-screen.width());
    form.SetTop(-screen.height());
    qt::FormView view(form);
    view.main_window = true;
    view.Sync();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_FALSE(view.isVisible()) << "full_screen=" << full_screen;
    // Comparing the whole log also rules out a second activation while the window is still
    // unmapped.
    EXPECT_EQ(form.log, std::vector<std::string>{"activate"})
        << "the first activation comes all the same; full_screen=" << full_screen;

    // The plain form goes flush to the right edge, at 824 on a 1024-wide screen; the full-screen
    // one must cover the screen exactly.
    form.SetLeft(full_screen ? 0 : screen.width() - form.ClientWidth());
    form.SetTop(0);
    view.Sync();
    EXPECT_TRUE(view.isVisible()) << "full_screen=" << full_screen;
    EXPECT_EQ(view.isFullScreen(), full_screen);
    // Once it has shown, it stays mapped wherever it goes: the user may drag it off and back.
    form.SetLeft(-5000);
    view.Sync();
    EXPECT_TRUE(view.isVisible()) << "full_screen=" << full_screen;
  }
}

// A white form with a black body and a red spot that starts hidden, set apart so that the mask is
// a sum of separate rectangles. The key value is left at its default, and the expected masks hold
// only when that matches the white background.
struct KeyedForm : forms::Form {
  KeyedForm() : forms::Form("KeyedForm") {
    SetClientWidth(40);
    SetClientHeight(30);
    SetColor(forms::kWhite);
    SetTransparentColor(true);
    SetVisible(true);
    body.SetBounds({5, 5, 20, 10});
    body.SetTransparent(false);
    body.SetColor(forms::kBlack);
    spot.SetBounds({30, 20, 4, 4});
    spot.SetTransparent(false);
    spot.SetColor(forms::kRed);
    spot.SetVisible(false);
  }
  forms::Label body{*this, "body"};
  forms::Label spot{*this, "spot"};
};

TEST(FormViewWindow, ColourKeyMaskFollowsWhatIsPaintedAndOnlyThen) {
  KeyedForm form;
  qt::FormView view(form);
  view.Sync();
  EXPECT_EQ(view.mask(), QRegion(5, 5, 20, 10));
  // Taken as a baseline, since how many computations the first Sync needs is not part of the rule.
  const int recomputes = view.MaskRecomputes();
  view.Sync();
  EXPECT_EQ(view.MaskRecomputes(), recomputes) << "nothing painted, nothing to recompute";

  form.spot.SetVisible(true);
  view.Sync();
  // Exactly one more: showing the spot must not cause repeated mask work within a single Sync.
  EXPECT_EQ(view.MaskRecomputes(), recomputes + 1);
  EXPECT_EQ(view.mask(), QRegion(5, 5, 20, 10) + QRegion(30, 20, 4, 4));

  form.SetTransparentColor(false);
  view.Sync();
  // In Qt an empty mask means no mask at all, so the whole window shows.
  EXPECT_TRUE(view.mask().isEmpty()) << "no colour key, no mask";
}

// Calls `seen` for each event of one type the watched object receives.
class EventRecorder : public QObject {
 public:
  EventRecorder(QObject& watched, QEvent::Type type, std::function<void()> seen)
      : type_(type), seen_(std::move(seen)) {
    // Qt drops the filter when the recorder is destroyed, so nothing has to be removed by hand.
    watched.installEventFilter(this);
  }
  // A filter runs before the watched object's own handler, so `seen` finds the state as the event
  // arrives. Returning false lets the event continue to the object.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) seen_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> seen_;
};

// A window manager paints the frame around a window when it resizes it: the mask of the smaller
// picture must be on the window by then, or the frame keeps the old picture outside the new
// outline. Here the unit's window comes back from full screen, which it covered wholly opaque.
TEST(FormViewWindow, AShrinkingWindowHasItsNewMaskBeforeItsNewSize) {
  KeyedForm form;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  form.SetFullScreenState(true);
  form.SetClientWidth(screen.width());
  form.SetClientHeight(screen.height());
  // The black body covers the form entirely, so the starting mask is the full screen rectangle and
  // differs clearly from the small one expected later.
  form.body.SetBounds({0, 0, screen.width(), screen.height()});
  qt::FormView view(form);
  view.Sync();
  ASSERT_TRUE(view.isFullScreen());
  ASSERT_EQ(view.mask(), QRegion(screen));

  QRegion mask_at_resize;
  int resizes = 0;
  // Installed after the first Sync, so only the resizes of the shrink are counted. If there are
  // several, the mask seen at the last one is kept.
  EventRecorder recorder(view, QEvent::Resize, [&] {
    ++resizes;
    mask_at_resize = view.mask();
  });
  form.SetFullScreenState(false);
  form.SetClientWidth(40);
  form.SetClientHeight(30);
  form.SetLeft(100);
  form.SetTop(100);
  form.body.SetBounds({5, 5, 20, 10});
  // Size, position and body all change before this single Sync, so the view alone decides whether
  // the mask or the size goes first.
  view.Sync();
  ASSERT_FALSE(view.isFullScreen());
  ASSERT_EQ(view.size(), QSize(40, 30));
  // Without a resize the recorded region would still be empty, and the mask check below would fail
  // for the wrong reason.
  ASSERT_GT(resizes, 0);
  EXPECT_EQ(mask_at_resize, QRegion(5, 5, 20, 10));
  EXPECT_EQ(view.mask(), QRegion(5, 5, 20, 10));
}

// The mask is kept up to date one painted area at a time; after every change it must still be
// exactly what the whole canvas gives.
// A window that starts hidden costs nothing until it is shown; then it is whole at once.
TEST(FormViewWindow, AHiddenWindowGetsItsWidgetsAndPictureWhenShown) {
  WidgetForm form;
  form.SetVisible(false);
  qt::FormView view(form);
  view.Sync();
  // No widgets and no canvas exist yet, although Sync has run.
  EXPECT_EQ(view.WidgetOf(form.list), nullptr);
  EXPECT_TRUE(view.Canvas().isNull());

  // Changed while there is no widget to update, so the text must come from the model when the
  // widget is made.
  form.check.caption = "Sound on";
  form.SetVisible(true);
  view.Sync();
  ASSERT_NE(view.WidgetOf(form.check), nullptr);
  EXPECT_EQ(static_cast<QCheckBox*>(view.WidgetOf(form.check))->text(), "Sound on");
  // QImage counts pictures of different formats as unequal, so the canvas is converted before the
  // comparison.
  EXPECT_EQ(view.Canvas().convertToFormat(QImage::Format_RGB32), qt::RenderForm(form));
}

TEST(FormViewWindow, ColourKeyMaskStaysExactThroughPartialRepaints) {
  KeyedForm form;
  qt::FormView view(form);
  view.Sync();
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps run in order on one form, each starting from what the last one left. With body and
  // form both white nothing is visible; making black the key then shows the whole 40x30; turning
  // the form black leaves just the 16x12 body.
  const std::vector<Step> steps = {
      {"spot shown", [&] { form.spot.SetVisible(true); }},
      {"spot goes white (see-through)", [&] { form.spot.SetColor(forms::kWhite); }},
      {"spot back to red", [&] { form.spot.SetColor(forms::kRed); }},
      {"spot hidden", [&] { form.spot.SetVisible(false); }},
      {"body moved over the old spot",
       [&] {
         // Covers x 20 to 35 and y 15 to 26, which includes the old spot at 30, 20, so stale mask
         // pieces there would show.
         form.body.SetBounds({20, 15, 16, 12});
       }},
      {"body painted in the key colour", [&] { form.body.SetColor(forms::kWhite); }},
      {"key colour changed", [&] { form.SetTransparentColorValue(forms::kBlack); }},
      {"form colour made the key", [&] { form.SetColor(forms::kBlack); }},
  };
  for (const Step& step : steps) {
    step.change();
    view.Sync();
    // The reference is computed from the whole canvas, independently of the view's area-by-area
    // updates.
    const QRegion expected = qt::VisibleRegion(view.Canvas(), form.TransparentColorValue());
    EXPECT_FALSE(view.mask().isEmpty()) << step.what << ": an empty mask shows the whole window";
    // The exclusive-or is empty only when both regions are equal. Clipping to the window matters
    // when nothing is visible: the mask must then be non-empty yet lie outside the window, and
    // clipped it equals the empty expected region.
    EXPECT_TRUE(((view.mask() & view.rect()) ^ expected).isEmpty()) << step.what;
  }
}

TEST(FormViewWindow, GrabIncludesTheRealWidgets) {
  WidgetForm form;
  qt::FormView view(form);
  // No Sync comes first, so GrabForm has to bring the window up to date itself.
  const QImage grabbed = qt::GrabForm(view);
  const QImage painted = qt::RenderForm(form);
  ASSERT_EQ(grabbed.size(), painted.size());
  // The controls end at x 130 at most, so the strip from 150 to 199 is bare form and must match
  // exactly.
  EXPECT_EQ(grabbed.copy(150, 0, 50, 120), painted.copy(150, 0, 50, 120));
  EXPECT_NE(grabbed.copy(10, 70, 80, 25), painted.copy(10, 70, 80, 25)) << "the button shows";
}

}  // namespace
