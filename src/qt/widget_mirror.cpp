/*
 * Makes a Qt widget for a combo box, check box or button of the form model and keeps the two in
 * step. FormView::SyncWidgets drives the outward way: values that differ are copied from the model
 * to the widget. A user's choice or click comes back through a signal, which changes the model
 * inside the dispatch function, and the sync after it copies the outcome out again. The two ways
 * don't feed each other, because the signals connected here are not emitted by the setters that
 * the mirroring calls.
 */
#include "qt/widget_mirror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "forms/controls.h"
#include "forms/form.h"
#include "qt/form_painter.h"

namespace qt {

namespace {

// A signal may come after the model removed the control but before the widget went away.
bool StillThere(const forms::Control* control) {
  const auto& all = control->Owner().Controls();
  return std::find(all.begin(), all.end(), control) != all.end();
}

// A window shown at a scale shows its widgets scaled: their rectangles and their fonts.
int Scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

// Each setter runs only on a difference, so a sync that changes nothing causes no layout or
// repaint. Position and size are rounded separately: at scale 1.5 a left of 11 becomes 17 and a
// width of 25 becomes 38.
void MirrorCommon(const forms::Control& control, QWidget& widget, double scale) {
  const forms::Rect& r = control.Bounds();
  const QRect bounds(Scaled(r.left, scale), Scaled(r.top, scale), Scaled(r.width, scale),
                     Scaled(r.height, scale));
  if (widget.geometry() != bounds) widget.setGeometry(bounds);
  if (widget.isEnabled() != control.Enabled()) widget.setEnabled(control.Enabled());
  if (widget.cursor().shape() != ToCursorShape(control.cursor)) {
    widget.setCursor(ToCursorShape(control.cursor));
  }
  const QString tip = control.show_hint ? QString::fromStdString(control.hint) : QString();
  if (widget.toolTip() != tip) widget.setToolTip(tip);
  // isVisible would be false for every child while the window itself is hidden; isVisibleTo asks
  // about the widget's own state below its parent.
  if (widget.isVisibleTo(widget.parentWidget()) != control.Visible()) {
    widget.setVisible(control.Visible());
  }
}

void SetFontIfChanged(QWidget& widget, const forms::Font& font, double scale) {
  QFont f = ToQFont(font);
  // Qt accepts only pixel sizes above zero, so a strongly shrunken font stops at 1. At scale 0.5 a
  // height of 13 gives 7.
  if (scale != 1.0) f.setPixelSize(std::max(1, Scaled(font.height_px, scale)));
  if (widget.font() != f) widget.setFont(f);
}

void MirrorComboBox(const forms::ComboBox& model, QComboBox& box, double scale) {
  QStringList items;
  for (const std::string& item : model.Items()) items << QString::fromStdString(item);
  QStringList shown;
  for (int i = 0; i < box.count(); ++i) shown << box.itemText(i);
  // Refilling only on a real difference keeps the current row from being reset on every sync.
  if (shown != items) {
    box.clear();
    box.addItems(items);
  }
  // This must follow the refill, since clearing and adding items moves the current row by itself.
  // An index of -1 leaves nothing selected.
  if (box.currentIndex() != model.ItemIndex()) box.setCurrentIndex(model.ItemIndex());
  if (box.maxVisibleItems() != model.drop_down_count) {
    box.setMaxVisibleItems(std::max(1, model.drop_down_count));
  }
  SetFontIfChanged(box, model.font, scale);
  QPalette palette = box.palette();
  palette.setColor(QPalette::Base, ToQColor(model.color));
  palette.setColor(QPalette::Text, ToQColor(model.font.color));
  if (palette != box.palette()) box.setPalette(palette);
}

void MirrorCheckBox(const forms::CheckBox& model, QCheckBox& box, double scale) {
  const QString caption = QString::fromStdString(model.caption);
  if (box.text() != caption) box.setText(caption);
  // setChecked emits toggled but not clicked, so copying the state here does not run the model's
  // on_click.
  if (box.isChecked() != model.Checked()) box.setChecked(model.Checked());
  SetFontIfChanged(box, model.font, scale);
  // Styles fill a check box with either role and write its caption with either; the box and
  // its mark keep the style's own colours.
  QPalette palette = box.palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
    palette.setColor(role, ToQColor(model.color));
  }
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(role, ToQColor(model.font.color));
  }
  if (palette != box.palette()) box.setPalette(palette);
}

