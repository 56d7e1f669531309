#pragma once
// The sharper variants of a picture for a zoomed window (pictures/sharper_variant.h), drawn at
// two, three and four times its size; where a variant is absent, the picture as read is scaled
// instead. Each file is read once, when a scale first asks for it, and again only when the
// picture itself was read anew (a reloaded skin may have new files).

#include <QImage>
#include <array>
#include <string>
#include <unordered_map>

#include "forms/picture.h"

namespace qt {

class PictureVariants {
 public:
  // What to draw at a whole-number scale: the variant with the largest factor that divides the
  // scale, so that drawing it takes whole pixel repetitions; the picture as read when none does.
  // The result's size tells its factor (a multiple of the picture's own size).
  const QImage& For(const forms::Picture& picture, int scale, bool transparent);
  // That variant itself; null when the picture as read is drawn at that scale.
  const forms::Picture* Sharper(const forms::Picture& picture, int scale);
  // A metafile stretched over `size` device pixels, drawn anew at that size; null for any
  // other picture, or when the metafile cannot be drawn so.
  const QImage* Stretched(const forms::Picture& picture, QSize size);
  // What is kept of a picture held as its file's bytes: either its drawing as its control shows
  // it over `size` device pixels (Drawing, KeepDrawing; only the latest size), or, where such a
  // drawing would be larger than the picture, its decoded pixels (Decoded, KeepDecoded). Null
  // when nothing of it is kept in that form.
  const QImage* Drawing(const forms::Picture& picture, QSize size) const;
  const QImage* Decoded(const forms::Picture& picture) const;
  const QImage& KeepDrawing(const forms::Picture& picture, QImage drawing);
  const QImage& KeepDecoded(const forms::Picture& picture, QImage pixels);

 private:
  struct Variants {
    qint64 picture_key = 0;                   // the picture as read they were looked up for
    std::array<forms::Picture, 5> by_factor;  // 2 to 4; null where absent
    std::array<bool, 5> looked{};
  };
  const forms::Picture& Variant(const forms::Picture& picture, int factor);

  std::unordered_map<std::string, Variants> cache_;
  struct StretchedMetafile {
    qint64 picture_key = 0;
    QSize size;
    QImage image;  // null when it could not be drawn
  };
  std::unordered_map<std::string, StretchedMetafile> stretched_;  // the latest size of each
  struct HeldPicture {
    qint64 picture_key = 0;
    QImage drawing;  // or
    QImage decoded;
  };
  const HeldPicture* Held(const forms::Picture& picture) const;
  std::unordered_map<std::string, HeldPicture> held_;
};

}  // namespace qt
