#include "qt/form_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "qt/form_painter.h"
#include "qt/key_map.h"
#include "qt/popup_menu_view.h"
#include "qt/widget_mirror.h"
#include "qt/window_mask.h"

namespace qt {

namespace {

Qt::WindowFlags FlagsFor(const forms::Form& form) {
  Qt::WindowFlags flags;
  if (form.border_style == forms::BorderStyle::kNone) {
    flags = Qt::Window | Qt::FramelessWindowHint;
  } else {
    flags = (form.border_style == forms::BorderStyle::kDialog ? Qt::Dialog : Qt::Window) |
            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.close_box) flags |= Qt::WindowCloseButtonHint;
  }
  if (form.stay_on_top) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

// The states no window here has a button for.
constexpr Qt::WindowStates kNotHere = Qt::WindowMinimized | Qt::WindowMaximized;

// Whether a window at this place would show any pixel on any screen.
bool OnAScreen(const QRect& frame) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().intersects(frame)) return true;
  }
  return false;
}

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

FormView::FormView(forms::Form& form) : form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  installEventFilter(this);
}

FormView::~FormView() = default;

QWidget* FormView::WidgetOf(const forms::Control& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second.widget;
}

void FormView::Dispatch(const std::function<void()>& call) {
  if (before_event) before_event();
  call();
  if (after_event) {
    after_event();
  } else {
    Sync();
  }
}

void FormView::Sync() {
  if (FlagsFor(form_) != applied_flags_) applied_revision_ = ~uint64_t{0};
  if (form_.Revision() != applied_revision_) {
    applied_revision_ = form_.Revision();
    ApplyFormProperties();
  }
  // A window not on show gets its widgets and its picture when it is shown: its changes wait in
  // the form meanwhile, so the windows that start hidden cost nothing at start-up.
  if (isVisible()) {
    SyncWidgets();
    PaintDirty();
  }
  UpdateCursor();
}

void FormView::ApplyFormProperties() {
  const Qt::WindowFlags flags = FlagsFor(form_);
  if (flags != applied_flags_) {
    // New flags take the window down; ApplyVisibility shows it again as the model says.
    applied_flags_ = flags;
    setWindowFlags(flags);
  }
  // The borderless main window has no caption; its title is the application's (task bar).
  const QString caption = QString::fromStdString(form_.Caption());
  if (!(main_window && caption.isEmpty()) && windowTitle() != caption) setWindowTitle(caption);
  if (isEnabled() != form_.Enabled()) setEnabled(form_.Enabled());
  ApplyGeometry();
  ApplyVisibility();
  if (form_.FrontRequests() != served_front_requests_) {
    served_front_requests_ = form_.FrontRequests();
    if (isVisible()) {
      raise();
      activateWindow();
    }
  }
}

