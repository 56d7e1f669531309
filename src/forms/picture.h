#pragma once
// A picture as a control holds it: the image as read, and for bitmaps the same image with the
// colour of its bottom-left pixel made see-through, which a control drawn with see-through parts
// paints instead. PNG and icon pictures carry their own alpha. Copies share the pixels.

#include <QImage>
#include <string>

namespace forms {

struct Picture {
  QImage image;
  QImage keyed;  // null unless the picture is a bitmap
  // The file it was read from, where a zoomed window looks for sharper variants; empty for a
  // picture made in memory.
  std::string source;

  bool Empty() const { return image.isNull(); }
  int Width() const { return image.width(); }
  int Height() const { return image.height(); }

  // What a control paints: the keyed bitmap where it is drawn with see-through parts.
  const QImage& ForDrawing(bool transparent) const {
    return transparent && !keyed.isNull() ? keyed : image;
  }

  // A bitmap picture: its bottom-left pixel's colour is see-through when drawn transparent.
  static Picture FromBitmap(const QImage& image);
  // A bitmap whose see-through colour is given (white for a one-bit bitmap).
  static Picture FromBitmap(const QImage& image, QRgb key);
  // A picture with its own alpha channel (PNG, icon, JPEG).
  static Picture FromImage(const QImage& image);
};

// The missing-picture placeholder: a red 8 x 8 square inside a one-pixel black border.
Picture MissingPicture();

}  // namespace forms
