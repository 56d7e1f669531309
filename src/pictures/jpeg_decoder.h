#pragma once
// Decodes JPEG data with libjpeg-turbo itself. Qt's reader turns the decoder's warnings (data
// cut short, corrupt segments) into log lines and returns a picture with the missing part made
// up; here the first warning refuses the picture and is kept as its damage. The picture comes out
// as Qt's reader makes it: 8-bit grey for one channel, RGB32 otherwise (CMYK as Adobe writes
// it, inverted). A picture over the image readers' allocation limit is refused before any pixel
// is allocated.

#include <QByteArray>
#include <QImage>
#include <string>

namespace pictures {

struct JpegResult {
  QImage image;        // null when refused
  std::string damage;  // the decoder's own text when the data is cut short or corrupt
  QSize size;          // of the picture, when it decoded
};

JpegResult DecodeJpeg(const QByteArray& bytes);

// Decodes the data as DecodeJpeg does, with the same checks and the same outcome, but keeps no
// pixels: the rows go through one row's buffer. The result's image is null; its size is set
// when the data decoded.
JpegResult CheckJpeg(const QByteArray& bytes);

}  // namespace pictures
