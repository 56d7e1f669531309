// The metafile reader over any bytes: a picture comes back whole, no larger than the allocation
// limit allows, or with a message, never half of each. PICTURE_NAME's extension only picks the
// seeds; the bytes decide whether they are read as a WMF or an EMF.

#include <QGuiApplication>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>

#include "pictures/picture_reader.h"

// Fontconfig keeps what it matched for each new face name for the life of the process, out of
// the leak checker's sight; that is its cache, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Text is drawn with the installed fonts, which need a GUI application.
  static QGuiApplication app(*argc, *argv);
  // Frames and bitmaps may ask for any size; 1 MB keeps each run short while leaving the check
  // of the limit itself in play.
  QImageReader::setAllocationLimit(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The font cache trims itself on a timer; without an event loop it would only grow.
  static int runs = 0;
  if (++runs % 256 == 0) QCoreApplication::processEvents();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const pictures::PictureResult read = pictures::DecodePicture(bytes, PICTURE_NAME);
  if (read.Ok() == read.picture.Empty()) std::abort();
  if (read.Ok() && read.picture.Width() * int64_t{read.picture.Height()} > 256 * 1024) {
    std::abort();
  }
  return 0;
}