void MirrorButton(const forms::Button& model, QPushButton& button, double scale) {
  const QString caption = QString::fromStdString(model.caption);
  if (button.text() != caption) button.setText(caption);
  SetFontIfChanged(button, model.font, scale);
}

}  // namespace

Qt::CursorShape ToCursorShape(forms::Cursor cursor) {
  switch (cursor) {
    case forms::Cursor::kHandPoint:
      return Qt::PointingHandCursor;
    case forms::Cursor::kHelp:
      return Qt::WhatsThisCursor;
    case forms::Cursor::kDefault:
      break;
  }
  return Qt::ArrowCursor;
}

// Gives null for a kind that has no widget here. The widget is its own connection context, so its
// handler goes when it does. The handlers capture the model control by pointer and look it up in
// its owner's list before dispatching.
QWidget* CreateControlWidget(forms::Control& control, QWidget* parent, const Dispatch& dispatch) {
  switch (control.Kind()) {
    case forms::ControlKind::kComboBox: {
      auto* model = static_cast<forms::ComboBox*>(&control);
      auto* box = new QComboBox(parent);
      box->setEditable(false);
      // `activated` comes only from the user, never from the mirroring.
      QObject::connect(box, &QComboBox::activated, box, [model, dispatch](int index) {
        if (StillThere(model)) dispatch([model, index] { model->UserSelect(index); });
      });
      return box;
    }
    case forms::ControlKind::kCheckBox: {
      auto* model = static_cast<forms::CheckBox*>(&control);
      auto* box = new QCheckBox(parent);
      box->setAutoFillBackground(true);
      QObject::connect(box, &QCheckBox::clicked, box, [model, dispatch](bool checked) {
        if (!StillThere(model)) return;
        // The box has already toggled itself when clicked arrives. The model takes the new state
        // first, so on_click sees it; if on_click sets it back, the next mirroring resets the box
        // as well.
        dispatch([model, checked] {
          model->SetChecked(checked);
          if (model->on_click) model->on_click();
        });
      });
      return box;
    }
    case forms::ControlKind::kButton: {
      auto* model = static_cast<forms::Button*>(&control);
      auto* button = new QPushButton(parent);
      QObject::connect(button, &QPushButton::clicked, button, [model, dispatch] {
        if (!StillThere(model)) return;
        dispatch([model] {
          if (model->on_click) model->on_click();
        });
      });
      return button;
    }
    default:
      return nullptr;
  }
}

void MirrorControlWidget(const forms::Control& control, QWidget& widget, double scale) {
  // The casts rely on the widget having been created for this same kind; SyncWidgets drops a
  // widget whose recorded kind no longer matches before it mirrors.
  switch (control.Kind()) {
    case forms::ControlKind::kComboBox:
      MirrorComboBox(static_cast<const forms::ComboBox&>(control), static_cast<QComboBox&>(widget),
                     scale);
      break;
    case forms::ControlKind::kCheckBox:
      MirrorCheckBox(static_cast<const forms::CheckBox&>(control), static_cast<QCheckBox&>(widget),
                     scale);
      break;
    case forms::ControlKind::kButton:
      MirrorButton(static_cast<const forms::Button&>(control), static_cast<QPushButton&>(widget),
                   scale);
      break;
    default:
      break;
  }
  MirrorCommon(control, widget, scale);
}

}  // namespace qt
