// A form shown at a zoom: zoom 1 is the designed picture, every one-pixel stroke comes out one
// width at every step, the segments stay where the body has them, the colour key leaves no
// fringe, and the sharper picture variants beside a file, or beside one of the program's own
// pictures, are found and drawn.

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "metafile_writer.h"
#include "pictures/picture_reader.h"
#include "pictures/sharper_variant.h"
#include "qt/form_painter.h"
#include "qt/picture_variants.h"
#include "qt/scaled_canvas.h"
#include "shell/design_pictures.h"
#include "support/test_env.h"

namespace {

constexpr QRgb kKey = qRgb(255, 0, 255);
const double kZooms[] = {1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 800.0 / 372};

// One picture on a form of its size.
struct PictureForm : forms::Form {
  explicit PictureForm(const QImage& image) : forms::Form("PictureForm") {
    SetClientWidth(image.width());
    SetClientHeight(image.height());
    picture.SetBounds({0, 0, image.width(), image.height()});
    picture.SetPicture(forms::Picture::FromImage(image));
  }
  forms::Image picture{*this, "picture"};
};

// White with one-pixel black columns at every phase of the steps: x = 3, 6, 9, ...
QImage Strokes() {
  QImage image(64, 6, QImage::Format_RGB32);
  image.fill(qRgb(255, 255, 255));
  for (int x = 3; x < 60; x += 3) {
    for (int y = 0; y < 6; ++y) image.setPixel(x, y, qRgb(0, 0, 0));
  }
  return image;
}

// The ink of device columns [from, to) on one row, in pixels of full black.
double Ink(const QImage& image, int y, int from, int to) {
  double ink = 0;
  for (int x = std::max(0, from); x < std::min(to, image.width()); ++x) {
    ink += (255 - qRed(image.pixel(x, y))) / 255.0;
  }
  return ink;
}

TEST(ScaledCanvas, ZoomOneIsTheDesignedPicturePixelForPixel) {
  PictureForm form(Strokes());
  forms::Label label{form, "label"};
  label.SetBounds({2, 1, 40, 5});
  label.SetCaption("GAME");
  EXPECT_EQ(qt::RenderFormScaled(form, 1.0), qt::RenderForm(form));
}

TEST(ScaledCanvas, EveryStrokeComesOutTheSameWidthAtEveryZoom) {
  PictureForm form(Strokes());
  for (double zoom : kZooms) {
    const QImage shown = qt::RenderFormScaled(form, zoom);
    const bool whole = std::abs(zoom - std::round(zoom)) < 1e-9;
    for (int x = 3; x < 60; x += 3) {
      // The stroke's own device columns, with a margin for the blend at its edges.
      const int from = static_cast<int>(std::floor(x * zoom)) - 1;
      const int to = static_cast<int>(std::ceil((x + 1) * zoom)) + 1;
      EXPECT_NEAR(Ink(shown, 2, from, to), zoom, 0.02) << "zoom=" << zoom << " stroke at " << x;
      if (whole) {
        // A whole step repeats pixels: exactly `zoom` columns of pure black.
        int black = 0;
        for (int dx = from; dx < to; ++dx) black += shown.pixel(dx, 2) == qRgb(0, 0, 0);
        EXPECT_EQ(black, static_cast<int>(zoom)) << "zoom=" << zoom << " stroke at " << x;
      }
    }
  }
}

TEST(ScaledCanvas, ASegmentLandsWhereTheBodyWouldHaveDrawnIt) {
  // The same mark drawn into the body, or as a segment of its own over a blank body.
  QImage marked = Strokes();
  marked.fill(qRgb(255, 255, 255));
  QImage blank = marked;
  for (int y = 1; y < 4; ++y) marked.setPixel(7, y, qRgb(20, 30, 40));
  QImage mark(1, 3, QImage::Format_RGB32);
  mark.fill(qRgb(20, 30, 40));
  PictureForm in_body(marked);
  PictureForm with_segment(blank);
  forms::Image segment{with_segment, "segment"};
  segment.SetBounds({7, 1, 1, 3});
  segment.SetPicture(forms::Picture::FromImage(mark));
  for (double zoom : kZooms) {
    EXPECT_EQ(qt::RenderFormScaled(in_body, zoom), qt::RenderFormScaled(with_segment, zoom))
        << "zoom=" << zoom;
  }
}

TEST(ScaledCanvas, TheColourKeyStaysExactAndLeavesNoFringe) {
  // A grey body on the key colour, its edges at odd design pixels.
  QImage body(31, 17, QImage::Format_RGB32);
  body.fill(kKey);
  for (int y = 3; y < 14; ++y) {
    for (int x = 5; x < 26; ++x) body.setPixel(x, y, qRgb(120, 120, 120));
  }
  PictureForm form(body);
  form.SetColor({255, 0, 255});
  form.SetTransparentColorValue({255, 0, 255});
  form.SetTransparentColor(true);
  for (double zoom : kZooms) {
    const QImage shown = qt::RenderFormScaled(form, zoom);
    int see_through = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb p = shown.pixel(x, y);
        if (p == kKey) {
          ++see_through;
          continue;
        }
        ASSERT_EQ(p, qRgb(120, 120, 120)) << "zoom=" << zoom << " at " << x << "," << y;
      }
    }
    // As much of the window is see-through as the body leaves, within the rounding of its edges.
    const double expected = (31 * 17 - 21 * 11) * zoom * zoom;
    EXPECT_NEAR(see_through, expected, 2 * (31 + 17) * zoom) << "zoom=" << zoom;
  }
}

