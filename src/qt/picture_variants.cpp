/*
 * Keeps image forms derived from pictures so that painting need not read or draw them again. There
 * are three separate caches, for sharper variants, stretched metafiles and held pictures, each
 * indexed by source path. An entry also stores the picture's key, and a differing key makes it
 * stale, which is how a picture read anew under the same path replaces its old images. Returned
 * pointers and references lead into these entries, so they should be used before a later call
 * replaces the entry.
 */
#include "qt/picture_variants.h"

#include "pictures/metafile/metafile_reader.h"
#include "pictures/sharper_variant.h"

namespace qt {

const forms::Picture& PictureVariants::Variant(const forms::Picture& picture, int factor) {
  Variants& variants = cache_[picture.source];
  // A changed key drops the variants of every factor at once, along with the record of which were
  // looked for.
  if (variants.picture_key != picture.Key()) {
    variants = Variants{};
    variants.picture_key = picture.Key();
  }
  forms::Picture& slot = variants.by_factor[static_cast<size_t>(factor)];
  if (!variants.looked[static_cast<size_t>(factor)]) {
    // Marked before the read, so an absent variant leaves an empty slot and is not sought again on
    // each paint.
    variants.looked[static_cast<size_t>(factor)] = true;
    if (std::optional<forms::Picture> read = pictures::ReadSharperVariant(picture, factor)) {
      slot = std::move(*read);
    }
  }
  return slot;
}

const QImage* PictureVariants::Stretched(const forms::Picture& picture, QSize size) {
  if (picture.source.empty() || !pictures::IsMetafilePath(picture.source)) return nullptr;
  StretchedMetafile& drawn = stretched_[picture.source];
  // A failed drawing is stored as a null image and not retried until the key or size changes. Two
  // sizes of one file asked for in turn redraw each time.
  if (drawn.picture_key != picture.Key() || drawn.size != size) {
    const pictures::PictureResult read = pictures::ReadMetafileAt(picture.source, size);
    drawn = {picture.Key(), size, read.Ok() ? read.picture.image : QImage()};
  }
  return drawn.image.isNull() ? nullptr : &drawn.image;
}

const PictureVariants::HeldPicture* PictureVariants::Held(const forms::Picture& picture) const {
  const auto found = held_.find(picture.source);
  return found == held_.end() || found->second.picture_key != picture.Key() ? nullptr
                                                                            : &found->second;
}

const QImage* PictureVariants::Drawing(const forms::Picture& picture, QSize size) const {
  const HeldPicture* held = Held(picture);
  return held && !held->drawing.isNull() && held->drawing.size() == size ? &held->drawing : nullptr;
}

const QImage* PictureVariants::Decoded(const forms::Picture& picture) const {
  const HeldPicture* held = Held(picture);
  return held && !held->decoded.isNull() ? &held->decoded : nullptr;
}

const QImage& PictureVariants::KeepDrawing(const forms::Picture& picture, QImage drawing) {
  HeldPicture& kept = held_[picture.source];
  // The whole entry is replaced, so keeping a drawing discards any decoded pixels, and KeepDecoded
  // does the reverse.
  kept = {picture.Key(), std::move(drawing), QImage()};
  return kept.drawing;
}

const QImage& PictureVariants::KeepDecoded(const forms::Picture& picture, QImage pixels) {
  HeldPicture& kept = held_[picture.source];
  kept = {picture.Key(), QImage(), std::move(pixels)};
  return kept.decoded;
}

const forms::Picture* PictureVariants::Sharper(const forms::Picture& picture, int scale) {
  if (scale > 1 && !picture.source.empty()) {
    // Largest first: scale 6 skips 4, tries 3, then 2 if that is absent. Scale 5 has no divisor
    // here and yields null.
    for (int factor : {4, 3, 2}) {
      if (scale % factor != 0) continue;
      const forms::Picture& variant = Variant(picture, factor);
      if (!variant.Empty()) return &variant;
    }
  }
  return nullptr;
}

const QImage& PictureVariants::For(const forms::Picture& picture, int scale, bool transparent) {
  const forms::Picture* sharper = Sharper(picture, scale);
  return (sharper ? *sharper : picture).ForDrawing(transparent);
}

}  // namespace qt
