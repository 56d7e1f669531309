/*
 * Stores the controls' property values; the setters of images and labels return early on an equal
 * value and otherwise mark the rectangle for painting, while those of lists and check boxes only
 * store state.
 */
#include "forms/controls.h"

namespace forms {

void Image::SetPicture(const Picture& picture) {
  if (picture.SameAs(picture_)) return;
  picture_ = picture;
  Invalidate();
}

void Image::SetTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  Invalidate();
}

void Image::SetStretch(bool on) {
  if (on == stretch_) return;
  stretch_ = on;
  Invalidate();
}

void Image::SetCenter(bool on) {
  if (on == center_) return;
  center_ = on;
  Invalidate();
}

void Label::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Invalidate();
}

void Label::SetFont(const Font& font) {
  if (font == font_) return;
  font_ = font;
  Invalidate();
}

void Label::SetFontColor(Color color) {
  if (color == font_.color) return;
  font_.color = color;
  Invalidate();
}

void Label::SetTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  Invalidate();
}

void Label::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Invalidate();
}

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // A choice past the end of the new list is dropped: index 4 with 3 new entries becomes -1. Index
  // 2 is kept and now stands for the new third entry.
  if (item_index_ >= static_cast<int>(items_.size())) item_index_ = -1;
}

void ComboBox::SetItemIndex(int index) {
  item_index_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
}

std::string ComboBox::Text() const { return item_index_ < 0 ? std::string() : items_[item_index_]; }

void ComboBox::UserSelect(int index) {
  // Stored before the callback so that on_change already reads the new ItemIndex and Text; it runs
  // even when the same entry is picked again.
  SetItemIndex(index);
  if (on_change) on_change();
}

void CheckBox::SetChecked(bool checked) { checked_ = checked; }

}  // namespace forms