QImage Filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// A screen in its own pixels: a backdrop under the unit, the unit (a 4 x 4 picture) at the
// zoom, and a 3 x 3 logo over it, at its own size whatever the zoom.
struct InnerZoomForm : forms::Form {
  InnerZoomForm() : forms::Form("InnerZoomForm") {
    SetClientWidth(40);
    SetClientHeight(24);
    backdrop.screen_pixels = true;
    backdrop.SetBounds({0, 0, 40, 24});
    backdrop.SetPicture(forms::Picture::FromImage(Filled(40, 24, qRgb(200, 0, 0))));
    unit.SetBounds({2, 2, 4, 4});
    unit.SetPicture(forms::Picture::FromImage(Filled(4, 4, qRgb(0, 0, 0))));
    logo.screen_pixels = true;
    logo.SetBounds({6, 6, 3, 3});
    logo.SetPicture(forms::Picture::FromImage(Filled(3, 3, qRgb(0, 0, 255))));
  }
  forms::Image backdrop{*this, "backdrop"};
  forms::Image unit{*this, "unit"};
  forms::Image logo{*this, "logo"};
};

TEST(ScaledCanvas, AnInnerZoomScalesOnlyTheZoomedControlsAndKeepsTheirLayers) {
  for (const double zoom : {1.0, 1.5, 2.0, 2.5}) {
    InnerZoomForm form;
    form.SetInnerZoom(zoom);
    // The unit from 2 to 6 design pixels lies on whole screen pixels at each of these zooms.
    const int from = static_cast<int>(std::lround(2 * zoom));
    const int to = static_cast<int>(std::lround(6 * zoom));
    QImage expected = Filled(40, 24, qRgb(200, 0, 0));
    QPainter painter(&expected);
    painter.fillRect(QRect(from, from, to - from, to - from), qRgb(0, 0, 0));
    painter.fillRect(QRect(6, 6, 3, 3), qRgb(0, 0, 255));
    painter.end();
    EXPECT_EQ(qt::RenderFormScaled(form, 1.0), expected) << "at " << zoom;
  }
}

