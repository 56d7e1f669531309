#pragma once
// A Qt window that shows one form of the model. It follows the form's own properties (border,
// caption, size, place, visibility, enabled state, stay-on-top, colour key, and the full-screen
// state while the window covers the screen),
// paints its graphic controls from a canvas kept up to date with the form's dirty rectangles,
// keeps real widgets for its windowed controls, and turns Qt's key, pointer, activation and
// close events into the form's events. After every event it calls `after_event`, which syncs
// every window (any handler may change any window); before it, `before_event` brings the timer
// queue's clock up to now.
// The form is shown at its Scale (the unit's zoom), and any other window that would not fit the
// free part of its screen is moved into it and, if need be, shown smaller: painting, the mask,
// the pointer, hints and the widgets all follow that one factor, the form stays in its own
// pixels.

#include <QBitmap>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <unordered_map>

#include "forms/form.h"
#include "qt/scaled_canvas.h"
#include "qt/view/mask_state.h"

namespace qt {

class FormView : public QWidget {
 public:
  explicit FormView(forms::Form& form);
  ~FormView() override;

  forms::Form& Model() const { return form_; }

  // Follows the model: its properties when they changed, the windowed controls, and the
  // rectangles the model marked dirty.
  void Sync();
  // Brings the widgets and the picture up to date even while the window is not on show (Sync
  // leaves that until it is shown), as grabbing a hidden window needs.
  void SyncHidden() {
    SyncWidgets();
    PaintDirty();
  }

  // Runs one event of the form: before_event, the call, after_event.
  void Dispatch(const std::function<void()>& call);

  std::function<void()> before_event;
  std::function<void()> after_event;
  // Called when the window hides while it has the keyboard, or while no window of the program
  // has it (a compositor may take it from a window before the window is hidden). Without a
  // window manager the focus would fall back to the root window, and keys would reach only the
  // window under the pointer; the group hands the keyboard back to the main window.
  std::function<void()> after_hiding_active;
  // The application's main window: closing it ends the application, and its first activation
  // is made sure of even where no window manager activates it.
  bool main_window = false;
  // The window a secondary window belongs to while it is on show, or null; the window system
  // is told so (WM_TRANSIENT_FOR on X11). A Wayland compositor places every window itself; told
  // which window this one belongs to, it may centre it there.
  std::function<QWindow*()> transient_parent;
  // A drag that moves the model hands the move to the window system with start_system_move,
  // once per press; it then follows the pointer until the button is let go. A Wayland compositor
  // does not let a program place its own windows, and some X window managers (a tiling one
  // through Xwayland) ignore a window that moves itself; where no window manager takes the move
  // (an X server without one), or on other platforms, the window moves as the model says. On X11
  // the model learns where the window manager put the window.
  bool moves_by_system = QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) ||
                         QGuiApplication::platformName() == QStringLiteral("xcb");
  std::function<bool()> start_system_move;