void FormView::ApplyGeometry() {
  const QPoint place = FitToWorkArea();
  zoom_ = form_.Scale() * fit_;
  QSize size(std::max(1, static_cast<int>(std::lround(form_.ClientWidth() * zoom_))),
             std::max(1, static_cast<int>(std::lround(form_.ClientHeight() * zoom_))));
  // A zoomed full-screen layout may come out a pixel off the screen's size; the window covers it.
  if (const QScreen* covered = CoveredScreen()) size = covered->geometry().size();
  if (minimumSize() != size || maximumSize() != size) setFixedSize(size);
  // The place is applied when the model moves the window, and when the fit changed: a window
  // grown or shrunk for another frame must not keep its old top.
  if (!position_applied_ || form_.Left() != applied_left_ || form_.Top() != applied_top_ ||
      size != fitted_size_ || fitted_frame_ != Frame()) {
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
  // The screen that holds most of the window.
  const QRect rect(wanted, size);
  const QScreen* screen = nullptr;
  qint64 most = 0;
  for (const QScreen* candidate : QGuiApplication::screens()) {
    const QRect common = candidate->geometry() & rect;
    const qint64 overlap = qint64{common.width()} * common.height();
    if (!common.isEmpty() && overlap > most) {
      most = overlap;
      screen = candidate;
    }
  }
  if (!screen) return wanted;
  const QRect area = screen->availableGeometry();
  const QMargins frame = Frame();
  const int frame_w = frame.left() + frame.right();
  const int frame_h = frame.top() + frame.bottom();
  fit_ = std::min({1.0, static_cast<double>(area.width() - frame_w) / size.width(),
                   static_cast<double>(area.height() - frame_h) / size.height()});
  if (!(fit_ > 0)) fit_ = 1.0;
  const int w = static_cast<int>(std::lround(size.width() * fit_));
  const int h = static_cast<int>(std::lround(size.height() * fit_));
  // A window shown smaller keeps the middle it was given. The place is the frame's corner: the
  // frame and the window inside it lie in the free area.
  const QPoint place = wanted + QPoint((size.width() - w) / 2, (size.height() - h) / 2);
  const int max_x = std::max(area.left(), area.right() + 1 - frame_w - w);
  const int max_y = std::max(area.top(), area.bottom() + 1 - frame_h - h);
  return QPoint(std::clamp(place.x(), area.left(), max_x),
                std::clamp(place.y(), area.top(), max_y));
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

void FormView::ApplyVisibility() {
  if (!form_.Visible()) {
    if (isVisible()) {
      const bool had_keyboard = isActiveWindow();
      hide();
      if (had_keyboard && after_hiding_active) after_hiding_active();
    }
    return;
  }
  // A window that waits wholly off the screens before it first comes into view is kept unmapped:
  // a window manager pulls a mapped window back until part of it shows. It is mapped when its
  // form places it on a screen; its first activation, for the main window, comes all the same.
  if (!shown_once_ && !OnAScreen(geometry())) {
    GiveFirstActivation();
    return;
  }
  // The full-screen state goes to the window manager only while the window covers a screen:
  // a full-screen layout waiting off the screen must stay there, unseen.
  if (QScreen* covered = CoveredScreen()) {
    if (!isFullScreen() || !isVisible() || screen() != covered) {
      // The window manager makes a window full screen on the screen it is on.
      if (QWindow* window = windowHandle(); window && window->screen() != covered) {
        window->setScreen(covered);
      }
      showFullScreen();
    }
  } else if (isFullScreen()) {
    showNormal();
    position_applied_ = false;
    ApplyGeometry();
  } else if (!isVisible()) {
    show();
  }
  if (!shown_once_) {
    shown_once_ = true;
    raise();
    activateWindow();
    GiveFirstActivation();
  }
}

// Without a window manager, or while the window waits unmapped, no activation may ever come;
// the main window's first one must, since it brings the start window to the front.
void FormView::GiveFirstActivation() {
  if (!main_window || first_activation_queued_) return;
  first_activation_queued_ = true;
  QTimer::singleShot(0, this, [this] {
    if (activated_) return;
    activated_ = true;
    Dispatch([this] { form_.Activate(); });
  });
}

void FormView::SyncWidgets() {
  const std::vector<forms::Control*>& controls = form_.Controls();
  const std::unordered_set<const forms::Control*> present(controls.begin(), controls.end());
  for (auto it = widgets_.begin(); it != widgets_.end();) {
    if (present.contains(it->first) && it->first->Kind() == it->second.kind) {
      ++it;
      continue;
    }
    // The widget may be the sender of the signal being handled.
    it->second.widget->hide();
    it->second.widget->deleteLater();
    it = widgets_.erase(it);
  }
  const qt::Dispatch dispatch = [this](const std::function<void()>& call) { Dispatch(call); };
  bool created = false;
  for (forms::Control* control : controls) {
    if (!control->IsWindowed()) continue;
    auto it = widgets_.find(control);
    if (it == widgets_.end()) {
      QWidget* widget = CreateControlWidget(*control, this, dispatch);
      widget->installEventFilter(this);
      it = widgets_.emplace(control, Mirrored{control->Kind(), widget}).first;
      created = true;
    }
    MirrorControlWidget(*control, *it->second.widget, zoom_);
  }
  if (created) ApplyTabOrder();
  if (form_.Focused() != focus_applied_) {
    focus_applied_ = form_.Focused();
    if (QWidget* widget = focus_applied_ ? WidgetOf(*focus_applied_) : nullptr) {
      widget->setFocus(Qt::OtherFocusReason);
    }
  }
}

void FormView::ApplyTabOrder() {
  std::vector<forms::Control*> order;
  for (forms::Control* control : form_.Controls()) {
    if (widgets_.contains(control)) order.push_back(control);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const forms::Control* a, const forms::Control* b) {
                     const int ka = a->tab_order < 0 ? INT_MAX : a->tab_order;
                     const int kb = b->tab_order < 0 ? INT_MAX : b->tab_order;
                     return ka < kb;
                   });
  for (size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(widgets_.at(order[i - 1]).widget, widgets_.at(order[i]).widget);
  }
}

void FormView::PaintDirty() {
  const QSize size(std::max(1, form_.ClientWidth()), std::max(1, form_.ClientHeight()));
  form_.TakeDirty(dirty_);
  std::optional<QRgb> key;
  if (form_.TransparentColor()) key = ToQColor(form_.TransparentColorValue()).rgb();
  if (canvas_.Configure(size, zoom_, devicePixelRatioF(), key)) {
    dirty_.assign(1, forms::Rect{0, 0, size.width(), size.height()});
  }
  if (dirty_.empty()) return;
  const double ratio = canvas_.Image().devicePixelRatio();
  QRegion painted;
  for (const QRect& device : canvas_.Paint(form_, dirty_)) {
    if (ratio == 1.0) {
      painted += device;
      continue;
    }
    const int x0 = static_cast<int>(std::floor(device.left() / ratio));
    const int y0 = static_cast<int>(std::floor(device.top() / ratio));
    const int x1 = static_cast<int>(std::ceil((device.right() + 1) / ratio));
    const int y1 = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
    painted += QRect(x0, y0, x1 - x0, y1 - y0);
  }
  update(painted);
  if (form_.TransparentColor()) {
    UpdateMask(painted);
  } else if (mask_on_) {
    mask_on_ = false;
    mask_image_ = QImage();
    visible_ = QRegion();
    clearMask();
  }
}

// Only the painted area can have changed colour, so only its bits are recomputed, and the
// window system hears of the mask only when a bit changed: the unit's segments come and go on
// an opaque body and never touch the see-through surroundings.
void FormView::UpdateMask(const QRegion& area) {
  ++mask_recomputes_;
  const forms::Color key = form_.TransparentColorValue();
  const QImage& canvas = canvas_.Image();
  const double ratio = canvas.devicePixelRatio();
  const QSize shown = ratio == 1.0 ? canvas.size()
                                   : QSize(static_cast<int>(canvas.width() / ratio),
                                           static_cast<int>(canvas.height() / ratio));
  QRegion recompute = area;
  bool changed = false;
  if (!mask_on_ || mask_image_.size() != shown || key != mask_key_) {
    mask_image_ = BlankMaskImage(shown);
    mask_key_ = key;
    visible_ = QRegion();
    recompute = QRect(QPoint(0, 0), shown);
    changed = true;
  }
  // The mask is in the window's own pixels, which a high-density screen divides further: there
  // the canvas is sampled at their centres.
  const QImage* source = &canvas;
  if (ratio != 1.0) {
    if (mask_source_.size() != shown) mask_source_ = QImage(shown, QImage::Format_RGB32);
    for (const QRect& rect : recompute) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const int cy = std::min(canvas.height() - 1, static_cast<int>((y + 0.5) * ratio));
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(cy));
        auto* out = reinterpret_cast<QRgb*>(mask_source_.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
          out[x] = in[std::min(canvas.width() - 1, static_cast<int>((x + 0.5) * ratio))];
        }
      }
    }
    source = &mask_source_;
  }
  for (const QRect& rect : recompute) {
    if (UpdateVisibleBits(mask_image_, *source, key, rect & QRect(QPoint(0, 0), shown))) {
      changed = true;
    }
  }
  if (!changed) return;
  for (const QRect& rect : recompute) {
    visible_ = visible_.subtracted(rect).united(VisibleRegionIn(mask_image_, rect));
  }
  mask_on_ = true;
  // Qt takes an empty mask for no mask at all, which would show the whole window in the key
  // colour. A window with nothing opaque on it gets a mask that lies wholly outside it instead:
  // no pixel of it shows and no pointer stops at it, and it keeps the keyboard.
  setMask(visible_.isEmpty() ? QRegion(-1, -1, 1, 1) : visible_);
}