// Reduced from a fractional scale, the controls over the zoomed ones are laid on top of them
// and do not cover them with what lies under them.
TEST(ScaledCanvas, AnInnerZoomAtAFractionalScaleKeepsTheZoomedControlsUnderTheOnesOverThem) {
  for (const double scale : {1.25, 1.5, 2.5}) {
    InnerZoomForm form;
    form.SetInnerZoom(2.0);
    const QImage shown = qt::RenderFormScaled(form, scale);
    const auto at = [&](double x, double y) {
      return shown.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    EXPECT_EQ(at(5, 5), qRgb(0, 0, 0)) << "the unit, at " << scale;
    EXPECT_EQ(at(7.5, 7.5), qRgb(0, 0, 255)) << "the logo over it, at " << scale;
    EXPECT_EQ(at(11, 11), qRgb(0, 0, 0)) << "the unit past the logo, at " << scale;
    EXPECT_EQ(at(30, 20), qRgb(200, 0, 0)) << "the backdrop, at " << scale;
  }
}

// Blocks of colours, some of the key colour, with edges at every phase: what a zoom paints of
// it in many small parts, each painted from bands of its own, is what it paints of it whole.
QImage Blocks(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  uint32_t seed = 7;
  for (int by = 0; by < h; by += 5) {
    for (int bx = 0; bx < w; bx += 7) {
      seed = seed * 1103515245u + 12345u;
      const QRgb colour = (seed >> 16) % 5 == 0 ? kKey : qRgb(seed >> 8, seed >> 16, seed >> 24);
      for (int y = by; y < std::min(h, by + 5); ++y) {
        for (int x = bx; x < std::min(w, bx + 7); ++x) image.setPixel(x, y, colour);
      }
    }
  }
  return image;
}

TEST(ScaledCanvas, PaintingInPartsGivesWhatPaintingWholeGives) {
  PictureForm keyed(Blocks(700, 500));
  keyed.SetColor({255, 0, 255});
  keyed.SetTransparentColorValue({255, 0, 255});
  keyed.SetTransparentColor(true);
  // A screen with a large unit zoomed on it, painted at the screen's own scale or above.
  InnerZoomForm screen;
  screen.SetClientWidth(700);
  screen.SetClientHeight(500);
  screen.backdrop.SetBounds({0, 0, 700, 500});
  screen.backdrop.SetPicture(forms::Picture::FromImage(Blocks(700, 500)));
  screen.unit.SetBounds({10, 10, 200, 150});
  screen.unit.SetPicture(forms::Picture::FromImage(Blocks(200, 150)));
  screen.logo.SetBounds({100, 100, 60, 40});
  screen.SetInnerZoom(2.5);
  const struct {
    const forms::Form* form;
    std::optional<QRgb> key;
    double zoom;
  } cases[] = {{&keyed, kKey, 1.25},
               {&keyed, kKey, 2.5},
               {&keyed, kKey, 800.0 / 372},
               {&screen, std::nullopt, 1.0},
               {&screen, std::nullopt, 1.5}};
  for (const auto& c : cases) {
    const QSize client(c.form->ClientWidth(), c.form->ClientHeight());
    const QImage whole = qt::RenderFormScaled(*c.form, c.zoom);
    // In pieces of the form, and onto pictures of parts of the window as a paint event asks.
    qt::ScaledCanvas parts;
    parts.Configure(client, c.zoom, 1.0, c.key);
    QImage pieced(parts.DeviceSize(), QImage::Format_RGB32);
    std::vector<forms::Rect> pieces;
    for (int y = 0; y < client.height(); y += 37) {
      for (int x = 0; x < client.width(); x += 53) pieces.push_back({x, y, 53, 37});
    }
    parts.Paint(*c.form, pieces, pieced, QPoint(0, 0));
    const std::string what = c.form->Name() + " at " + std::to_string(c.zoom) + " (inner " +
                             std::to_string(c.form->InnerZoom()) + ")";
    EXPECT_EQ(pieced, whole) << what;
    QImage tiled(parts.DeviceSize(), QImage::Format_RGB32);
    for (int y = 0; y < tiled.height(); y += 41) {
      for (int x = 0; x < tiled.width(); x += 67) {
        const QRect device = QRect(x, y, 67, 41) & tiled.rect();
        QImage part(device.size(), QImage::Format_RGB32);
        const QRect client_part = parts.ClientRectOf(device);
        parts.Paint(*c.form,
                    {forms::Rect{client_part.left(), client_part.top(), client_part.width(),
                                 client_part.height()}},
                    part, device.topLeft());
        QPainter(&tiled).drawImage(device.topLeft(), part);
      }
    }
    EXPECT_EQ(tiled, whole) << what << ", tiled";
  }
}

TEST(PictureVariants, TheFileBesideTheNamedOneIsFoundByItsFactor) {
  const struct {
    const char* path;
    int n;
    const char* variant;
  } rows[] = {{"Graphics/Skin/im_background.png", 2, "Graphics/Skin/im_background@2x.png"},
              {"dir.v1/logo.PNG", 3, "dir.v1/logo@3x.PNG"},
              {"dir.v1/noext", 2, "dir.v1/noext@2x"},
              {"Graphics\\Skin\\a.bmp", 2, "Graphics\\Skin\\a@2x.bmp"}};
  for (const auto& r : rows) EXPECT_EQ(pictures::VariantPath(r.path, r.n), r.variant) << r.path;
}

TEST(PictureVariants, AZoomDrawsTheSharpestVariantItIsAMultipleOf) {
  QTemporaryDir dir;
  const auto save = [&](const char* name, int size, QRgb colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(dir.filePath(name)));
  };
  save("p.png", 4, qRgb(255, 0, 0));
  save("p@2x.png", 8, qRgb(0, 0, 255));
  save("p@3x.png", 12, qRgb(0, 255, 0));
  save("p@4x.png", 16, qRgb(255, 255, 0));
  save("q.png", 4, qRgb(255, 0, 0));
  save("q@2x.png", 7, qRgb(0, 0, 255));  // not twice the size: not a variant
  for (const char* name : {"p.png", "q.png"}) {
    QImage named(dir.filePath(name));
    PictureForm form(named);
    forms::Picture picture = forms::Picture::FromImage(named);
    picture.source = dir.filePath(name).toStdString();
    form.picture.SetPicture(picture);
    const bool p = std::string(name) == "p.png";
    const struct {
      double zoom;
      QRgb colour;
    } rows[] = {{1.0, qRgb(255, 0, 0)},
                {2.0, p ? qRgb(0, 0, 255) : qRgb(255, 0, 0)},
                {3.0, p ? qRgb(0, 255, 0) : qRgb(255, 0, 0)},
                {4.0, p ? qRgb(255, 255, 0) : qRgb(255, 0, 0)},
                {8.0, p ? qRgb(255, 255, 0) : qRgb(255, 0, 0)},
                {6.0, p ? qRgb(0, 255, 0) : qRgb(255, 0, 0)},
                {1.5, p ? qRgb(0, 0, 255) : qRgb(255, 0, 0)},
                {2.5, p ? qRgb(0, 255, 0) : qRgb(255, 0, 0)}};
    for (const auto& r : rows) {
      const QImage shown = qt::RenderFormScaled(form, r.zoom);
      EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), r.colour)
          << name << " zoom=" << r.zoom;
    }
  }
}

