#include "pictures/jpeg_decoder.h"

#include <QImageReader>
#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace pictures {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char first_warning[JMSG_LENGTH_MAX];
  char fatal[JMSG_LENGTH_MAX];
  bool header_read;  // a fatal error after the header is damage in a JPEG, not another kind of file
};

[[noreturn]] void OnFatal(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  cinfo->err->format_message(cinfo, err->fatal);
  std::longjmp(err->jump, 1);
}

// Level -1 is a warning: the data is damaged but the decoder would go on. Higher levels are
// trace messages, which say nothing about the data.
void OnMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level >= 0) return;
  if (err->first_warning[0] == '\0') cinfo->err->format_message(cinfo, err->first_warning);
  ++cinfo->err->num_warnings;
}

bool OverLimit(int64_t width, int64_t height, int bytes_per_pixel) {
  const int64_t limit_mb = QImageReader::allocationLimit();
  return limit_mb > 0 && width * height * bytes_per_pixel > limit_mb * 1024 * 1024;
}

// The decoding proper, with nothing but plain data in its frame, since a fatal error leaves it
// by a long jump. False when the decoder gave up or the picture is too large. Without `out` the
// rows are decoded into `row_buffer` one after another and dropped.
bool Run(jpeg_decompress_struct& cinfo, ErrorManager& err, const QByteArray& bytes, QImage* out,
         std::vector<unsigned char>* row_buffer) {
  if (setjmp(err.jump)) return false;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  err.header_read = true;
  QImage::Format format = QImage::Format_RGB32;
  if (cinfo.num_components == 1) {
    cinfo.out_color_space = JCS_GRAYSCALE;
    format = QImage::Format_Grayscale8;
  } else if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    cinfo.out_color_space = JCS_CMYK;
  } else {
    cinfo.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
  }
  // The picture's own size is what a decode of it allocates.
  if (OverLimit(cinfo.image_width, cinfo.image_height, format == QImage::Format_RGB32 ? 4 : 1)) {
    return false;
  }
  // A check decodes every coefficient, where all damage shows, but makes the rows at an eighth
  // of the size: the same messages at a fraction of the work.
  if (out == nullptr) cinfo.scale_denom = 8;
  jpeg_start_decompress(&cinfo);
  if (out == nullptr) {
    row_buffer->resize(static_cast<size_t>(cinfo.output_width) *
                       static_cast<size_t>(cinfo.output_components));
    while (cinfo.output_scanline < cinfo.output_height) {
      unsigned char* row = row_buffer->data();
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
  }
  *out =
      QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), format);
  if (out->isNull()) return false;
  while (cinfo.output_scanline < cinfo.output_height) {
    auto* row = out->scanLine(static_cast<int>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
    if (cinfo.out_color_space == JCS_CMYK) {
      // Four bytes in, one RGB32 pixel out, in place.
      auto* pixel = reinterpret_cast<QRgb*>(row);
      for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
        const unsigned char* in = row + 4 * x;
        const int k = in[3];
        pixel[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
      }
    }
  }
  // Reading on to the end marker finds damage after the last row too.
  jpeg_finish_decompress(&cinfo);
  return true;
}

JpegResult Decode(const QByteArray& bytes, bool keep_pixels) {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnFatal;
  err.base.emit_message = OnMessage;
  jpeg_create_decompress(&cinfo);
  QImage image;
  std::vector<unsigned char> row_buffer;
  const bool decoded =
      !bytes.isEmpty() && Run(cinfo, err, bytes, keep_pixels ? &image : nullptr, &row_buffer);
  const QSize size(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
  jpeg_destroy_decompress(&cinfo);
  if (err.first_warning[0] != '\0') return {{}, err.first_warning, {}};
  if (err.header_read && err.fatal[0] != '\0') return {{}, err.fatal, {}};
  if (!decoded) return {};
  return {image, {}, size};
}

}  // namespace

JpegResult DecodeJpeg(const QByteArray& bytes) { return Decode(bytes, true); }

JpegResult CheckJpeg(const QByteArray& bytes) { return Decode(bytes, false); }

}  // namespace pictures
