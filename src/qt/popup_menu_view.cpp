#include "qt/popup_menu_view.h"

#include "qt/key_map.h"

namespace qt {

QMenu* BuildMenu(forms::PopupMenu& menu, QWidget* parent, const Dispatch& dispatch) {
  auto* qmenu = new QMenu(parent);
  qmenu->setAttribute(Qt::WA_DeleteOnClose);
  for (forms::MenuItem* item : menu.Items()) {
    if (item->IsSeparator()) {
      qmenu->addSeparator();
      continue;
    }
    // Text after a tab is the shortcut column; it is only shown, never bound to the key.
    QString text = QString::fromStdString(item->caption);
    const QString shortcut = ShortcutText(item->shortcut);
    if (!shortcut.isEmpty()) text += '\t' + shortcut;
    if (item->submenu) {
      // A child of the menu, deleted with it; it only hides when the pointer leaves it.
      QMenu* sub = BuildMenu(*item->submenu, qmenu, dispatch);
      sub->setAttribute(Qt::WA_DeleteOnClose, false);
      sub->setTitle(text);
      sub->setEnabled(item->enabled);
      qmenu->addMenu(sub);
      continue;
    }
    QAction* action = qmenu->addAction(text);
    // Only a checked entry is checkable, so unchecked ones show no empty box.
    action->setCheckable(item->checked);
    action->setChecked(item->checked);
    action->setEnabled(item->enabled);
    if (item->is_default) {
      QFont bold = qmenu->font();
      bold.setBold(true);
      action->setFont(bold);
    }
    QObject::connect(action, &QAction::triggered, qmenu,
                     [item, dispatch] { dispatch([item] { item->Click(); }); });
  }
  return qmenu;
}

QMenu* PopupMenuAt(forms::PopupMenu& menu, QWidget* parent, const Dispatch& dispatch,
                   const QPoint& global_pos) {
  QMenu* qmenu = BuildMenu(menu, parent, dispatch);
  qmenu->popup(global_pos);
  return qmenu;
}

}  // namespace qt