// Each of the windows' own pictures has its variants at two and three times the size, and a
// window at that scale shows the variant itself, pixel for pixel, over what lies below.
TEST(PictureVariants, TheWindowsOwnPicturesAreShownFromTheirVariants) {
  const QStringList files = QDir(QStringLiteral(":/design")).entryList(QDir::Files);
  morvik::test::TestEnv env;
  int pictures = 0;
  for (const QString& file : files) {
    if (file.contains(QLatin1Char('@'))) continue;
    ++pictures;
    const QImage plain(QStringLiteral(":/design/") + file);
    PictureForm form(plain);
    form.picture.SetPicture(morvik::DesignPicture(env.host, file.toStdString()));
    for (int scale : {1, 2, 3}) {
      const QString variant_file =
          scale == 1 ? file
                     : QString::fromStdString(pictures::VariantPath(file.toStdString(), scale));
      QImage variant(QStringLiteral(":/design/") + variant_file);
      variant.setDevicePixelRatio(1);  // the reader takes it from the "@2x" of the name
      ASSERT_EQ(variant.size(), plain.size() * scale) << variant_file.toStdString();
      PictureForm bare(plain);
      bare.picture.SetPicture({});
      QImage expected = qt::RenderFormScaled(bare, scale);
      QPainter(&expected).drawImage(0, 0, variant);
      const QImage shown = qt::RenderFormScaled(form, scale);
      ASSERT_EQ(shown.size(), expected.size()) << variant_file.toStdString();
      int differing = 0;
      for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
          differing += shown.pixel(x, y) != expected.pixel(x, y);
      }
      EXPECT_EQ(differing, 0) << variant_file.toStdString();
    }
  }
  EXPECT_GT(pictures, 0);
}