void FormView::UpdateCursor() {
  const forms::Control* hovered = form_.Hovered();
  const Qt::CursorShape shape =
      hovered ? ToCursorShape(hovered->cursor) : ToCursorShape(forms::Cursor::kDefault);
  if (shape == cursor_applied_) return;
  cursor_applied_ = shape;
  setCursor(shape);
}

void FormView::paintEvent(QPaintEvent* event) {
  QueueRefitIfFrameChanged();
  QPainter painter(this);
  const QRegion region = event->region();
  const QImage& canvas = canvas_.Image();
  const double ratio = canvas.devicePixelRatio();
  const QRect shown(0, 0, static_cast<int>(canvas.width() / ratio),
                    static_cast<int>(canvas.height() / ratio));
  for (const QRect& rect : region) {
    const QRect inside = rect & shown;
    if (inside.isEmpty()) continue;
    if (ratio == 1.0) {
      painter.drawImage(inside.topLeft(), canvas, inside);
    } else {
      painter.drawImage(QRectF(inside), canvas,
                        QRectF(inside.left() * ratio, inside.top() * ratio, inside.width() * ratio,
                               inside.height() * ratio));
    }
  }
  // A full-screen window may be larger than the client area the model has laid out so far.
  const QRegion outside = region.subtracted(shown);
  for (const QRect& rect : outside) painter.fillRect(rect, ToQColor(form_.GetColor()));
}

