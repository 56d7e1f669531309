// The picture reader over any bytes, for the format PICTURE_NAME's extension names: a picture
// comes back whole and keyed as its kind is, or with a message, never half of each; an indexed
// picture it keeps, as read and as painted with see-through parts, names only colours of its
// own table. Where the reading without toolkit objects (the one start-up uses) stands in for the
// reader, it gives the very same picture or message.

#include <QImageReader>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "pictures/picture_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Headers may ask for any size; 1 MB keeps each run short while leaving the check of the
  // limit itself in play.
  QImageReader::setAllocationLimit(1);
  return 0;
}

namespace {

// Every pixel of an indexed picture names a colour of its table, so painting it reads inside it.
void CheckColourTable(const QImage& image) {
  if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono &&
      image.format() != QImage::Format_MonoLSB) {
    return;
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelIndex(x, y) >= image.colorCount()) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const pictures::PictureResult read = pictures::DecodePicture(bytes, PICTURE_NAME);
  if (read.Ok() == read.picture.Empty()) std::abort();
  if (read.Ok() && read.picture.Width() * int64_t{read.picture.Height()} > 1024 * 1024) {
    std::abort();
  }
  CheckColourTable(read.picture.image);
  CheckColourTable(read.picture.Keyed());
  if (const std::optional<pictures::PictureResult> early =
          pictures::DecodePictureWithoutToolkit(bytes, PICTURE_NAME)) {
    const QImage& a = early->picture.image;
    const QImage& b = read.picture.image;
    if (early->error != read.error || a.format() != b.format() || a != b ||
        a.dotsPerMeterX() != b.dotsPerMeterX() || a.dotsPerMeterY() != b.dotsPerMeterY()) {
      std::abort();
    }
  }
  return 0;
}