// A metafile with no variant file is drawn anew at the zoom: its one-pixel outline stays one
// pixel wide where an enlarged picture would have it two.
TEST(PictureVariants, AMetafileWithoutVariantFilesIsDrawnAnewAtTheZoom) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("box.emf").toStdString();
  {
    metafile_writer::Emf e(path, {20, 20});
    uint32_t brush = 0;
    e.Add(createbrushindirect_set(&brush, e.Handles(),
                                  logbrush_set(U_BS_SOLID, metafile_writer::Ref(Qt::red), 0)));
    e.Add(selectobject_set(brush, e.Handles()));
    e.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 20, 20}));
    ASSERT_TRUE(e.Finish());
  }
  forms::Picture picture = pictures::ReadPicture(path).picture;
  ASSERT_EQ(picture.Width(), 20);
  picture.source = path;
  PictureForm form(picture.image);
  form.picture.SetPicture(picture);
  for (const double zoom : {2.0, 3.0}) {
    const QImage shown = qt::RenderFormScaled(form, zoom);
    EXPECT_EQ(shown.pixel(0, 10), qRgb(0, 0, 0)) << "zoom=" << zoom;
    EXPECT_EQ(shown.pixel(1, 10), qRgb(255, 0, 0)) << "zoom=" << zoom;
    EXPECT_EQ(shown.pixel(shown.width() - 1, 10), qRgb(0, 0, 0)) << "zoom=" << zoom;
    EXPECT_EQ(shown.pixel(shown.width() - 2, 10), qRgb(255, 0, 0)) << "zoom=" << zoom;
  }
}

// A picture kept in its smallest exact form (indexed with few colours, 24-bit when opaque) holds
// the same pixels and paints the same at every zoom, stretched or not, keyed or not.
TEST(PictureForms, TheSmallestExactFormPaintsAsThePictureItCameFrom) {
  const auto colours = [](QImage::Format format, int count, QRgb (*colour)(int)) {
    QImage image(23, 17, format);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        image.setPixel(x, y, colour((y * image.width() + x) % count));
      }
    }
    return image;
  };
  const auto opaque = [](int i) { return qRgb(i % 7 * 40, i / 7 % 7 * 40, i / 49 * 40); };
  const auto see_through = [](int i) { return qRgba(i * 9 % 256, 200, i, i % 3 ? 255 : i % 256); };
  QImage no_alpha_bytes = colours(QImage::Format_RGB32, 3, opaque);
  for (int y = 0; y < no_alpha_bytes.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(no_alpha_bytes.scanLine(y));
    for (int x = 0; x < no_alpha_bytes.width(); ++x) line[x] &= 0xFFFFFFu;
  }
  const struct {
    const char* name;
    QImage image;
    QImage::Format kept_as;
  } cases[] = {
      {"three colours", colours(QImage::Format_RGB32, 3, opaque), QImage::Format_Indexed8},
      {"256 colours", colours(QImage::Format_RGB32, 256, opaque), QImage::Format_Indexed8},
      {"257 colours", colours(QImage::Format_RGB32, 257, opaque), QImage::Format_RGB888},
      {"RGB32 with zero alpha bytes", no_alpha_bytes, QImage::Format_Indexed8},
      {"few with alpha", colours(QImage::Format_ARGB32, 40, see_through), QImage::Format_Indexed8},
      {"many opaque with alpha", colours(QImage::Format_ARGB32, 300, opaque),
       QImage::Format_RGB888},
      {"many see-through", colours(QImage::Format_ARGB32, 300, see_through), QImage::Format_ARGB32},
      {"premultiplied", colours(QImage::Format_ARGB32_Premultiplied, 3, opaque),
       QImage::Format_ARGB32_Premultiplied},
  };
  for (const auto& c : cases) {
    const QImage kept = forms::SmallestExactForm(c.image);
    EXPECT_EQ(kept.format(), c.kept_as) << c.name;
    const QImage::Format common =
        c.image.format() == QImage::Format_RGB32 ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    ASSERT_EQ(kept.convertToFormat(common), c.image.convertToFormat(common)) << c.name;
    for (const bool bitmap : {false, true}) {
      for (const bool stretch : {false, true}) {
        PictureForm original(c.image), compact(c.image);
        original.SetColor({0, 90, 0});
        compact.SetColor({0, 90, 0});
        original.picture.SetPicture(bitmap ? forms::Picture::FromBitmap(c.image)
                                           : forms::Picture::FromImage(c.image));
        compact.picture.SetPicture(bitmap ? forms::Picture::FromBitmap(kept)
                                          : forms::Picture::FromImage(kept));
        for (PictureForm* form : {&original, &compact}) {
          form->picture.SetTransparent(bitmap);
          form->picture.SetStretch(stretch);
          if (stretch) form->picture.SetBounds({2, 1, 40, 11});
        }
        for (const double zoom : {1.0, 1.5, 2.0, 3.0}) {
          EXPECT_EQ(qt::RenderFormScaled(compact, zoom), qt::RenderFormScaled(original, zoom))
              << c.name << (bitmap ? " keyed" : "") << (stretch ? " stretched" : "")
              << " zoom=" << zoom;
        }
      }
    }
  }
}

