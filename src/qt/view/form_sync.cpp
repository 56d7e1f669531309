// Following the form: its properties (flags, caption, enabled state, visibility, requests to
// come to the front), its windowed controls as real widgets, and the window system's
// activation and state changes back into the form.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <unordered_set>

#include "qt/form_painter.h"
#include "qt/view/form_view.h"
#include "qt/view/placement.h"
#include "qt/widget_mirror.h"
#include "qt/x11/window_picture.h"
#include "qt/x11/window_type.h"
#include "system/freed_memory.h"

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
// Long enough after a new layout for its first paints and the skin's pictures to be done.
constexpr int kHandBackDelay_ms = 1000;

}  // namespace

FormView::FormView(forms::Form& form) : form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  hand_back_.setSingleShot(true);
  hand_back_.setInterval(kHandBackDelay_ms);
  QObject::connect(&hand_back_, &QTimer::timeout, [] { sys::HandBackFreedMemory(); });
  forget_picture_.setSingleShot(true);
  forget_picture_.setInterval(kHandBackDelay_ms);
  QObject::connect(&forget_picture_, &QTimer::timeout, [this] {
    if (QWindow* window = windowHandle()) ForgetPicture(*window);
    // The picture was as large as the window; the memory it took goes back.
    sys::HandBackFreedMemory();
  });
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
  // The unit's window shows the desktop through its key colour by alpha as well as by its mask;
  // the toolkit takes this before it makes the native window.
  if (main_window && !testAttribute(Qt::WA_TranslucentBackground)) {
    setAttribute(Qt::WA_TranslucentBackground);
  }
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
  if (form_.MenuRequests() != served_menu_requests_) {
    served_menu_requests_ = form_.MenuRequests();
    // After the event that asked for it: opening the menu runs an event of its own.
    QTimer::singleShot(0, this, [this] { ShowMenuByKeyboard(); });
  }
  if (form_.FrontRequests() != served_front_requests_) {
    served_front_requests_ = form_.FrontRequests();
    if (isVisible()) {
      raise();
      activateWindow();
    }
  }
}

void FormView::ApplyVisibility() {
  if (!form_.Visible()) {
    if (isVisible()) {
      // The unit's window is asked for the keyboard when a window hides unless another of the
      // program's windows holds it: also when the hidden window had already been told it lost
      // the keyboard, as a Wayland compositor tells it when it hides a window of its own accord.
      const QWidget* active = QApplication::activeWindow();
      hide();
      if ((active == nullptr || active == this) && after_hiding_active) after_hiding_active();
    }
    return;
  }
  // A window that waits wholly off the screens before it first comes into view is kept unmapped:
  // a window manager pulls a mapped window back until part of it shows. It is mapped when its
  // form places it on a screen; its first activation, for the main window, comes all the same.
  if (!shown_once_ && !OnAScreen(geometry(), ApplicationScreens())) {
    GiveFirstActivation();
    return;
  }
  // The full-screen state goes to the window manager only while the window covers a screen:
  // a full-screen layout waiting off the screen must stay there, unseen.
  if (QScreen* covered = CoveredScreen()) {
    if (!full_screen_asked_ || !isFullScreen() || !isVisible() || screen() != covered) {
      // The window manager makes a window full screen on the screen it is on.
      if (QWindow* window = windowHandle(); window && window->screen() != covered) {
        window->setScreen(covered);
      }
      full_screen_asked_ = true;
      if (!isVisible()) PictureBeforeMapping();
      showFullScreen();
      FollowSystemStates();
    }
  } else if (full_screen_asked_ || isFullScreen()) {
    // The widget forgets its full-screen state when it is resized to the windowed layout, but
    // the window system keeps it until the native window is asked to leave it.
    full_screen_asked_ = false;
    showNormal();
    if (QWindow* window = windowHandle()) window->setWindowStates(Qt::WindowNoState);
    position_applied_ = false;
    ApplyGeometry();
  } else if (!isVisible()) {
    // Told which window it belongs to, a compositor may centre it there; an X window manager
    // is given the unit's window (not the toolkit's hidden leader window, which some refuse).
    if (transient_parent) {
      create();
      windowHandle()->setTransientParent(transient_parent());
    }
    // Through Xwayland a window manager may make a utility window that belongs to another an
    // inactive part of it, which never takes the keyboard (weston's does, and the keyboard then
    // reaches no window at all): there it stays the dialog the toolkit makes.
    if (form_.utility && on_x11_ && !on_xwayland_) {
      create();
      MarkUtilityWindow(*windowHandle());
    }
    PictureBeforeMapping();
    show();
  }
  if (!shown_once_) {
    shown_once_ = true;
    raise();
    activateWindow();
    GiveFirstActivation();
  }
}

// A Wayland compositor shows an Xwayland window as soon as it is mapped, before its first paint
// has come: black, unless the server fills it with its picture.
void FormView::PictureBeforeMapping() {
  if (!on_xwayland_) return;
  create();
  SyncHidden();
  // A window of graphic controls alone is its canvas; one with real widgets is grabbed whole.
  ShowUntilPainted(widgets_.empty() ? Picture(size()) : grab().toImage());
}

void FormView::ShowUntilPainted(const QImage& picture) {
  if (QWindow* window = windowHandle()) {
    ShowPictureUntilPainted(*window, picture);
    forget_picture_.start();
  }
}

// A Wayland compositor's change of state (full screen or not) takes effect with the window's
// next frame, and a window whose size stays the same sends none by itself: the state the
// compositor sets reaches the native window, not always the widget, whose state the toolkit has
// set already.
void FormView::FollowSystemStates() {
  if (QWindow* window = windowHandle(); placed_by_system_ && window) {
    window->installEventFilter(this);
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
  // Most windows, the unit's among them, have no widgets of their own: then there is none to
  // drop, and the set of the form's controls is not worth making at every change.
  if (!widgets_.empty()) {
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
      // The window gives its control the keyboard as a Tab would, so the control shows it at
      // once: a window opened from the keyboard is used from it.
      setAttribute(Qt::WA_KeyboardFocusChange);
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

void FormView::UpdateCursor() {
  const forms::Control* hovered = form_.Hovered();
  const Qt::CursorShape shape =
      hovered ? ToCursorShape(hovered->cursor) : ToCursorShape(forms::Cursor::kDefault);
  if (shape == cursor_applied_) return;
  cursor_applied_ = shape;
  setCursor(shape);
}

bool FormView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      activated_ = true;
      Dispatch([this] { form_.Activate(); });
      break;
    case QEvent::WindowDeactivate:
      Dispatch([this] { form_.Deactivate(); });
      break;
    case QEvent::WindowStateChange:
      UndoMinimiseOrMaximise();
      break;
    case QEvent::ToolTip:
      if (!ShowHint(*static_cast<QHelpEvent*>(event))) event->ignore();
      return true;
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

QImage GrabForm(FormView& view) {
  view.Sync();
  view.SyncHidden();
  return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace qt
