#pragma once
// A thin layer over libuemf's writers: starts a metafile with its header, owns the records
// appended to it and the object table, and finishes the file. The records themselves are made
// by the caller with libuemf's *_set functions. Logical units are pixels at 96 dpi unless the
// records map them otherwise.

#include <QImage>
#include <QSize>
#include <string>
#include <vector>

#include <uemf.h>
#include <uwmf.h>

namespace metafile_writer {

// An enhanced metafile of `size_px` pixels, on a 96-dpi reference device.
class Emf {
 public:
  Emf(const std::string& path, QSize size_px);
  ~Emf();
  Emf(const Emf&) = delete;
  Emf& operator=(const Emf&) = delete;

  void Add(char* record);  // takes the record; a null record marks the file as failed
  EMFHANDLES* Handles() { return handles_; }
  bool Finish();  // appends the end-of-file record and writes the file

 private:
  EMFTRACK* track_ = nullptr;
  EMFHANDLES* handles_ = nullptr;
  bool ok_ = false;
};

// A Windows metafile whose picture box is `size` logical units, `units_per_inch` to the inch:
// with a placeable header, or plain (the records must then set a window extent).
class Wmf {
 public:
  enum class SizeField { kCountsPlaceable, kMetafileOnly };
  Wmf(const std::string& path, QSize size, int units_per_inch, bool placeable);
  ~Wmf();
  Wmf(const Wmf&) = delete;
  Wmf& operator=(const Wmf&) = delete;

  void Add(char* record);
  WMFHANDLES* Handles() { return handles_; }
  // libuemf counts the placeable header in the header's size of the file; files made on
  // Windows count only the metafile proper (kMetafileOnly).
  bool Finish(SizeField size_field = SizeField::kCountsPlaceable);

 private:
  std::string path_;
  bool placeable_;
  WMFTRACK* track_ = nullptr;
  WMFHANDLES* handles_ = nullptr;
  bool ok_ = false;
};

// A 24-bit bottom-up DIB of `image`: its BITMAPINFO (malloc'd, the caller frees it) and pixels.
struct Dib {
  U_BITMAPINFO* info = nullptr;
  std::vector<char> pixels;
  ~Dib() { free(info); }
};
void MakeDib(const QImage& image, Dib* dib);

// A COLORREF of a colour.
inline U_COLORREF Ref(QColor c) { return colorref3_set(c.red(), c.green(), c.blue()); }

}  // namespace metafile_writer