// A photo held as its file's bytes (a full-screen backdrop) is shown exactly as its decoded
// pixels would be, stretched or centred, at every zoom, whether it is kept as its drawing (shown
// smaller than it is) or as its pixels (shown larger); a repaint of part of its drawing copies
// the same pixels, and a picture read anew is drawn anew.
TEST(PictureVariants, APictureHeldAsItsBytesIsShownAsItsPixelsWouldBe) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("desk.jpg").toStdString();
  const auto save = [&](int shade) {
    QImage image(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        image.setPixel(x, y, qRgb(x * 2 + shade, y * 3, (x * y) % 256));
      }
    }
    ASSERT_TRUE(image.save(QString::fromStdString(path), "jpeg"));
  };
  const auto read = [&](pictures::Keep keep) {
    forms::Picture picture = pictures::ReadPicture(path, keep).picture;
    picture.source = path;
    return picture;
  };
  save(0);
  const forms::Picture held = read(pictures::Keep::kFileBytes);
  ASSERT_NE(held.HeldBytes(), nullptr);
  const forms::Picture pixels = read(pictures::Keep::kPixels);
  for (const forms::Rect box : {forms::Rect{0, 0, 70, 50}, forms::Rect{5, 3, 120, 80}}) {
    for (const bool stretch : {true, false}) {
      PictureForm shown_held(QImage(130, 90, QImage::Format_RGB32));
      PictureForm shown_pixels(QImage(130, 90, QImage::Format_RGB32));
      for (PictureForm* form : {&shown_held, &shown_pixels}) {
        form->SetColor({10, 20, 30});
        form->picture.SetBounds(box);
        form->picture.SetStretch(stretch);
        form->picture.SetCenter(true);
      }
      shown_held.picture.SetPicture(held);
      shown_pixels.picture.SetPicture(pixels);
      const std::string where = "box " + std::to_string(box.width) + (stretch ? " stretched" : "");
      EXPECT_EQ(qt::RenderForm(shown_held), qt::RenderForm(shown_pixels)) << where;
      for (const double zoom : {1.0, 1.5, 2.0, 3.0}) {
        EXPECT_EQ(qt::RenderFormScaled(shown_held, zoom), qt::RenderFormScaled(shown_pixels, zoom))
            << where << " zoom=" << zoom;
      }
    }
  }

  // Drawn smaller than it is, it is kept as that drawing and copied from it.
  PictureForm form(QImage(70, 50, QImage::Format_RGB32));
  form.picture.SetStretch(true);
  form.picture.SetPicture(held);
  qt::ScaledCanvas canvas;
  canvas.Configure(QSize(70, 50), 1.0, 1.0, std::nullopt);
  QImage shown(70, 50, QImage::Format_RGB32);
  canvas.Paint(form, {forms::Rect{0, 0, 70, 50}}, shown, QPoint(0, 0));
  const QImage whole = shown.copy();
  canvas.Paint(form, {forms::Rect{13, 7, 21, 17}, forms::Rect{40, 30, 30, 20}}, shown,
               QPoint(0, 0));
  EXPECT_EQ(shown, whole) << "a part repainted";
  save(100);
  form.picture.SetPicture(read(pictures::Keep::kFileBytes));
  canvas.Paint(form, {forms::Rect{0, 0, 70, 50}}, shown, QPoint(0, 0));
  EXPECT_NE(shown, whole) << "read anew";
}

