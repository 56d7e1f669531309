// A view shows its form at the form's scale: the window's size, the pointer and the wheel in the
// form's own pixels, the colour-key mask at the shown size; and a titled window too large for its
// screen comes up inside it, shown smaller.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "qt/popup_menu_view.h"
#include "qt/scaled_canvas.h"
#include "qt/view/form_view.h"

namespace {

struct ZoomForm : forms::Form {
  ZoomForm() : forms::Form("ZoomForm") {
    SetClientWidth(120);
    SetClientHeight(80);
    SetColor({255, 0, 255});
    SetTransparentColorValue({255, 0, 255});
    SetTransparentColor(true);
    SetVisible(true);
    pad.SetBounds({10, 20, 30, 30});
    pad.SetColor(forms::kBlack);
    pad.SetTransparent(false);
    pad.on_mouse_down = [this](forms::MouseButton, forms::ShiftState, int x, int y) {
      log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    on_mouse_wheel = [this](forms::ShiftState shift, int steps, int x, int y) {
      log.push_back("wheel " + std::to_string(shift) + " " + std::to_string(steps) + " " +
                    std::to_string(x) + "," + std::to_string(y));
    };
  }
  forms::Label pad{*this, "pad"};
  std::vector<std::string> log;
};

TEST(FormViewZoom, TheWindowThePointerAndTheMaskFollowTheScale) {
  ZoomForm form;
  form.SetScale(2.0);
  qt::FormView view(form);
  view.Sync();
  EXPECT_EQ(view.size(), QSize(240, 160));
  EXPECT_EQ(view.Canvas().size(), QSize(240, 160));
  EXPECT_EQ(view.mask(), QRegion(20, 40, 60, 60)) << "the pad, twice as large";

  // Widget (41, 61) is design (20, 30): 10, 10 into the pad.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(41, 61),
                    QPointF(view.mapToGlobal(QPoint(41, 61))), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&view, &press);
  QWheelEvent wheel(QPointF(100, 30), QPointF(view.mapToGlobal(QPoint(100, 30))), QPoint(),
                    QPoint(0, 240), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  EXPECT_EQ(form.log, (std::vector<std::string>{
                          "down 10,10", "wheel " + std::to_string(forms::kCtrl) + " 2 50,15"}));

  // Hints are found in the form's pixels too: widget (41, 61) is over the pad, (30, 30) not.
  form.pad.hint = "Pad";
  form.pad.show_hint = true;
  QHelpEvent over(QEvent::ToolTip, QPoint(41, 61), view.mapToGlobal(QPoint(41, 61)));
  QApplication::sendEvent(&view, &over);
  EXPECT_EQ(QToolTip::text(), "Pad");
  QHelpEvent beside(QEvent::ToolTip, QPoint(30, 30), view.mapToGlobal(QPoint(30, 30)));
  QApplication::sendEvent(&view, &beside);
  EXPECT_FALSE(beside.isAccepted()) << "no hint beside the pad";

  form.SetScale(1.5);
  view.Sync();
  EXPECT_EQ(view.size(), QSize(180, 120));
  EXPECT_EQ(view.mask(), QRegion(15, 30, 45, 45));
}

struct TallDialog : forms::Form {
  TallDialog() : forms::Form("TallDialog") {
    border_style = forms::BorderStyle::kSingle;
    SetCaption("Tall");
    SetVisible(true);
    button.SetBounds({20, 600, 100, 30});
    button.caption = "Play";
  }
  forms::Button button{*this, "button"};
};

// The window paints what it shows in its paint event, from the form, a part at a time: whatever
// parts it is asked for, together they are the form's picture at the zoom.
TEST(FormViewZoom, ThePaintedPartsOfTheWindowMakeTheFormsPictureAtItsZoom) {
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    ZoomForm form;
    // Without the colour key: a widget's own rendering keeps to its mask.
    form.SetTransparentColor(false);
    form.SetScale(scale);
    qt::FormView view(form);
    view.Sync();
    form.pad.SetColor(forms::kRed);
    form.pad.SetBounds({15, 25, 40, 30});
    view.Sync();
    const QImage expected = qt::RenderFormScaled(form, scale);
    ASSERT_EQ(view.size(), expected.size()) << scale;
    QImage tiled(view.size(), QImage::Format_RGB32);
    tiled.fill(Qt::green);
    // One rectangle at a time, then every other one of them at once (a region of parts apart).
    QRegion odd;
    QRegion even;
    for (int y = 0; y < tiled.height(); y += 23) {
      for (int x = 0; x < tiled.width(); x += 37) {
        QPainter painter(&tiled);
        view.render(&painter, QPoint(x, y), QRegion(x, y, 37, 23), QWidget::DrawChildren);
        ((x / 37 + y / 23) % 2 ? odd : even) += QRect(x, y, 37, 23);
      }
    }
    EXPECT_EQ(tiled, expected) << "at " << scale;
    QImage pieced(view.size(), QImage::Format_RGB32);
    pieced.fill(Qt::green);
    for (const QRegion& parts : {odd, even}) {
      QPainter painter(&pieced);
      view.render(&painter, parts.boundingRect().topLeft(), parts, QWidget::DrawChildren);
    }
    EXPECT_EQ(pieced, expected) << "at " << scale << ", parts apart";
  }
}

TEST(FormViewZoom, ATitledWindowTooTallForItsScreenIsShownInsideItAndSmaller) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TallDialog form;
  form.SetClientWidth(200);
  form.SetClientHeight(area.height() + 100);
  form.SetLeft(area.left() + 50);
  form.SetTop(area.top() + 40);
  qt::FormView view(form);
  view.Sync();
  EXPECT_LT(view.Zoom(), 1.0);
  EXPECT_LE(view.height(), area.height() - 30);
  EXPECT_GE(view.y(), area.top());
  EXPECT_LE(view.geometry().bottom(), area.bottom());
  const auto* button = static_cast<QPushButton*>(view.WidgetOf(form.button));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->geometry().top(), static_cast<int>(std::lround(600 * view.Zoom())))
      << "the widgets shrink with the window";
  // On show the real frame is known and the window is fitted to it: frame and all inside.
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    view.Sync();
  }
  EXPECT_TRUE(area.contains(view.frameGeometry()))
      << view.frameGeometry().x() << "," << view.frameGeometry().y() << " "
      << view.frameGeometry().width() << "x" << view.frameGeometry().height();
  // Where the view put it is not a move of the user's: it stays there.
  const QPoint placed = view.pos();
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    view.Sync();
  }
  EXPECT_EQ(view.pos(), placed);

  // One that fits keeps its size and is only moved up into the screen.
  form.SetClientHeight(300);
  form.SetTop(area.bottom() - 100);
  view.Sync();
  EXPECT_EQ(view.Zoom(), 1.0);
  EXPECT_EQ(view.height(), 300);
  EXPECT_LE(view.geometry().bottom(), area.bottom());
}

