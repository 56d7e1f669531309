#pragma once
// A picture as a control holds it: the image as read, and for bitmaps the same image with the
// colour of its bottom-left pixel made see-through, which a control drawn with see-through parts
// paints instead. PNG and icon pictures carry their own alpha. Copies share the pixels.
// The see-through copy of a bitmap is made the first time it is painted with see-through parts
// (on the thread that paints), and shared by every copy of the picture from then on: a bitmap
// only ever drawn opaque, such as a manual page, is kept once.

#include <QImage>
#include <memory>
#include <string>

namespace forms {

struct Picture {
  QImage image;
  // The file it was read from, where a zoomed window looks for sharper variants; empty for a
  // picture made in memory.
  std::string source;

  bool Empty() const { return image.isNull(); }
  int Width() const { return image.width(); }
  int Height() const { return image.height(); }

  // The bitmap with its see-through colour taken out; a null image unless it is a bitmap.
  const QImage& Keyed() const;

  // What a control paints: the keyed bitmap where it is drawn with see-through parts.
  const QImage& ForDrawing(bool transparent) const {
    return transparent && keyed_ ? Keyed() : image;
  }

  // A bitmap picture: its bottom-left pixel's colour is see-through when drawn transparent.
  static Picture FromBitmap(const QImage& image);
  // A bitmap whose see-through colour is given (white for a one-bit bitmap).
  static Picture FromBitmap(const QImage& image, QRgb key);
  // A picture with its own alpha channel (PNG, icon, JPEG).
  static Picture FromImage(const QImage& image);

 private:
  struct KeyedCopy {
    QRgb key;
    QImage image;  // null until first asked for
  };
  std::shared_ptr<KeyedCopy> keyed_;  // null unless the picture is a bitmap
};

// The missing-picture placeholder: a red 8 x 8 square inside a one-pixel black border.
Picture MissingPicture();

}  // namespace forms