// A backdrop held as its file's bytes still gives way to the sharper variant beside its file at
// the zooms that variant serves, as the same picture kept as its pixels does.
TEST(PictureVariants, APictureHeldAsItsBytesShowsItsSharperVariant) {
  QTemporaryDir dir;
  const auto save = [&](const char* name, int width, QRgb colour) {
    QImage image(width, width / 2, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(dir.filePath(name), "jpeg"));
  };
  save("desk.jpg", 32, qRgb(255, 0, 0));
  save("desk@2x.jpg", 64, qRgb(0, 0, 255));
  const std::string path = dir.filePath("desk.jpg").toStdString();
  for (const bool stretch : {true, false}) {
    PictureForm held_form(QImage(32, 16, QImage::Format_RGB32));
    PictureForm pixels_form(QImage(32, 16, QImage::Format_RGB32));
    for (const auto& [form, keep] : {std::pair{&held_form, pictures::Keep::kFileBytes},
                                     std::pair{&pixels_form, pictures::Keep::kPixels}}) {
      forms::Picture picture = pictures::ReadPicture(path, keep).picture;
      picture.source = path;
      form->picture.SetPicture(picture);
      form->picture.SetStretch(stretch);
    }
    ASSERT_NE(held_form.picture.GetPicture().HeldBytes(), nullptr);
    for (const double zoom : {1.0, 2.0, 3.0, 4.0}) {
      const QImage shown = qt::RenderFormScaled(held_form, zoom);
      EXPECT_EQ(shown, qt::RenderFormScaled(pixels_form, zoom))
          << (stretch ? "stretched" : "") << " zoom=" << zoom;
      // The variant serves the zooms it divides; the others show the picture as read.
      const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
      EXPECT_GT(zoom == 2.0 || zoom == 4.0 ? qBlue(centre) : qRed(centre), 200)
          << (stretch ? "stretched" : "") << " zoom=" << zoom;
    }
  }
}

TEST(PictureVariants, AReloadedPictureLooksForItsVariantsAgain) {
  QTemporaryDir dir;
  const auto save = [&](const char* name, int size, QRgb colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(dir.filePath(name)));
  };
  const auto read = [&] {
    forms::Picture picture = forms::Picture::FromImage(QImage(dir.filePath("p.png")));
    picture.source = dir.filePath("p.png").toStdString();
    return picture;
  };
  save("p.png", 4, qRgb(255, 0, 0));
  save("p@2x.png", 8, qRgb(0, 0, 255));
  PictureForm form(QImage(dir.filePath("p.png")));
  form.picture.SetPicture(read());
  qt::ScaledCanvas canvas;
  canvas.Configure(QSize(4, 4), 2.0, 1.0, std::nullopt);
  QImage shown(8, 8, QImage::Format_RGB32);
  canvas.Paint(form, {forms::Rect{0, 0, 4, 4}}, shown, QPoint(0, 0));
  EXPECT_EQ(shown.pixel(4, 4), qRgb(0, 0, 255));
  save("p@2x.png", 8, qRgb(0, 255, 0));
  canvas.Paint(form, {forms::Rect{0, 0, 4, 4}}, shown, QPoint(0, 0));
  EXPECT_EQ(shown.pixel(4, 4), qRgb(0, 0, 255)) << "the same picture: read once";
  form.picture.SetPicture(read());
  canvas.Paint(form, {forms::Rect{0, 0, 4, 4}}, shown, QPoint(0, 0));
  EXPECT_EQ(shown.pixel(4, 4), qRgb(0, 255, 0)) << "read anew with the picture";
}

}  // namespace

