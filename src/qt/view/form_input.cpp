// Input: Qt's key, pointer, wheel, hint and close events turned into the form's events, each
// run through Dispatch, and the form's pop-up menu shown where the right button let go.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <optional>

#include "qt/form_painter.h"
#include "qt/key_map.h"
#include "qt/popup_menu_view.h"
#include "qt/view/form_view.h"

namespace qt {

namespace {

std::optional<forms::MouseButton> ToButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return forms::MouseButton::kLeft;
    case Qt::RightButton:
      return forms::MouseButton::kRight;
    case Qt::MiddleButton:
      return forms::MouseButton::kMiddle;
    default:
      return std::nullopt;
  }
}

// Modifiers and the buttons held, as the model's pointer events take them.
forms::ShiftState PointerShift(const QMouseEvent& event) {
  forms::ShiftState shift = ShiftStateOf(event.modifiers());
  if (event.buttons() & Qt::LeftButton) shift |= forms::kLeftButton;
  if (event.buttons() & Qt::RightButton) shift |= forms::kRightButton;
  if (event.buttons() & Qt::MiddleButton) shift |= forms::kMiddleButton;
  return shift;
}

}  // namespace

// From the pointer's place on the screen: a window that a drag has just moved may get motion
// events measured from where it was before, which would move it a second time.
QPoint FormView::ClientPoint(const QMouseEvent& event) const {
  return ToClient(mapFromGlobal(event.globalPosition()));
}

// A point of the window in the form's own pixels.
QPoint FormView::ToClient(const QPointF& widget_point) const {
  if (zoom_ == 1.0) return widget_point.toPoint();
  return QPoint(static_cast<int>(std::floor(widget_point.x() / zoom_)),
                static_cast<int>(std::floor(widget_point.y() / zoom_)));
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && watched == windowHandle()) {
    update();
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  // A key goes first to the focused widget, then up to its parents when that one ignores it;
  // the form sees it once, at the first of these.
  QWidget* first = focusWidget() ? focusWidget() : this;
  if (watched != first) return false;
  return HandleKey(*static_cast<QKeyEvent*>(event));
}

bool FormView::HandleKey(QKeyEvent& event) {
  const bool press = event.type() == QEvent::KeyPress;
  // X11 reports a held key as release and press pairs; a held key is only pressed again.
  if (!press && event.isAutoRepeat()) return true;
  const uint16_t code = VirtualKey(event);
  if (code == 0) return false;
  const forms::ShiftState shift = ShiftStateOf(event.modifiers());
  bool taken = false;
  Dispatch([&] { taken = press ? form_.KeyDown(code, shift) : form_.KeyUp(code, shift); });
  return taken;
}

void FormView::mousePressEvent(QMouseEvent* event) {
  const auto button = ToButton(event->button());
  if (!button) return;
  system_move_started_ = false;
  system_moving_ = false;
  const QPoint p = ClientPoint(*event);
  const forms::ShiftState shift = PointerShift(*event);
  Dispatch([&] { form_.MouseDown(*button, shift, p.x(), p.y()); });
}

void FormView::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto button = ToButton(event->button());
  if (!button) return;
  // The second press of a double click; its release makes no click.
  double_pending_ |= event->button();
  const QPoint p = ClientPoint(*event);
  const forms::ShiftState shift = PointerShift(*event) | forms::kDouble;
  Dispatch([&] { form_.MouseDown(*button, shift, p.x(), p.y()); });
}

void FormView::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = ToButton(event->button());
  if (!button) return;
  const QPoint p = ClientPoint(*event);
  forms::ShiftState shift = PointerShift(*event);
  if (double_pending_ & event->button()) {
    double_pending_ &= ~event->button();
    shift |= forms::kDouble;
  }
  Dispatch([&] { form_.MouseUp(*button, shift, p.x(), p.y()); });
  if (*button == forms::MouseButton::kRight) ShowContextMenu(event->globalPosition().toPoint());
}

void FormView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = ClientPoint(*event);
  const forms::ShiftState shift = PointerShift(*event);
  const int left = form_.Left(), top = form_.Top();
  Dispatch([&] { form_.MouseMove(shift, p.x(), p.y()); });
  const bool dragged =
      (event->buttons() & Qt::LeftButton) && (form_.Left() != left || form_.Top() != top);
  if (dragged && moves_by_system && !system_move_started_) {
    system_move_started_ = start_system_move ? start_system_move()
                                             : windowHandle() && windowHandle()->startSystemMove();
    system_moving_ = system_move_started_ && !placed_by_system_;
  }
}

void FormView::wheelEvent(QWheelEvent* event) {
  // Notches of 120; a fine-grained wheel adds up to whole ones.
  wheel_delta_ += event->angleDelta().y();
  const int steps = wheel_delta_ / 120;
  wheel_delta_ -= steps * 120;
  if (steps == 0) return;
  const QPoint p = ToClient(event->position());
  const forms::ShiftState shift = ShiftStateOf(event->modifiers());
  Dispatch([&] { form_.MouseWheel(shift, steps, p.x(), p.y()); });
}

void FormView::leaveEvent(QEvent*) {
  Dispatch([this] { form_.MouseLeave(); });
}

void FormView::ShowContextMenu(const QPoint& global_pos) {
  forms::PopupMenu* menu = nullptr;
  Dispatch([&] { menu = form_.ContextMenu(); });
  if (!menu) return;
  if (open_menu_) open_menu_->close();
  const qt::Dispatch dispatch = [this](const std::function<void()>& call) { Dispatch(call); };
  open_menu_ = PopupMenuAt(*menu, this, dispatch, global_pos);
}

void FormView::ShowMenuByKeyboard() {
  if (!isVisible()) return;
  const forms::Rect area = form_.MenuRequestArea();
  const QPoint pointer = QCursor::pos();
  const QPoint at_pointer = ToClient(mapFromGlobal(QPointF(pointer)));
  const QPoint corner(static_cast<int>(std::lround(area.left * zoom_)),
                      static_cast<int>(std::lround(area.top * zoom_)));
  ShowContextMenu(area.Contains(at_pointer.x(), at_pointer.y()) ? pointer : mapToGlobal(corner));
  if (!open_menu_) return;
  for (QAction* action : open_menu_->actions()) {
    if (!action->isSeparator() && action->isEnabled()) {
      open_menu_->setActiveAction(action);
      break;
    }
  }
}

void FormView::closeEvent(QCloseEvent* event) {
  // The model hides the window itself; the view follows it. The main window leaves the screen
  // first: its close handler shuts the sound output, which waits for the device's last buffers.
  event->ignore();
  if (main_window) hide();
  Dispatch([this] { form_.Close(); });
  if (main_window) QCoreApplication::quit();
}

bool FormView::ShowHint(const QHelpEvent& help) {
  const QPoint at = ToClient(QPointF(help.pos()));
  const forms::Control* control = form_.ControlAt(at.x(), at.y());
  if (!control || !control->show_hint || control->hint.empty()) {
    QToolTip::hideText();
    return false;
  }
  const QRect r = ToQRect(form_.ShownBounds(*control));
  const QRect shown(static_cast<int>(std::floor(r.left() * zoom_)),
                    static_cast<int>(std::floor(r.top() * zoom_)),
                    static_cast<int>(std::ceil(r.width() * zoom_)),
                    static_cast<int>(std::ceil(r.height() * zoom_)));
  QToolTip::showText(help.globalPos(), QString::fromStdString(control->hint), this, shown);
  return true;
}

}  // namespace qt
