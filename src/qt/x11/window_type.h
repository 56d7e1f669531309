#pragma once
// The kind of window an X window manager is told a window is (_NET_WM_WINDOW_TYPE). A window of
// the program that only serves the unit's is a utility window: window managers give it no
// minimise or maximise button and never make it full screen; under openbox, which keeps those
// buttons on utility windows, it is a toolbar as well. The toolkit offers the utility kind only
// with its tool windows, which it also makes transient for a hidden window of its own, by which
// some window managers then place them at the screen's corner.

class QWindow;

namespace qt {

// Marks the window's native window as a utility window, before it is mapped: window managers
// read the kind when they take a window on, so the running one is looked up each time. Nothing
// happens off X11.
void MarkUtilityWindow(QWindow& window);

}  // namespace qt