// The reduction as plain scalar arithmetic, one device pixel at a time: each device pixel is the
// area average of the painted pixels under it (those of the key colour left out), weighted by
// the single-precision products of how much of each painted row and column it covers, summed in
// row order, then rounded half away from zero.
QImage ReferenceReduction(const QImage& picture, double zoom, std::optional<QRgb> key_colour) {
  constexpr double kEpsilon = 1e-9;
  int ps = 1;
  if (zoom > 1.0 + kEpsilon) {
    ps = static_cast<int>(std::ceil(zoom - kEpsilon));
    if (ps > 3) {
      while (ps % 2 != 0 && ps % 3 != 0) ++ps;
    }
  }
  const double per_device = ps / zoom;
  struct Tap {
    int first;
    std::vector<float> weights;
  };
  const auto taps = [&](int client_len) {
    const int device_len = std::max(1, static_cast<int>(std::ceil(client_len * zoom - kEpsilon)));
    const int painted_len = client_len * ps;
    std::vector<Tap> out;
    for (int d = 0; d < device_len; ++d) {
      const double from = d * per_device;
      const double to = std::min<double>((d + 1) * per_device, painted_len);
      Tap tap{std::min(painted_len - 1, static_cast<int>(std::floor(from + kEpsilon))), {}};
      for (int s = tap.first; s < painted_len && s < to - kEpsilon; ++s) {
        tap.weights.push_back(static_cast<float>(
            std::max(0.0, std::min<double>(s + 1, to) - std::max<double>(s, from))));
      }
      if (tap.weights.empty()) tap.weights.push_back(1.0f);
      out.push_back(tap);
    }
    return out;
  };
  const std::vector<Tap> xs = taps(picture.width());
  const std::vector<Tap> ys = taps(picture.height());
  const QRgb key = key_colour ? (*key_colour & 0xFFFFFFu) : 0;
  // A picture at a whole scale is its pixels repeated.
  const auto painted = [&](int x, int y) { return picture.pixel(x / ps, y / ps) & 0xFFFFFFu; };
  QImage out(static_cast<int>(xs.size()), static_cast<int>(ys.size()), QImage::Format_RGB32);
  for (int dy = 0; dy < out.height(); ++dy) {
    for (int dx = 0; dx < out.width(); ++dx) {
      const Tap& tx = xs[static_cast<size_t>(dx)];
      const Tap& ty = ys[static_cast<size_t>(dy)];
      float r = 0, g = 0, b = 0, solid = 0, total = 0;
      bool uniform = true;
      const QRgb first = painted(tx.first, ty.first);
      for (size_t j = 0; j < ty.weights.size(); ++j) {
        for (size_t i = 0; i < tx.weights.size(); ++i) {
          const QRgb p = painted(tx.first + static_cast<int>(i), ty.first + static_cast<int>(j));
          uniform &= p == first;
          const float w = ty.weights[j] * tx.weights[i];
          total += w;
          if (key_colour && p == key) continue;
          r += w * static_cast<float>(qRed(p));
          g += w * static_cast<float>(qGreen(p));
          b += w * static_cast<float>(qBlue(p));
          solid += w;
        }
      }
      QRgb colour;
      if (uniform) {
        colour = first;
      } else if (key_colour && solid < 0.5f * total) {
        colour = key;
      } else {
        const auto channel = [solid](float sum) {
          return std::clamp(static_cast<int>(std::lroundf(sum / solid)), 0, 255);
        };
        colour = qRgb(channel(r), channel(g), channel(b)) & 0xFFFFFFu;
        if (key_colour && colour == key) colour ^= 1u;
      }
      out.setPixel(dx, dy, 0xFF000000u | colour);
    }
  }
  return out;
}

// Runs of a few colours with the key among them, edges at every phase, and scattered pixels of
// any colour, so that device pixels cover one colour, two, or many.
QImage Speckled(int w, int h, uint32_t seed) {
  const QRgb palette[] = {kKey, qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(96, 112, 80)};
  QImage image(w, h, QImage::Format_RGB32);
  QRgb run = palette[0];
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      const uint32_t roll = (seed >> 16) % 16;
      if (roll == 0) {
        image.setPixel(x, y, qRgb(seed >> 3, seed >> 11, seed >> 19));
        continue;
      }
      if (roll < 4) run = palette[(seed >> 20) % 4];
      image.setPixel(x, y, run);
    }
  }
  return image;
}

TEST(ScaledCanvas, AReductionIsThePlainAreaAverageOfEveryPixel) {
  // The steps of the zoom menu, Fit on common screens, a zoom on a high-density screen, and
  // reductions below the designed size, whose device pixels cover more painted pixels.
  const double zooms[] = {1.25,         1.5,          1.75,       2.5,  800.0 / 372,
                          1080.0 / 372, 2160.0 / 372, 1.25 * 1.5, 0.75, 0.3};
  for (const bool keyed : {true, false}) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      const QImage picture = Speckled(53 + static_cast<int>(seed), 37, seed);
      PictureForm form(picture);
      if (keyed) {
        form.SetColor({255, 0, 255});
        form.SetTransparentColorValue({255, 0, 255});
        form.SetTransparentColor(true);
      }
      for (const double zoom : zooms) {
        const QImage expected =
            ReferenceReduction(picture, zoom, keyed ? std::optional<QRgb>(kKey) : std::nullopt);
        const QImage shown = qt::RenderFormScaled(form, zoom).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size()) << "zoom=" << zoom;
        int differ = 0;
        for (int y = 0; y < shown.height(); ++y) {
          for (int x = 0; x < shown.width(); ++x)
            differ += shown.pixel(x, y) != expected.pixel(x, y);
        }
        EXPECT_EQ(differ, 0) << "zoom=" << zoom << " keyed=" << keyed << " seed=" << seed;
      }
    }
  }
}