bool FormView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      activated_ = true;
      Dispatch([this] { form_.Activate(); });
      break;
    case QEvent::WindowStateChange:
      UndoMinimiseOrMaximise();
      break;
    case QEvent::ToolTip: {
      const auto* help = static_cast<QHelpEvent*>(event);
      const QPoint at = ToClient(QPointF(help->pos()));
      const forms::Control* control = form_.ControlAt(at.x(), at.y());
      if (control && control->show_hint && !control->hint.empty()) {
        const QRect r = ToQRect(form_.ShownBounds(*control));
        const QRect shown(static_cast<int>(std::floor(r.left() * zoom_)),
                          static_cast<int>(std::floor(r.top() * zoom_)),
                          static_cast<int>(std::ceil(r.width() * zoom_)),
                          static_cast<int>(std::ceil(r.height() * zoom_)));
        QToolTip::showText(help->globalPos(), QString::fromStdString(control->hint), this, shown);
      } else {
        QToolTip::hideText();
        event->ignore();
      }
      return true;
    }
    default:
      break;
  }
  return QWidget::event(event);
}

// A window with a title bar here has at most a close box; a window manager that draws its own
// minimise and maximise buttons all the same lets the user take the window out of sight (the
// start window, minimised, leaves nothing of the program to bring back). The window returns as
// it was. The main window has no title bar, and its minimising, from the task bar, stands.
void FormView::UndoMinimiseOrMaximise() {
  if (form_.border_style == forms::BorderStyle::kNone || !(windowState() & kNotHere)) return;
  // After the window manager has finished the change it is undoing.
  QTimer::singleShot(0, this, [this] {
    if (!(windowState() & kNotHere) || !form_.Visible()) return;
    setWindowState(windowState() & ~kNotHere);
    show();
    raise();
    activateWindow();
  });
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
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

void FormView::closeEvent(QCloseEvent* event) {
  // The model hides the window itself; the view follows it. The main window leaves the screen
  // first: its close handler shuts the sound output, which waits for the device's last buffers.
  event->ignore();
  if (main_window) hide();
  Dispatch([this] { form_.Close(); });
  if (main_window) QCoreApplication::quit();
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
  // Only a window with a title bar is moved by the user; a borderless one moves only when the
  // model says so, and the window system's late reports of earlier moves must not undo that.
  if (form_.border_style == forms::BorderStyle::kNone || isFullScreen() || !position_applied_) {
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

QImage GrabForm(FormView& view) {
  view.Sync();
  view.SyncHidden();
  return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace qt
