#pragma once
// The windowed controls of a form (lists, check boxes, buttons) as real Qt widgets above the
// painted ones. The model stays the owner of their state: the widgets are made to match it
// after every event, and a user's choice in a widget is handed to the model through `dispatch`,
// which runs it as one event of the form (with the syncing of all windows after it).

#include <QWidget>
#include <functional>

#include "forms/control.h"

namespace qt {

using Dispatch = std::function<void(const std::function<void()>&)>;

Qt::CursorShape ToCursorShape(forms::Cursor cursor);

// Makes the widget of a windowed control, a child of `parent`; null for graphic controls.
QWidget* CreateControlWidget(forms::Control& control, QWidget* parent, const Dispatch& dispatch);

// Makes the widget show the control's current state, in a window shown at `scale`.
void MirrorControlWidget(const forms::Control& control, QWidget& widget, double scale = 1.0);

}  // namespace qt
