/*
 * Collects libuemf records in memory and writes them out as an EMF or WMF file. The constructors
 * start the track and put the header in, Add appends the caller's records in order, and Finish
 * closes the sequence and writes the file. A failure to start or to append sticks: later records
 * are only freed, and Finish returns false. MakeDib stands apart and turns an image into the pixel
 * layout that bitmap records take.
 */
#include "metafile_writer.h"

#include <QFile>
#include <cstring>

namespace metafile_writer {

Emf::Emf(const std::string& path, QSize size_px) {
  // If the track cannot be started the table is not created, so its pointer stays null and the
  // destructor skips it.
  ok_ = emf_start(path.c_str(), 1 << 16, 1 << 16, &track_) == 0 &&
        emf_htable_create(128, 128, &handles_) == 0;
  if (!ok_) return;
  // A reference device of 96 dpi: 3780 pixels on 1000 mm.
  const U_SIZEL device = sizel_set(3780, 3780);
  const U_SIZEL millimetres = sizel_set(1000, 1000);
  // Bounds are inclusive pixels, so a width of 100 runs from 0 to 99. The frame is in hundredths
  // of a millimetre, 2540 to the inch, rounded: 100 pixels give 2646.
  const U_RECTL bounds{0, 0, size_px.width() - 1, size_px.height() - 1};
  const U_RECTL frame{0, 0, static_cast<int32_t>(size_px.width() * 2540.0 / 96 + 0.5),
                      static_cast<int32_t>(size_px.height() * 2540.0 / 96 + 0.5)};
  Add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0));
}

Emf::~Emf() {
  if (track_ != nullptr) emf_free(&track_);
  if (handles_ != nullptr) emf_htable_free(&handles_);
}

void Emf::Add(char* record) {
  if (record == nullptr || !ok_) {
    ok_ = false;
    free(record);
    return;
  }
  // U_REC_FREE makes the library free the record after copying it, so the caller must not use or
  // free it after Add.
  ok_ = emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track_, U_REC_FREE) == 0;
}

bool Emf::Finish() {
  if (!ok_) return false;
  Add(U_EMREOF_set(0, nullptr, track_));
  return ok_ && emf_finish(track_, handles_) == 0;
}

Wmf::Wmf(const std::string& path, QSize size, int units_per_inch, bool placeable)
    : path_(path), placeable_(placeable) {
  ok_ = wmf_start(path.c_str(), 1 << 16, 1 << 16, &track_) == 0 &&
        wmf_htable_create(128, 128, &handles_) == 0;
  if (!ok_) return;
  // The cast keeps the fraction: 720 units at 1440 per inch are 0.5 inch, where integer division
  // would give 0.
  U_PAIRF inches{static_cast<float>(size.width()) / units_per_inch,
                 static_cast<float>(size.height()) / units_per_inch};
  char* header = U_WMRHEADER_set(placeable ? &inches : nullptr, units_per_inch);
  ok_ = header != nullptr &&
        wmf_header_append(reinterpret_cast<U_METARECORD*>(header), track_, U_REC_FREE) == 0;
}

Wmf::~Wmf() {
  if (track_ != nullptr) wmf_free(&track_);
  if (handles_ != nullptr) wmf_htable_free(&handles_);
}

void Wmf::Add(char* record) {
  if (record == nullptr || !ok_) {
    ok_ = false;
    free(record);
    return;
  }
  ok_ = wmf_append(reinterpret_cast<U_METARECORD*>(record), track_, U_REC_FREE) == 0;
}

bool Wmf::Finish(SizeField size_field) {
  if (!ok_) return false;
  Add(U_WMREOF_set());
  if (!ok_ || wmf_finish(track_) != 0) return false;
  if (!placeable_ || size_field == SizeField::kCountsPlaceable) return true;
  // The size of the file in 16-bit words lies 6 bytes into the header, after the placeable one.
  QFile file(QString::fromStdString(path_));
  // ReadWrite keeps the contents that wmf_finish has just written, whereas WriteOnly alone would
  // truncate them.
  if (!file.open(QIODevice::ReadWrite)) return false;
  const uint32_t words = static_cast<uint32_t>((file.size() - U_SIZE_WMRPLACEABLE) / 2);
  return file.seek(U_SIZE_WMRPLACEABLE + 6) &&
         file.write(reinterpret_cast<const char*>(&words), 4) == 4;
}

void MakeDib(const QImage& image, Dib* dib) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and become 16. The zero
  // fill below sets the padding.
  const int stride = (rgb.width() * 3 + 3) & ~3;
  dib->pixels.assign(static_cast<size_t>(stride) * rgb.height(), 0);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* line = rgb.constScanLine(rgb.height() - 1 - y);  // rows run bottom-up
    char* out = dib->pixels.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < rgb.width(); ++x) {
      out[3 * x] = static_cast<char>(line[3 * x + 2]);  // stored blue, green, red
      out[3 * x + 1] = static_cast<char>(line[3 * x + 1]);
      out[3 * x + 2] = static_cast<char>(line[3 * x]);
    }
  }
  // A positive height declares the rows bottom-up, matching the loop above. The 3780 here is
  // pixels per metre, again 96 dpi.
  const U_BITMAPINFOHEADER header =
      bitmapinfoheader_set(rgb.width(), rgb.height(), 1, 24, U_BI_RGB,
                           static_cast<uint32_t>(dib->pixels.size()), 3780, 3780, 0, 0);
  dib->info = bitmapinfo_set(header, nullptr);
}

}  // namespace metafile_writer
