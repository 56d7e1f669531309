#pragma once
// A picture as a control holds it: the image as read, and for bitmaps the same image with the
// colour of its bottom-left pixel made see-through, which a control drawn with see-through parts
// paints instead. PNG and icon pictures carry their own alpha. Copies share the pixels.
// The see-through copy of a bitmap is made the first time it is painted with see-through parts
// (on the thread that paints), and shared by every copy of the picture from then on: a bitmap
// only ever drawn opaque, such as a manual page, is kept once.
// A picture much larger than what it is drawn at (a full-screen backdrop) can instead be held as
// the bytes of its file, decoded once when read and found whole: its pixels are decoded again
// where it is drawn, from those very bytes, so drawing it cannot meet an error the read did not.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>
#include <string>

namespace forms {

struct Picture {
  QImage image;  // null for a picture held as its file's bytes
  // The file it was read from, where a zoomed window looks for sharper variants; empty for a
  // picture made in memory.
  std::string source;

  bool Empty() const { return image.isNull() && !held_; }
  int Width() const { return held_ ? held_->size.width() : image.width(); }
  int Height() const { return held_ ? held_->size.height() : image.height(); }
  // Stands for the picture as read, whatever form it is kept in: copies share it, every read
  // has its own.
  qint64 Key() const { return held_ ? held_->key : image.cacheKey(); }
  // Whether the two show the same: the same read of the same pixels, the same see-through copy
  // and the same file for the zoomed variants. Copies of one picture are the same.
  bool SameAs(const Picture& other) const {
    return Key() == other.Key() && held_ == other.held_ && keyed_ == other.keyed_ &&
           source == other.source;
  }
  // The file's bytes of a picture held that way; null for one kept as pixels.
  const QByteArray* HeldBytes() const { return held_ ? &held_->bytes : nullptr; }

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
  // A picture held as the bytes of its file, which decode to a picture of `size`.
  static Picture Held(const QByteArray& bytes, QSize size);

 private:
  struct KeyedCopy {
    QRgb key;
    QImage image;  // null until first asked for
  };
  std::shared_ptr<KeyedCopy> keyed_;  // null unless the picture is a bitmap
  struct HeldFile {
    QByteArray bytes;
    QSize size;
    qint64 key;
  };
  std::shared_ptr<const HeldFile> held_;  // null unless held as its file's bytes
};

// The same pixels in the smallest form that holds them exactly: 8-bit indexed when the picture
// has at most 256 colours (see-through ones included), else 24-bit RGB when it is opaque; any
// other picture, or one in another format, comes back as it is. Painted, each form gives the
// same pixels as the picture it came from. It makes no toolkit object and starts no thread, so
// it may run before the application object exists.
QImage SmallestExactForm(const QImage& image);

// The missing-picture placeholder: a red 8 x 8 square inside a one-pixel black border.
Picture MissingPicture();

}  // namespace forms