  // The client picture as the window shows it (graphic controls only), in device pixels: the
  // see-through window's own, any other painted anew; null before the window is first laid out.
  QImage Canvas();
  // Screen pixels per client pixel: the form's scale, times the shrinking of a window too large
  // for its screen.
  double Zoom() const { return zoom_; }
  // The widget of a windowed control, or null.
  QWidget* WidgetOf(const forms::Control& control) const;
  // The pop-up menu on show, or null.
  QMenu* OpenMenu() const { return open_menu_; }
  // How often the window mask was brought up to date (the view skips it when nothing was
  // painted).
  int MaskRecomputes() const { return mask_.Recomputes(); }
  bool WasActivated() const { return activated_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Mirrored {
    forms::ControlKind kind;
    QWidget* widget;
  };

  void ApplyFormProperties();
  void ApplyGeometry();
  // Where the window's frame goes (its top-left corner, as a move takes it), and fit_: the unit
  // where its model puts it, any other window inside the free part of its screen (placement.h).
  QPoint FitToWorkArea();
  // The frame the window manager adds around the window: measured while the window is on
  // show, before that the last one measured, or a title bar of the usual size.
  QMargins Frame();
  // Once the window is on show its real frame is known; a window fitted for another frame is
  // fitted and placed again.
  void RefitToFrame();
  void QueueRefitIfFrameChanged();
  // The screen a full-screen layout covers (at its zoom it may come out a pixel off the
  // screen's size), or null while it waits off the screen.
  QScreen* CoveredScreen() const;
  void ApplyVisibility();
  void UndoMinimiseOrMaximise();
  // Repaints the window whenever the window system changes its state (Wayland).
  void FollowSystemStates();
  void GiveFirstActivation();
  void SyncWidgets();
  // Tab moves the focus through the windowed controls in their tab order.
  void ApplyTabOrder();
  void PaintDirty();
  // The laid-out picture in window pixels.
  QSize ShownSize() const;
  // The window's picture from the canvas (graphic controls only) at a size, in device pixels,
  // as paintEvent paints it.
  QImage Picture(const QSize& size);
  void PaintOnto(QPainter& painter, const QRegion& region, bool translucent);
  // X11: the picture the window is about to show, as the server's own filling of it when it maps
  // or resizes the window (window_picture.h), until the window has painted.
  void ShowUntilPainted(const QImage& picture);
  // The same with the window's own picture, before it is first mapped (X11).
  void PictureBeforeMapping();
  void UpdateCursor();
  bool HandleKey(QKeyEvent& event);
  // Shows the hint of the control under the pointer; false when it has none.
  bool ShowHint(const QHelpEvent& help);
  QPoint ClientPoint(const QMouseEvent& event) const;
  QPoint ToClient(const QPointF& widget_point) const;
  void ShowContextMenu(const QPoint& global_pos);
  // The menu the keyboard asked for (Form::PopUpMenuByKeyboard), with its first entry selected.
  void ShowMenuByKeyboard();

  forms::Form& form_;
  // Wayland: the compositor places every window, and no window is off the screens.
  const bool placed_by_system_ =
      QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
  const bool on_x11_ = QGuiApplication::platformName() == QStringLiteral("xcb");
  // An X server inside a Wayland compositor, which names its outputs after itself.
  const bool on_xwayland_ =
      on_x11_ && QGuiApplication::primaryScreen() &&
      QGuiApplication::primaryScreen()->name().startsWith(QStringLiteral("XWAYLAND"));
  ScaledCanvas canvas_;
  // A see-through window's picture in device pixels, which its mask and its paint event read;
  // null for any other window, which paints straight into its store.
  QImage kept_;
  // After a new layout (a zoom, full screen or back, a skin loaded), once it is painted, what
  // the old one freed goes back to the system.
  QTimer hand_back_;
  QTimer forget_picture_;           // X11: takes the picture ShowUntilPainted gave away again
  std::vector<forms::Rect> dirty_;  // the last rectangles painted, kept for their room
  double zoom_ = 1.0;
  double fit_ = 1.0;
  QMargins frame_{4, 30, 4, 4};
  QMargins fitted_frame_;  // the frame and the size the last placement was fitted for
  QSize fitted_size_;
  bool refit_queued_ = false;
  int wheel_delta_ = 0;
  uint64_t applied_revision_ = ~uint64_t{0};
  Qt::WindowFlags applied_flags_;
  uint64_t served_front_requests_ = 0;
  uint64_t served_menu_requests_ = 0;
  int applied_left_ = 0;
  int applied_top_ = 0;
  bool position_applied_ = false;
  QPoint placed_;  // where the view last put the window (the model's place, fitted)
  bool shown_once_ = false;
  bool full_screen_asked_ = false;  // of the window system, since the last showNormal
  bool activated_ = false;
  bool first_activation_queued_ = false;
  bool system_move_started_ = false;
  // X11: the window manager has taken the drag since the last press; the window's moves are
  // followed into the model until the next press (the last of them come after the release).
  bool system_moving_ = false;
  MaskState mask_;
  Qt::MouseButtons double_pending_;
  const forms::Control* focus_applied_ = nullptr;
  Qt::CursorShape cursor_applied_ = Qt::ArrowCursor;
  std::unordered_map<const forms::Control*, Mirrored> widgets_;
  QPointer<QMenu> open_menu_;
};

// The window as it looks, real widgets included (for golden frames of windows with lists and
// buttons).
QImage GrabForm(FormView& view);

}  // namespace qt
