#include "qt/form_painter.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "forms/controls.h"
#include "pictures/picture_reader.h"
#include "qt/picture_variants.h"

namespace qt {

QRect ToQRect(const forms::Rect& r) {
  const auto in_range = [](int64_t v) {
    constexpr int64_t kLimit = int64_t{1} << 24;
    return static_cast<int>(std::clamp<int64_t>(v, -kLimit, kLimit));
  };
  const int left = in_range(r.left), top = in_range(r.top);
  return QRect(left, top, in_range(int64_t{r.left} + r.width) - left,
               in_range(int64_t{r.top} + r.height) - top);
}

namespace {

bool IsPhoto(const forms::Picture& picture) {
  const size_t dot = picture.source.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = picture.source.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == "jpg" || ext == "jpeg";
}

// Draws a picture with its top-left corner at `at`, at its own size in client pixels, whatever
// the size of the variant that stands for it.
void DrawAt(QPainter& painter, const QPoint& at, const forms::Picture& picture,
            const QImage& pixels) {
  if (pixels.size() == QSize(picture.Width(), picture.Height())) {
    painter.drawImage(at, pixels);
  } else {
    painter.drawImage(QRect(at, QSize(picture.Width(), picture.Height())), pixels);
  }
}

// Draws the pixels of the control's picture as the control shows it: stretched over its box,
// centred in it, or at its own size from its top-left corner.
void DrawPicture(const forms::Image& image, const QRect& box, QPainter& painter,
                 PictureVariants* variants, int scale, const QImage& pixels) {
  const forms::Picture& picture = image.GetPicture();
  // Scaled up, a photo or a stretched picture is drawn smooth; strokes are repeated pixels.
  const bool smooth = scale > 1 && (image.Stretch() || IsPhoto(picture));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  if (image.Stretch()) {
    // A stretched metafile is drawn anew at the stretched size, as sharp as at its own.
    const QImage* drawn = variants ? variants->Stretched(picture, box.size() * scale) : nullptr;
    painter.drawImage(box, drawn ? *drawn : pixels);
  } else if (image.Center()) {
    const QPoint at(box.left() + (box.width() - picture.Width()) / 2,
                    box.top() + (box.height() - picture.Height()) / 2);
    DrawAt(painter, at, picture, pixels);
  } else {
    DrawAt(painter, box.topLeft(), picture, pixels);
  }
}

// A picture held as its file's bytes is decoded and drawn as its control shows it, at the
// painter's scale, into a picture of the box's size in device pixels, and its decoded pixels are
// let go at once; with `variants` that drawing is kept and later paints copy it pixel for pixel.
// Where the drawing would be larger than the picture (a screen larger than the backdrop), the
// decoded pixels are kept instead and drawn as any picture's are.
void PaintHeld(const forms::Image& image, const QRect& box, QPainter& painter,
               PictureVariants* variants, int scale) {
  const forms::Picture& picture = image.GetPicture();
  const QSize size = box.size() * scale;
  if (size.isEmpty()) return;
  const QImage* drawing = variants ? variants->Drawing(picture, size) : nullptr;
  QImage made;
  if (drawing == nullptr) {
    if (const QImage* pixels = variants ? variants->Decoded(picture) : nullptr) {
      DrawPicture(image, box, painter, variants, scale, *pixels);
      return;
    }
    QImage pixels = pictures::DecodeHeld(picture);
    if (pixels.isNull()) return;
    if (qint64{size.width()} * size.height() * 4 >= pixels.sizeInBytes()) {
      DrawPicture(image, box, painter, variants, scale,
                  variants ? variants->KeepDecoded(picture, std::move(pixels)) : pixels);
      return;
    }
    // An opaque picture stretched over the box covers it; anything else leaves parts of the box
    // see-through.
    const bool covers = image.Stretch() && !pixels.hasAlphaChannel();
    made = QImage(size, covers ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (made.isNull()) return;
    if (!covers) made.fill(Qt::transparent);
    QPainter on(&made);
    on.scale(scale, scale);
    on.translate(-box.topLeft());
    on.setClipRect(box);
    DrawPicture(image, box, on, variants, scale, pixels);
    on.end();
    drawing = variants ? &variants->KeepDrawing(picture, std::move(made)) : &made;
  }
  const QPoint at = painter.worldTransform().map(box.topLeft());
  painter.resetTransform();
  painter.drawImage(at, *drawing);
}

void PaintImage(const forms::Image& image, QPainter& painter, PictureVariants* variants,
                int scale) {
  const forms::Picture& picture = image.GetPicture();
  if (picture.Empty()) return;
  const QRect box = ToQRect(image.Bounds());
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  // A sharper variant beside the file of a held picture is drawn as any picture's variant is.
  if (picture.HeldBytes() && !(variants && scale > 1 && variants->Sharper(picture, scale))) {
    PaintHeld(image, box, painter, variants, scale);
  } else {
    const QImage& pixels = variants && scale > 1
                               ? variants->For(picture, scale, image.Transparent())
                               : picture.ForDrawing(image.Transparent());
    DrawPicture(image, box, painter, variants, scale, pixels);
  }
  painter.restore();
}

int HorizontalFlag(forms::Alignment a) {
  switch (a) {
    case forms::Alignment::kRight:
      return Qt::AlignRight;
    case forms::Alignment::kCenter:
      return Qt::AlignHCenter;
    case forms::Alignment::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

int VerticalFlag(forms::Layout l) {
  switch (l) {
    case forms::Layout::kCenter:
      return Qt::AlignVCenter;
    case forms::Layout::kBottom:
      return Qt::AlignBottom;
    case forms::Layout::kTop:
      break;
  }
  return Qt::AlignTop;
}

void PaintLabel(const forms::Label& label, QPainter& painter) {
  const QRect box = ToQRect(label.Bounds());
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  if (!label.Transparent()) painter.fillRect(box, ToQColor(label.GetColor()));
  if (!label.Caption().empty()) {
    painter.setFont(ToQFont(label.GetFont()));
    painter.setPen(ToQColor(label.GetFont().color));
    const int flags = HorizontalFlag(label.alignment) | VerticalFlag(label.layout) |
                      Qt::TextSingleLine | Qt::TextDontClip;
    painter.drawText(box, flags, QString::fromStdString(label.Caption()));
  }
  painter.restore();
}

void PaintShape(const forms::Shape& shape, QPainter& painter) {
  const QRect box = ToQRect(shape.Bounds());
  if (box.isEmpty()) return;
  const int pen = std::max(1, shape.pen_width_px);
  const QColor color = ToQColor(shape.pen_color);
  // The outline lies inside the rectangle, as four filled bands; no pen geometry to round.
  painter.fillRect(QRect(box.left(), box.top(), box.width(), pen), color);
  painter.fillRect(QRect(box.left(), box.bottom() - pen + 1, box.width(), pen), color);
  painter.fillRect(QRect(box.left(), box.top(), pen, box.height()), color);
  painter.fillRect(QRect(box.right() - pen + 1, box.top(), pen, box.height()), color);
}

}  // namespace

QFont ToQFont(const forms::Font& font) {
  QFont f(QString::fromStdString(font.name));
  f.setPixelSize(std::max(1, font.height_px));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  // Smooth grey edges, never coloured fringes, whatever the screen's settings: the text looks
  // the same in the window, in screenshots and in golden frames. Hinting only along the
  // vertical keeps the strokes crisp on the baseline while letters keep their own widths, so
  // the spacing of a word stays even.
  f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  f.setHintingPreference(QFont::PreferVerticalHinting);
  return f;
}

void PaintForm(const forms::Form& form, QPainter& painter, const QRect& clip,
               PictureVariants* variants, int scale, FormPart part) {
  painter.save();
  painter.setClipRect(clip);
  if (part == FormPart::kAll || part == FormPart::kUnderZoomed) {
    painter.fillRect(clip, ToQColor(form.GetColor()));
  }
  bool past_zoomed = false;
  for (const forms::Control* control : form.Controls()) {
    const bool zoomed = form.Zoomed(*control);
    past_zoomed |= zoomed;
    const bool taken = part == FormPart::kAll || (part == FormPart::kZoomed && zoomed) ||
                       (part == FormPart::kUnderZoomed && !past_zoomed) ||
                       (part == FormPart::kOverZoomed && past_zoomed && !zoomed);
    if (!taken) continue;
    if (!control->Visible() || !ToQRect(control->Bounds()).intersects(clip)) continue;
    switch (control->Kind()) {
      case forms::ControlKind::kImage:
        PaintImage(static_cast<const forms::Image&>(*control), painter, variants, scale);
        break;
      case forms::ControlKind::kLabel:
        PaintLabel(static_cast<const forms::Label&>(*control), painter);
        break;
      case forms::ControlKind::kShape:
        PaintShape(static_cast<const forms::Shape&>(*control), painter);
        break;
      default:
        break;
    }
  }
  painter.restore();
}

QImage RenderForm(const forms::Form& form) {
  QImage image(std::max(1, form.ClientWidth()), std::max(1, form.ClientHeight()),
               QImage::Format_RGB32);
  QPainter painter(&image);
  PictureVariants variants;
  PaintForm(form, painter, image.rect(), &variants, 1);
  painter.end();
  return image;
}

}  // namespace qt