TEST(FormViewZoom, AnEntryWithASubmenuOpensItsEntriesWhichRunTheirCommands) {
  forms::PopupMenu menu;
  forms::MenuItem exit{menu, "exit", "Exit", 0x1B};
  forms::MenuItem zoom{menu, "zoom", "Zoom"};
  forms::PopupMenu steps;
  forms::MenuItem normal{steps, "normal", "100 %"};
  forms::MenuItem large{steps, "large", "400 %"};
  zoom.submenu = &steps;
  normal.checked = true;
  large.enabled = false;
  std::vector<std::string> ran;
  normal.on_click = [&] { ran.push_back("100"); };
  QWidget parent;
  QMenu* shown = qt::BuildMenu(menu, &parent, [](const std::function<void()>& call) { call(); });
  const QList<QAction*> actions = shown->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), "Exit\tEsc");
  QMenu* sub = actions[1]->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(actions[1]->text(), "Zoom");
  ASSERT_EQ(sub->actions().size(), 2);
  EXPECT_TRUE(sub->actions()[0]->isChecked());
  EXPECT_FALSE(sub->actions()[1]->isEnabled());
  sub->actions()[0]->trigger();
  EXPECT_EQ(ran, std::vector<std::string>{"100"});
  delete shown;
}

}  // namespace
