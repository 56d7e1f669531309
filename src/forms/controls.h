#pragma once
// The controls the windows use, each with only the properties the windows set: pictures,
// labels and shapes are painted by the form in layer order; lists, check boxes and buttons are
// shown as real widgets above them.

#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/picture.h"

namespace forms {

class Image : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::kImage; }

  const Picture& GetPicture() const { return picture_; }
  void SetPicture(const Picture& picture);
  void ClearPicture() { SetPicture({}); }

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);
  bool Center() const { return center_; }
  void SetCenter(bool on);

 private:
  Picture picture_;
  bool transparent_ = false;
  bool stretch_ = false;
  bool center_ = false;
};

class Label : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::kLabel; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  void SetFontColor(Color color);
  // Transparent labels show only their text; opaque ones fill their rectangle with `Color`.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  Alignment alignment = Alignment::kLeft;
  Layout layout = Layout::kTop;

 private:
  std::string caption_;
  Font font_;
  bool transparent_ = false;
  Color color_ = kWhite;
};

class Shape : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::kShape; }
  // A rectangle outline; the inside is clear.
  Color pen_color = kBlack;
  int pen_width_px = 1;
};

class ComboBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::kComboBox; }

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  // -1: no entry chosen, and the text is empty.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  std::string Text() const;
  Font font;
  Color color = kWhite;
  int drop_down_count = 8;
  // After the user picks an entry (not after SetItemIndex).
  std::function<void()> on_change;
  // The user picked an entry in the widget.
  void UserSelect(int index);

 private:
  std::vector<std::string> items_;
  int item_index_ = -1;
};

class CheckBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::kCheckBox; }

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  std::string caption;
  Font font;
  Color color = kWhite;

 private:
  bool checked_ = false;
};

class Button : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::kButton; }
  std::string caption;
  Font font;
};

}  // namespace forms
