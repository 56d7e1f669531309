#include "pictures/png_decoder.h"

#include <png.h>

#include <QImageReader>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pictures/picture_check.h"
#include "pictures/png_chunks.h"

namespace pictures {

namespace {

// Whether the file holds only the chunks whose reading here matches the toolkit's: a header of
// 8-bit RGB or RGBA, not interlaced, then resolution, data and end chunks. The toolkit turns a
// colour space, gamma, transparency or text chunk into more than pixels; those files are its.
bool IsPlain(const QByteArray& bytes) {
  const std::string_view d(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (!d.starts_with(kPngSignature)) return false;
  bool first = true;
  for (std::optional<PngChunk> chunk = PngChunkAt(d, kPngSignature.size()); chunk;
       chunk = PngChunkAt(d, chunk->next)) {
    if (first) {
      if (chunk->type != "IHDR" || chunk->data.size() != 13) return false;
      const auto bit_depth = static_cast<unsigned char>(chunk->data[8]);
      const auto colour_type = static_cast<unsigned char>(chunk->data[9]);
      const auto interlace = static_cast<unsigned char>(chunk->data[12]);
      if (bit_depth != 8 || (colour_type != 2 && colour_type != 6) || interlace != 0) {
        return false;
      }
      first = false;
    } else if (chunk->type == "IEND") {
      return true;
    } else if (chunk->type != "IDAT" && chunk->type != "pHYs") {
      return false;
    }
  }
  return false;
}

struct Reading {
  std::string_view data;
  size_t at = 0;
  bool warned = false;
  std::jmp_buf jump;
};

[[noreturn]] void OnError(png_structp png, png_const_charp) {
  std::longjmp(static_cast<Reading*>(png_get_error_ptr(png))->jump, 1);
}

void OnWarning(png_structp png, png_const_charp) {
  static_cast<Reading*>(png_get_error_ptr(png))->warned = true;
}

void ReadData(png_structp png, png_bytep out, png_size_t length) {
  auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
  if (length > reading->data.size() - reading->at) png_error(png, "cut short");
  std::copy_n(reading->data.data() + reading->at, length, out);
  reading->at += length;
}

// The decoding proper, with nothing but plain data in its frame, since an error leaves it by a
// long jump. A plain picture comes out as the toolkit lays it out; a deep one (16 bits a
// channel) as 16-bit RGBA, the colour its transparency chunk names see-through.
bool Run(png_structp png, png_infop info, Reading& reading, bool deep, QImage* out) {
  if (setjmp(reading.jump)) return false;
  png_set_read_fn(png, &reading, ReadData);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const uint64_t pixel_bytes = deep ? 8 : 4;
  const int limit_mb = QImageReader::allocationLimit();
  if (limit_mb > 0 && uint64_t{width} * height * pixel_bytes > uint64_t(limit_mb) * 1024 * 1024) {
    return false;
  }
  int passes = 1;
  QImage::Format format = QImage::Format_RGBA64;
  if (deep) {
    png_set_gray_to_rgb(png);
    png_set_tRNS_to_alpha(png);
    png_set_add_alpha(png, 0xffff, PNG_FILLER_AFTER);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) png_set_swap(png);
    passes = png_set_interlace_handling(png);
  } else {
    const bool alpha = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA;
    // The toolkit's layout: one 32-bit word a pixel, blue first in memory on a little-endian
    // machine, the filler byte 0xff where there is no alpha.
    if (!alpha) {
      png_set_filler(png, 0xff,
                     Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    } else if (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
      png_set_swap_alpha(png);
    }
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) png_set_bgr(png);
    format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  }
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{width} * pixel_bytes) return false;
  *out = QImage(static_cast<int>(width), static_cast<int>(height), format);
  if (out->isNull()) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, out->scanLine(static_cast<int>(y)), nullptr);
    }
  }
  png_read_end(png, info);
  const png_uint_32 x_ppm = png_get_x_pixels_per_meter(png, info);
  const png_uint_32 y_ppm = png_get_y_pixels_per_meter(png, info);
  if (!deep && x_ppm > 0 && y_ppm > 0) {
    out->setDotsPerMeterX(static_cast<int>(x_ppm));
    out->setDotsPerMeterY(static_cast<int>(y_ppm));
  }
  return true;
}

// Whether the file is a 16-bit PNG with a transparency chunk.
bool IsDeepWithTransparency(const QByteArray& bytes) {
  const std::string_view d(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (!d.starts_with(kPngSignature)) return false;
  std::optional<PngChunk> chunk = PngChunkAt(d, kPngSignature.size());
  if (!chunk || chunk->type != "IHDR" || chunk->data.size() != 13 ||
      static_cast<unsigned char>(chunk->data[8]) != 16) {
    return false;
  }
  for (; chunk && chunk->type != "IEND"; chunk = PngChunkAt(d, chunk->next)) {
    if (chunk->type == "tRNS") return true;
  }
  return false;
}

std::optional<QImage> Decode(const QByteArray& bytes, bool deep) {
  Reading reading;
  reading.data = std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, OnError, OnWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  QImage image;
  const bool decoded = info != nullptr && Run(png, info, reading, deep, &image);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  // A warning from libpng leaves a plain picture to the toolkit, whose reading of it may differ.
  if (!decoded || (!deep && reading.warned)) return std::nullopt;
  return image;
}

}  // namespace

std::optional<QImage> DecodeDeepPngWithTransparency(const QByteArray& bytes) {
  if (!IsDeepWithTransparency(bytes)) return std::nullopt;
  return Decode(bytes, true);
}

std::optional<QImage> DecodePlainPng(const QByteArray& bytes) {
  if (!IsPlain(bytes) || !CheckPictureData("png", bytes).empty()) return std::nullopt;
  return Decode(bytes, false);
}

}  // namespace pictures
