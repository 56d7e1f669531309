// Placing the window: its size at the form's zoom, where its frame goes (the arithmetic is in
// placement.cpp), the frame the window manager adds, the screen a full-screen layout covers,
// and the moves the user makes by a title bar, back into the form.
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "qt/view/form_view.h"
#include "qt/view/placement.h"

namespace qt {

void FormView::ApplyGeometry() {
  const QPoint place = FitToWorkArea();
  zoom_ = form_.Scale() * fit_;
  QSize size(std::max(1, static_cast<int>(std::lround(form_.ClientWidth() * zoom_))),
             std::max(1, static_cast<int>(std::lround(form_.ClientHeight() * zoom_))));
  // A zoomed full-screen layout may come out a pixel off the screen's size; the window covers it.
  if (const QScreen* covered = CoveredScreen()) size = covered->geometry().size();
  // A window on show is given its picture at the new size, and with it its new see-through
  // mask, before the new size itself. A window manager paints the frame around a window when it
  // resizes it; a mask that came later would uncover there, outside the new outline, what the
  // frame still held of the old picture (the full-screen layout's, after full screen).
  // Through Xwayland the compositor may show the window at the size its window manager gave it
  // before the picture painted for it comes: the server fills it with that picture itself (on an
  // X server of its own the picture would only cost a copy of a screen-sized picture at each F12).
  const bool resized_on_show = isVisible() && size != this->size();
  if (resized_on_show) {
    PaintDirty();
    if (on_xwayland_ && main_window) ShowUntilPainted(Picture(size));
  }
  // The place is applied when the model moves the window, and when the fit changed: a window
  // grown or shrunk for another frame must not keep its old top.
  const bool place_now = !position_applied_ || form_.Left() != applied_left_ ||
                         form_.Top() != applied_top_ || size != fitted_size_ ||
                         fitted_frame_ != Frame();
  // Through Xwayland the unit's window on show (it has no frame) gets its new place and size in
  // one request: a window manager that carried out a resize and a move one by one (sway's) shows
  // the window a frame at its new size in its old place. Its fixed size is let go first, so that
  // the window manager takes the new size.
  if (on_xwayland_ && main_window && resized_on_show && place_now) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(QRect(place, size));
  }
  if (minimumSize() != size || maximumSize() != size) setFixedSize(size);
  if (place_now) {
    position_applied_ = true;
    applied_left_ = form_.Left();
    applied_top_ = form_.Top();
    placed_ = place;
    move(place);
  }
  fitted_size_ = size;
  fitted_frame_ = Frame();
}

QMargins FormView::Frame() {
  if (form_.border_style == forms::BorderStyle::kNone || main_window) return QMargins();
  const QWindow* window = windowHandle();
  if (isVisible() && window && window->isExposed() && !isFullScreen()) {
    frame_ = QMargins(geometry().left() - frameGeometry().left(),
                      geometry().top() - frameGeometry().top(),
                      frameGeometry().right() - geometry().right(),
                      frameGeometry().bottom() - geometry().bottom());
  }
  return frame_;
}

void FormView::RefitToFrame() {
  refit_queued_ = false;
  if (main_window || form_.FullScreenState() || !isVisible() || Frame() == fitted_frame_) return;
  ApplyGeometry();
  SyncWidgets();
  PaintDirty();
}

QPoint FormView::FitToWorkArea() {
  fit_ = 1.0;
  const QPoint wanted(form_.Left(), form_.Top());
  // The unit goes where its model puts it: the user may drag it off the screen, and it waits
  // off the screen before Play.
  if (main_window || form_.FullScreenState()) return wanted;
  const QSize size(std::max(1, form_.ShownWidth()), std::max(1, form_.ShownHeight()));
  const Placement placement = qt::FitToWorkArea(wanted, size, Frame(), ApplicationScreens());
  fit_ = placement.fit;
  return placement.frame_corner;
}

QScreen* FormView::CoveredScreen() const {
  if (!form_.FullScreenState()) return nullptr;
  const int w = static_cast<int>(std::lround(form_.ClientWidth() * zoom_));
  const int h = static_cast<int>(std::lround(form_.ClientHeight() * zoom_));
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    if (QPoint(form_.Left(), form_.Top()) == g.topLeft() && std::abs(w - g.width()) <= 1 &&
        std::abs(h - g.height()) <= 1) {
      return screen;
    }
  }
  return nullptr;
}

void FormView::QueueRefitIfFrameChanged() {
  if (refit_queued_ || main_window || form_.border_style == forms::BorderStyle::kNone ||
      form_.FullScreenState() || !position_applied_ || Frame() == fitted_frame_) {
    return;
  }
  refit_queued_ = true;
  QTimer::singleShot(0, this, [this] { RefitToFrame(); });
}

void FormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QueueRefitIfFrameChanged();
}

void FormView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  QueueRefitIfFrameChanged();
  // A window with a title bar is moved by the user; a borderless one moves only when the model
  // says so, and the window system's late reports of earlier moves must not undo that, or while
  // the window manager drags it (X11), which the model follows.
  if ((form_.border_style == forms::BorderStyle::kNone && !system_moving_) || isFullScreen() ||
      !position_applied_) {
    return;
  }
  // A window the user moved by its title bar: the model learns its new place. Where the view
  // itself put it (inside the screen) is no move of the user's.
  const QPoint p = pos();
  if (p == placed_) return;
  placed_ = p;
  applied_left_ = p.x();
  applied_top_ = p.y();
  form_.SetLeft(p.x());
  form_.SetTop(p.y());
}

}  // namespace qt
