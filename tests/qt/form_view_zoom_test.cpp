// A view shows its form at the form's scale: the window's size, the pointer and the wheel in the
// form's own pixels, the colour-key mask at the shown size; and a titled window too large for its
// screen comes up inside it, shown smaller.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "qt/form_view.h"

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

  // One that fits keeps its size and is only moved up into the screen.
  form.SetClientHeight(300);
  form.SetTop(area.bottom() - 100);
  view.Sync();
  EXPECT_EQ(view.Zoom(), 1.0);
  EXPECT_EQ(view.height(), 300);
  EXPECT_LE(view.geometry().bottom(), area.bottom());
}

}  // namespace
