// The full-screen logo as an enhanced metafile, so that the program's metafile reader is used
// on every full-screen start: a gold-rimmed disc with the unit in miniature on it, 64 x 64
// pixels, see-through around the disc; the program draws it anew at any zoom. The disc keeps a
// see-through margin inside the frame, so that in whichever corner the skin puts the logo it
// stands clear of the screen's edges, as the game menu's icon does inside its button. Flat colours
// only, as a metafile picture of this kind has them; the light falls from the top left.

#include <QFile>

#include "metafile_writer.h"
#include "pictures.h"
#include "pictures/metafile/emf_player.h"

namespace skin_art {

namespace {

using metafile_writer::Emf;
using metafile_writer::Ref;

class Logo {
 public:
  explicit Logo(Emf& e) : e_(e) {}

  void Pen(QColor c, int width) {
    const uint32_t style = U_PS_SOLID | U_PS_GEOMETRIC;
    Select(createpen_set(&ih_, e_.Handles(), logpen_set(style, point32_set(width, 0), Ref(c))));
  }
  void NoPen() { e_.Add(U_EMRSELECTOBJECT_set(U_NULL_PEN)); }
  void Brush(QColor c) {
    Select(createbrushindirect_set(&ih_, e_.Handles(), logbrush_set(U_BS_SOLID, Ref(c), 0)));
  }
  void Ellipse(int l, int t, int r, int b) { e_.Add(U_EMRELLIPSE_set(Box(l, t, r, b))); }
  void Rect(int l, int t, int r, int b) { e_.Add(U_EMRRECTANGLE_set(Box(l, t, r, b))); }
  void RoundRect(int l, int t, int r, int b, int corner) {
    e_.Add(U_EMRROUNDRECT_set(Box(l, t, r, b), sizel_set(corner, corner)));
  }

 private:
  // Each new object replaces the one before it, which is then deleted.
  void Select(char* create) {
    const uint32_t old = ih_;
    e_.Add(create);
    e_.Add(selectobject_set(ih_, e_.Handles()));
    if (old != 0) {
      uint32_t gone = old;
      e_.Add(deleteobject_set(&gone, e_.Handles()));
    }
  }
  static U_RECTL Box(int l, int t, int r, int b) { return U_RECTL{l, t, r, b}; }

  Emf& e_;
  uint32_t ih_ = 0;
};

}  // namespace

bool WriteLogoMetafile(const QString& path) {
  Emf e(path.toStdString(), QSize(kLogoPx, kLogoPx));
  // The emblem is drawn on a 64-unit grid and shrunk into the frame less its margin.
  constexpr float kMarginPx = 6;
  constexpr float kShrink = (kLogoPx - 2 * kMarginPx) / kLogoPx;
  e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(kShrink, 0, 0, kShrink, kMarginPx, kMarginPx)));
  Logo logo(e);
  // The disc, darker towards its rim, in a gold ring.
  logo.Pen(QColor(196, 158, 74), 3);
  logo.Brush(QColor(20, 28, 54));
  logo.Ellipse(1, 1, 63, 63);
  logo.NoPen();
  logo.Brush(QColor(34, 46, 86));
  logo.Ellipse(6, 5, 56, 55);
  logo.Brush(QColor(48, 64, 114));
  logo.Ellipse(12, 9, 46, 43);
  // The unit in miniature: case, glass with a tiny figure, the two pads.
  logo.Brush(QColor(226, 220, 206));
  logo.RoundRect(11, 19, 53, 45, 8);
  logo.Brush(QColor(28, 40, 74));
  logo.Rect(22, 23, 42, 39);
  logo.Brush(QColor(198, 208, 184));
  logo.Rect(24, 25, 40, 37);
  logo.Brush(QColor(30, 34, 46));
  logo.Ellipse(29, 27, 33, 31);
  logo.Rect(29, 30, 31, 35);
  logo.Brush(QColor(214, 96, 40));
  logo.Ellipse(13, 33, 20, 40);
  logo.Ellipse(44, 33, 51, 40);
  return e.Finish();
}

QImage ReadPictureFile(const QString& path, int scale) {
  if (!path.endsWith(QStringLiteral(".emf"), Qt::CaseInsensitive)) return QImage(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  QImage image;
  const std::string error = pictures::metafile::ReadEmf(
      bytes.constData(), static_cast<size_t>(bytes.size()), {scale, {}}, &image);
  return error.empty() ? image : QImage();
}

}  // namespace skin_art
