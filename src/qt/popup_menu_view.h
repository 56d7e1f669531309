#pragma once
// Shows a pop-up menu of the model as a Qt menu, without blocking: the unit keeps running
// behind it. Entries show their shortcut text at the right, but the menu registers no shortcut
// of its own (the form takes those keys); checked entries carry a check mark, disabled ones are
// greyed and the default entry is bold.

#include <QMenu>
#include <QPoint>

#include "forms/popup_menu.h"
#include "qt/widget_mirror.h"

namespace qt {

// A new menu with the model's entries; choosing one runs MenuItem::Click through `dispatch`.
// The menu deletes itself when it closes.
QMenu* BuildMenu(forms::PopupMenu& menu, QWidget* parent, const Dispatch& dispatch);

// Builds the menu and pops it up at a global position.
QMenu* PopupMenuAt(forms::PopupMenu& menu, QWidget* parent, const Dispatch& dispatch,
                   const QPoint& global_pos);

}  // namespace qt
