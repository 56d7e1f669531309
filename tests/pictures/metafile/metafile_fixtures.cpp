/*
 * Builds WMF and EMF pictures record by record and returns the path of each. A fixture opens a
 * writer on a fixed name inside `dir`, queues state and drawing records through Add, and closes
 * with Finish. Playback follows the order of the Add calls, so a pen, colour, clip or mapping mode
 * holds for the records after it until it is changed or restored. WmfObjects and EmfObjects share
 * the writer and its handle table with the fixture, and turn each new pen, brush or font into a
 * create record followed by a select record. The tests sample fixed pixels, so coordinates and
 * colours here are tied to theirs.
 */
#include "metafile_fixtures.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <uemf_utf.h>

namespace morvik::test::metafiles {

namespace {

using metafile_writer::Dib;
using metafile_writer::Emf;
using metafile_writer::MakeDib;
using metafile_writer::Ref;
using metafile_writer::Wmf;

// WMF coordinates are 16-bit. A brace initialiser refuses to narrow an int, hence the casts, and
// arguments must already fit: the largest extent passed in these fixtures is 2400 (160 x 15).
U_RECT16 R16(int l, int t, int r, int b) {
  return U_RECT16{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                  static_cast<int16_t>(b)};
}
U_POINT16 P16(int x, int y) {
  return point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y));
}
U_RECTL RL(int l, int t, int r, int b) { return U_RECTL{l, t, r, b}; }
U_POINTL PL(int x, int y) { return point32_set(x, y); }

// A 4 x 4 bitmap in four coloured quarters, to show which way up and round it lands.
QImage Quarters() {
  QImage image(4, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Row 0 is the top, so (2, 1) is right but not bottom and comes out green, while (2, 2)
      // comes out yellow. The four colours differ, so a flip or a turn is visible.
      const bool right = x >= 2, bottom = y >= 2;
      image.setPixel(x, y,
                     !right && !bottom  ? qRgb(220, 40, 40)
                     : right && !bottom ? qRgb(40, 160, 40)
                     : !right           ? qRgb(40, 60, 220)
                                        : qRgb(240, 200, 0));
    }
  }
  return image;
}

// An 8 x 8 two-colour check for pattern brushes.
QImage Check() {
  QImage image(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Integer division gives 4 x 4 cells: (5, 2) sums to 1 and is near-white, (5, 6) sums to 2
      // and is purple.
      image.setPixel(x, y, ((x / 4) + (y / 4)) % 2 ? qRgb(250, 250, 250) : qRgb(120, 60, 160));
    }
  }
  return image;
}

// ---- WMF ----

class WmfObjects {
 public:
  // Keeps a reference to the writer, which must therefore outlive this object.
  explicit WmfObjects(Wmf& w) : w_(w) {}
  void Pen(uint16_t style, int width, QColor c) {
    Select(wcreatepenindirect_set(&ih_, w_.Handles(), U_PEN_set(style, width, Ref(c))));
  }
  void Brush(uint16_t style, QColor c, uint16_t hatch = 0) {
    Select(wcreatebrushindirect_set(&ih_, w_.Handles(), U_WLOGBRUSH_set(style, Ref(c), hatch)));
  }
  // By GDI convention a negative height asks for the character height rather than the cell height.
  // Escapement is in tenths of a degree and is passed as the orientation too, so the letters turn
  // with their baseline.
  void Font(int height, int weight, const char* face, int escapement = 0) {
    U_FONT* font = U_FONT_set(static_cast<int16_t>(height), 0, static_cast<int16_t>(escapement),
                              static_cast<int16_t>(escapement), static_cast<int16_t>(weight), 0, 0,
                              0, U_ANSI_CHARSET, 0, 0, 0, 0, const_cast<char*>(face));
    Select(wcreatefontindirect_set(&ih_, w_.Handles(), font));
    // The create record is built from `font`, so it can be released only after that.
    free(font);
  }
  void PatternBrush(const QImage& image) {
    Dib dib;
    MakeDib(image, &dib);
    Select(wcreatedibpatternbrush_srcdib_set(&ih_, w_.Handles(), U_DIB_RGB_COLORS, dib.info,
                                             static_cast<uint32_t>(dib.pixels.size()),
                                             dib.pixels.data()));
  }
  // Deletes the newest object (after selecting another, as a drawing program does).
  void DeleteLast() { w_.Add(wdeleteobject_set(&ih_, w_.Handles())); }

 private:
  // Takes a finished create record. Building that argument has already stored the new handle in
  // ih_, so the select record can name it. The create record goes in first, since playback cannot
  // select an object that does not exist yet.
  void Select(char* create) {
    w_.Add(create);
    w_.Add(wselectobject_set(ih_, w_.Handles()));
  }
  Wmf& w_;
  // Handle of the object created last. Each create call overwrites it, so DeleteLast cannot reach
  // an older object.
  uint32_t ih_ = 0;
};

// Makes `width` x `height` logical units span the whole picture. The mode comes first because a
// window extent has no effect in the fixed mapping modes, text mode among them.
void WmfWindow(Wmf& w, int width, int height) {
  w.Add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
  w.Add(U_WMRSETWINDOWORG_set(P16(0, 0)));
  w.Add(U_WMRSETWINDOWEXT_set(P16(width, height)));
}

// Takes the points by value, so a caller's array stays as it was. The count is stored in 16 bits.
void WmfPolygon(Wmf& w, std::vector<U_POINT16> points) {
  w.Add(U_WMRPOLYGON_set(static_cast<uint16_t>(points.size()), points.data()));
}

}  // namespace

// `size_field` changes just how Finish fills in the header's size; the records are the same for
// either value, which lets a test compare the two pictures.
std::string WmfShapes(const std::string& dir, Wmf::SizeField size_field) {
  const std::string path = dir + "/shapes.wmf";
  // At 96 units to the inch, one logical unit is one pixel at 96 dpi.
  Wmf w(path, {kWidth, kHeight}, 96, true);
  WmfWindow(w, kWidth, kHeight);
  WmfObjects o(w);
  // Row 1: rectangle, rounded rectangle, ellipse, each with a different pen and brush.
  o.Pen(U_PS_SOLID, 1, Qt::black);
  o.Brush(U_BS_SOLID, QColor(230, 60, 60));
  // The tests expect (20, 20) inside this rectangle to be red, and (48, 20), in the gap before the
  // next figure, to stay see-through.
  w.Add(U_WMRRECTANGLE_set(R16(4, 4, 44, 34)));
  o.Pen(U_PS_SOLID, 3, QColor(20, 20, 120));
  o.Brush(U_BS_HATCHED, QColor(0, 120, 0), U_HS_DIAGCROSS);
  w.Add(U_WMRROUNDRECT_set(12, 12, R16(52, 4, 102, 34)));
  o.Pen(U_PS_DASH, 1, QColor(120, 0, 120));
  o.Brush(U_BS_SOLID, QColor(250, 210, 40));
  w.Add(U_WMRELLIPSE_set(R16(110, 4, 156, 34)));
  // Row 2: arc, chord, pie, in a saved state that the restore takes back.
  w.Add(U_WMRSAVEDC_set());
  o.Pen(U_PS_SOLID, 2, QColor(200, 90, 0));
  o.Brush(U_BS_SOLID, QColor(90, 170, 230));
  // The two points need not lie on the ellipse: they give directions from its centre, here (24,
  // 58), and the arc runs between those directions.
  w.Add(U_WMRARC_set(P16(44, 42), P16(4, 42), R16(4, 40, 44, 76)));
  w.Add(U_WMRCHORD_set(P16(102, 44), P16(52, 70), R16(52, 40, 102, 76)));
  w.Add(U_WMRPIE_set(P16(156, 58), P16(133, 40), R16(110, 40, 156, 76)));
  // -1 goes back to the latest save. The dashed purple pen from row 1 is selected again and
  // outlines both stars below.
  w.Add(U_WMRRESTOREDC_set(-1));
  // Row 3: a star filled alternate and winding, a polyline, a poly-polygon, lines.
  o.Brush(U_BS_SOLID, QColor(40, 160, 120));
  // Each edge skips a corner, so the outline crosses itself and winds twice round the middle. The
  // default alternate mode leaves the middle empty; winding mode fills it.
  const std::vector<U_POINT16> star = {P16(20, 82), P16(30, 116), P16(4, 94), P16(36, 94),
                                       P16(10, 116)};
  WmfPolygon(w, star);
  w.Add(U_WMRSETPOLYFILLMODE_set(U_WINDING));
  std::vector<U_POINT16> star2 = star;
  // The first star spans x 4 to 36, so a shift of 36 puts the second at 40 to 72, clear of it. The
  // sum is an int and has to be cast back.
  for (auto& p : star2) p.x = static_cast<int16_t>(p.x + 36);
  WmfPolygon(w, star2);
  o.Pen(U_PS_SOLID, 1, QColor(200, 0, 0));
  const U_POINT16 zigzag[] = {P16(80, 84), P16(88, 114), P16(96, 84), P16(104, 114)};
  w.Add(U_WMRPOLYLINE_set(4, zigzag));
  o.Brush(U_BS_NULL, Qt::black);
  o.DeleteLast();
  o.Pen(U_PS_SOLID, 1, Qt::black);
  o.Brush(U_BS_SOLID, QColor(160, 100, 220));
  // The counts must add up to the number of points that follow: 4 + 3 = 7.
  const uint16_t counts[] = {4, 3};
  const U_POINT16 polys[] = {P16(110, 82),  P16(130, 82),  P16(130, 100), P16(110, 100),
                             P16(134, 100), P16(156, 100), P16(145, 116)};
  w.Add(U_WMRPOLYPOLYGON_set(2, counts, polys));
  // A line record holds just its end, so this sets where it starts.
  w.Add(U_WMRMOVETO_set(P16(110, 118)));
  w.Add(U_WMRLINETO_set(P16(156, 104)));
  w.Finish(size_field);
  return path;
}

std::string WmfTextAndBitmaps(const std::string& dir) {
  const std::string path = dir + "/text_bitmaps.wmf";
  Wmf w(path, {kWidth, kHeight}, 96, true);
  WmfWindow(w, kWidth, kHeight);
  WmfObjects o(w);
  // Text: an opaque background, then transparent, centred and right-aligned.
  o.Font(-14, 700, "Liberation Sans");
  w.Add(U_WMRSETTEXTCOLOR_set(Ref(QColor(20, 20, 140))));
  w.Add(U_WMRSETBKCOLOR_set(Ref(QColor(250, 230, 120))));
  w.Add(U_WMRSETBKMODE_set(U_OPAQUE));
  w.Add(U_WMRTEXTOUT_set(P16(4, 2), const_cast<char*>("Morvik")));
  w.Add(U_WMRSETBKMODE_set(U_TRANSPARENT));
  w.Add(U_WMRSETTEXTCOLOR_set(Ref(QColor(160, 20, 20))));
  w.Add(U_WMRSETTEXTALIGN_set(U_TA_CENTER | U_TA_BASELINE));
  o.Font(-12, 400, "Liberation Serif");
  // Without an advance array the player spaces the letters by the font's own widths. With the
  // centre and baseline alignment set above, (120, 14) is the middle of the baseline.
  w.Add(U_WMREXTTEXTOUT_set(P16(120, 14), 4, 0, "Game", nullptr, R16(0, 0, 0, 0)));
  w.Add(U_WMRSETTEXTALIGN_set(U_TA_RIGHT | U_TA_TOP));
  // One advance per character: 4 x 12 = 48 units, so text right-aligned at 156 starts at 108.
  int16_t spread[] = {12, 12, 12, 12};
  w.Add(U_WMREXTTEXTOUT_set(P16(156, 20), 4, 0, "Time", spread, R16(0, 0, 0, 0)));
  // Bitmaps: stretched, copied one to one, and copied in part.
  Dib quarters;
  MakeDib(Quarters(), &quarters);
  const uint32_t cb = static_cast<uint32_t>(quarters.pixels.size());
  // Four pixels stretched over 40 units make blocks of 10. The tests sample (10, 50), which falls
  // in source column 0, row 1, and so expect the red quarter.
  w.Add(U_WMRSTRETCHDIB_set(P16(4, 40), P16(40, 40), P16(0, 0), P16(4, 4), U_DIB_RGB_COLORS,
                            U_SRCCOPY, quarters.info, cb, quarters.pixels.data()));
  w.Add(U_WMRDIBBITBLT_set(P16(50, 40), P16(4, 4), P16(0, 0), U_SRCCOPY, quarters.info, cb,
                           quarters.pixels.data()));
  // Takes the right half, 2 x 4 pixels from column 2, so green lands above yellow. The full height
  // is used, so the order of the bitmap's rows cannot change which rows are picked.
  w.Add(U_WMRDIBSTRETCHBLT_set(P16(60, 40), P16(20, 40), P16(2, 0), P16(2, 4), U_SRCCOPY,
                               quarters.info, cb, quarters.pixels.data()));
  // A pattern brush and a pattern blit with a hatched brush.
  o.Pen(U_PS_NULL, 0, Qt::black);
  o.PatternBrush(Check());
  w.Add(U_WMRRECTANGLE_set(R16(90, 40, 156, 80)));
  o.Brush(U_BS_HATCHED, QColor(200, 0, 0), U_HS_HORIZONTAL);
  // U_PATCOPY paints with the selected brush alone, so the record carries no bitmap.
  w.Add(U_WMRPATBLT_set(P16(4, 86), P16(40, 30), U_PATCOPY));
  // Clipping: only the parts of the ellipse inside one rectangle and outside another show.
  w.Add(U_WMRSAVEDC_set());
  // Clips add up: this narrows drawing to x 50 to 156, y 86 to 116, and the next record cuts a
  // hole in that. The ellipse reaches past the outer edges, so each of them visibly trims it.
  w.Add(U_WMRINTERSECTCLIPRECT_set(R16(50, 86, 156, 116)));
  w.Add(U_WMREXCLUDECLIPRECT_set(R16(90, 94, 110, 108)));
  o.Pen(U_PS_SOLID, 1, Qt::black);
  o.Brush(U_BS_SOLID, QColor(40, 170, 220));
  w.Add(U_WMRELLIPSE_set(R16(40, 80, 166, 122)));
  w.Add(U_WMRRESTOREDC_set(-1));
  w.Finish();
  return path;
}

std::string WmfPlain(const std::string& dir) {
  const std::string path = dir + "/plain.wmf";
  // Without a placeable header no frame is stored, so the window extent set next is what gives the
  // picture its size.
  Wmf w(path, {80, 60}, 96, false);
  WmfWindow(w, 80, 60);
  WmfObjects o(w);
  o.Pen(U_PS_SOLID, 1, Qt::black);
  o.Brush(U_BS_SOLID, QColor(60, 140, 220));
  w.Add(U_WMRRECTANGLE_set(R16(10, 10, 70, 50)));
  w.Finish();
  return path;
}

std::string WmfMappingModes(const std::string& dir) {
  // 1440 units to the inch: the picture is 160 x 120 pixels at 96 dpi.
  const std::string path = dir + "/mapping.wmf";
  // 1440 / 96 = 15 units to the pixel, hence the factor on both sides.
  Wmf w(path, {kWidth * 15, kHeight * 15}, 1440, true);
  WmfWindow(w, kWidth * 15, kHeight * 15);
  WmfObjects o(w);
  // A pen of width 0 is drawn one pixel wide whatever the mapping, so it stays visible at 15 units
  // to the pixel and when the scale changes below.
  o.Pen(U_PS_SOLID, 0, Qt::black);
  o.Brush(U_BS_SOLID, QColor(230, 80, 60));
  w.Add(U_WMRRECTANGLE_set(R16(60, 60, 1140, 1740)));  // 4 to 76 px, 4 to 116 px
  // The window moved and scaled by the records themselves: half the units, origin moved.
  w.Add(U_WMRSCALEWINDOWEXT_set(P16(2, 2), P16(1, 1)));
  // With the origin at -800, x = -200 lies 600 units in, and 600 / 7.5 = 80 pixels.
  w.Add(U_WMROFFSETWINDOWORG_set(P16(-800, 0)));
  o.Brush(U_BS_SOLID, QColor(60, 120, 220));
  w.Add(U_WMRELLIPSE_set(R16(-200, 30, 360, 870)));  // 80 to 155 px, 4 to 116 px
  w.Finish();
  return path;
}

// ---- EMF ----

namespace {

class EmfObjects {
 public:
  explicit EmfObjects(Emf& e) : e_(e) {}
  // A logical pen stores its width as a point of which just x counts, so y is 0.
  void Pen(uint32_t style, int width, QColor c) {
    Select(createpen_set(&ih_, e_.Handles(), logpen_set(style, PL(width, 0), Ref(c))));
  }
  void Brush(uint32_t style, QColor c, int hatch = 0) {
    Select(createbrushindirect_set(&ih_, e_.Handles(), logbrush_set(style, Ref(c), hatch)));
  }
  // Same height and angle conventions as the WMF version, but EMF stores the face name as UTF-16.
  void Font(int height, int weight, const char* face, int escapement = 0) {
    uint16_t* wide = U_Utf8ToUtf16le(face, 0, nullptr);
    const U_LOGFONT lf = logfont_set(height, 0, escapement, escapement, weight, 0, 0, 0,
                                     U_ANSI_CHARSET, 0, 0, 0, 0, wide);
    // `lf` holds its own copy of the name, so the converted string can go before the record is
    // built.
    free(wide);
    Select(extcreatefontindirectw_set(&ih_, e_.Handles(), reinterpret_cast<const char*>(&lf),
                                      nullptr));
  }
  void PatternBrush(const QImage& image) {
    Dib dib;
    MakeDib(image, &dib);
    Select(createdibpatternbrushpt_set(&ih_, e_.Handles(), U_DIB_RGB_COLORS, dib.info,
                                       static_cast<uint32_t>(dib.pixels.size()),
                                       dib.pixels.data()));
  }
  // Stock objects exist without a create record. ih_ is left alone, so DeleteLast still means the
  // last object created here.
  void Stock(uint32_t id) { e_.Add(U_EMRSELECTOBJECT_set(id)); }
  void DeleteLast() { e_.Add(deleteobject_set(&ih_, e_.Handles())); }

 private:
  void Select(char* create) {
    e_.Add(create);
    e_.Add(selectobject_set(ih_, e_.Handles()));
  }
  Emf& e_;
  uint32_t ih_ = 0;
};

// Bounds include their right and bottom edges, so all zeros would mean one pixel; a right edge
// left of the left one marks them as empty.
const U_RECTL kNoBounds{0, 0, -1, -1};

// Adds one UTF-16 text record at (x, y), read according to the current alignment. `dx`, when
// given, needs one advance per UTF-16 unit, because the library receives just a pointer and
// `length`.
void Text(Emf& e, int x, int y, const char* utf8, uint32_t options = U_ETO_NONE,
          const std::vector<uint32_t>& dx = {}) {
  size_t length = 0;
  uint16_t* wide = U_Utf8ToUtf16le(utf8, 0, &length);
  std::vector<uint32_t> advances = dx;
  // With no advances given, they are estimated for a normal-weight font 12 units high, whichever
  // font is selected.
  if (advances.empty()) {
    uint32_t* guess = dx_set(-12, U_FW_NORMAL, static_cast<uint32_t>(length));
    advances.assign(guess, guess + length);
    free(guess);
  }
  char* text = emrtext_set(PL(x, y), static_cast<uint32_t>(length), 2, wide, options,
                           RL(0, 0, 0, 0), advances.data());
  e.Add(U_EMREXTTEXTOUTW_set(kNoBounds, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(text)));
  // The record has been built from both buffers by now, so they are released here and not earlier.
  free(text);
  free(wide);
}

}  // namespace

std::string EmfShapes(const std::string& dir) {
  const std::string path = dir + "/shapes.emf";
  Emf e(path, {kWidth, kHeight});
  EmfObjects o(e);
  o.Pen(U_PS_SOLID, 1, Qt::black);
  o.Brush(U_BS_SOLID, QColor(230, 60, 60));
  e.Add(U_EMRRECTANGLE_set(RL(4, 4, 44, 34)));
  o.Pen(U_PS_SOLID | U_PS_GEOMETRIC, 3, QColor(20, 20, 120));
  o.Brush(U_BS_HATCHED, QColor(0, 120, 0), U_HS_CROSS);
  e.Add(U_EMRROUNDRECT_set(RL(52, 4, 102, 34), sizel_set(16, 16)));
  o.Stock(U_NULL_PEN);
  o.Brush(U_BS_SOLID, QColor(250, 210, 40));
  e.Add(U_EMRELLIPSE_set(RL(110, 4, 156, 34)));
  o.Stock(U_BLACK_PEN);
  // Arcs both ways round.
  e.Add(U_EMRARC_set(RL(4, 40, 44, 76), PL(44, 58), PL(4, 58)));
  e.Add(U_EMRSETARCDIRECTION_set(U_AD_CLOCKWISE));
  e.Add(U_EMRARC_set(RL(8, 46, 40, 70), PL(40, 58), PL(8, 58)));
  // The direction is lasting state: left clockwise, the pie would cover the large remainder
  // instead of the wedge at the top.
  e.Add(U_EMRSETARCDIRECTION_set(U_AD_COUNTERCLOCKWISE));
  o.Brush(U_BS_SOLID, QColor(90, 170, 230));
  e.Add(U_EMRPIE_set(RL(52, 40, 102, 76), PL(102, 40), PL(52, 40)));
  // A Bezier curve with 32-bit points, one with 16-bit points drawn on from the current one.
  o.Pen(U_PS_SOLID | U_PS_GEOMETRIC | U_PS_ENDCAP_FLAT, 2, QColor(200, 0, 120));
  // A start point, two control points and an end. The "to" form further down takes three points,
  // since it starts from the current position set by the move before it.
  const U_POINTL curve[] = {PL(110, 74), PL(120, 36), PL(146, 80), PL(156, 42)};
  e.Add(U_EMRPOLYBEZIER_set(kNoBounds, 4, curve));
  e.Add(U_EMRMOVETOEX_set(PL(110, 60)));
  const U_POINT16 curve16[] = {P16(124, 40), P16(140, 76), P16(156, 60)};
  e.Add(U_EMRPOLYBEZIERTO16_set(kNoBounds, 3, curve16));
  // 16-bit polygon and poly-polygon with a hole (alternate), 32-bit polyline.
  o.Pen(U_PS_SOLID, 1, Qt::black);
  o.Brush(U_BS_SOLID, QColor(40, 160, 120));
  const U_POINT16 tri[] = {P16(4, 116), P16(24, 82), P16(44, 116)};
  e.Add(U_EMRPOLYGON16_set(kNoBounds, 3, tri));
  const uint32_t counts[] = {4, 4};
  // Both rings run the same way round, so the hole depends on the alternate fill mode, which is
  // the default; winding mode would fill it.
  const U_POINTL rings[] = {PL(52, 82), PL(92, 82), PL(92, 116), PL(52, 116),
                            PL(62, 90), PL(82, 90), PL(82, 108), PL(62, 108)};
  o.Brush(U_BS_SOLID, QColor(160, 100, 220));
  e.Add(U_EMRPOLYPOLYGON_set(kNoBounds, 2, counts, 8, rings));
  // A path: a figure of lines and a curve, closed, stroked and filled.
  o.Pen(U_PS_SOLID | U_PS_GEOMETRIC, 2, QColor(120, 60, 0));
  o.Brush(U_BS_SOLID, QColor(250, 170, 60));
  // Until the path ends, figures are collected rather than drawn. The pen and brush selected above
  // are used when the path is stroked and filled.
  e.Add(U_EMRBEGINPATH_set());
  e.Add(U_EMRMOVETOEX_set(PL(100, 116)));
  const U_POINTL edge[] = {PL(100, 84), PL(130, 84)};
  e.Add(U_EMRPOLYLINETO_set(kNoBounds, 2, edge));
  // The curve reaches x = 152.5 at its middle, (130 + 3 x 160 + 3 x 160 + 130) / 8, so it stays
  // inside the picture.
  const U_POINTL bulge[] = {PL(160, 84), PL(160, 116), PL(130, 116)};
  e.Add(U_EMRPOLYBEZIERTO_set(kNoBounds, 3, bulge));
  // Adds the bottom edge from (130, 116) back to (100, 116); it must come before the path ends.
  e.Add(U_EMRCLOSEFIGURE_set());
  e.Add(U_EMRENDPATH_set());
  e.Add(U_EMRSTROKEANDFILLPATH_set(kNoBounds));
  o.DeleteLast();
  e.Finish();
  return path;
}

std::string EmfTextAndBitmaps(const std::string& dir) {
  const std::string path = dir + "/text_bitmaps.emf";
  Emf e(path, {kWidth, kHeight});
  EmfObjects o(e);
  o.Font(-14, 700, "Liberation Sans");
  e.Add(U_EMRSETTEXTCOLOR_set(Ref(QColor(20, 20, 140))));
  e.Add(U_EMRSETBKCOLOR_set(Ref(QColor(250, 230, 120))));
  e.Add(U_EMRSETBKMODE_set(U_OPAQUE));
  // The advances add up to 51, so the text and its opaque background run from x = 4 to about 55.
  Text(e, 4, 2, "Morvik", U_ETO_NONE, {13, 9, 6, 9, 5, 9});
  e.Add(U_EMRSETBKMODE_set(U_TRANSPARENT));
  e.Add(U_EMRSETTEXTCOLOR_set(Ref(QColor(160, 20, 20))));
  o.Font(-12, 400, "Liberation Serif", 900);  // turned a quarter counter-clockwise
  e.Add(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
  // The advances follow the turned baseline, so the text climbs 16 units, from y = 60 to 44.
  Text(e, 150, 60, "Up", U_ETO_NONE, {8, 8});
  Dib quarters;
  MakeDib(Quarters(), &quarters);
  const uint32_t cb = static_cast<uint32_t>(quarters.pixels.size());
  const U_XFORM identity = xform_set(1, 0, 0, 1, 0, 0);
  e.Add(U_EMRSTRETCHDIBITS_set(kNoBounds, PL(4, 40), PL(40, 40), PL(0, 0), PL(4, 4),
                               U_DIB_RGB_COLORS, U_SRCCOPY, quarters.info, cb,
                               quarters.pixels.data()));
  e.Add(U_EMRBITBLT_set(kNoBounds, PL(50, 40), PL(4, 4), PL(0, 0), identity, colorref3_set(0, 0, 0),
                        U_DIB_RGB_COLORS, U_SRCCOPY, quarters.info, cb, quarters.pixels.data()));
  e.Add(U_EMRSTRETCHBLT_set(kNoBounds, PL(60, 40), PL(20, 40), PL(0, 0), PL(4, 4), identity,
                            colorref3_set(0, 0, 0), U_DIB_RGB_COLORS, U_SRCCOPY, quarters.info, cb,
                            quarters.pixels.data()));
  // Copies without stretching; 0 and 4 are the first row and the number of rows supplied, here the
  // whole bitmap.
  e.Add(U_EMRSETDIBITSTODEVICE_set(kNoBounds, PL(50, 60), PL(0, 0), PL(4, 4), U_DIB_RGB_COLORS, 0,
                                   4, quarters.info, cb, quarters.pixels.data()));
  o.Stock(U_NULL_PEN);
  o.PatternBrush(Check());
  e.Add(U_EMRRECTANGLE_set(RL(90, 40, 140, 80)));
  o.Brush(U_BS_HATCHED, QColor(0, 0, 200), U_HS_BDIAGONAL);
  // EMF has no pattern blit record of its own, so this is a bit blit without a source: null
  // header, no pixels, brush only.
  e.Add(U_EMRBITBLT_set(kNoBounds, PL(4, 86), PL(40, 30), PL(0, 0), identity,
                        colorref3_set(0, 0, 0), U_DIB_RGB_COLORS, U_PATCOPY, nullptr, 0, nullptr));
  // Clipping by rectangles, then by a region of two rectangles, then none.
  e.Add(U_EMRSAVEDC_set());
  e.Add(U_EMRINTERSECTCLIPRECT_set(RL(50, 86, 156, 116)));
  e.Add(U_EMREXCLUDECLIPRECT_set(RL(90, 94, 110, 108)));
  o.Stock(U_BLACK_PEN);
  o.Brush(U_BS_SOLID, QColor(40, 170, 220));
  e.Add(U_EMRELLIPSE_set(RL(40, 80, 166, 122)));
  // Drops the clip and also brings back the null pen selected before the save, so the red
  // rectangle below has no outline.
  e.Add(U_EMRRESTOREDC_set(-1));
  U_RECTL two[] = {RL(120, 100, 130, 120), RL(140, 100, 150, 120)};
  // The header's box must enclose both rectangles. The region replaces the clip, so the rectangle
  // drawn next shows just at x 120 to 130 and 140 to 150.
  PU_RGNDATA region = rgndata_set(rgndataheader_set(2, RL(120, 100, 150, 120)), two);
  e.Add(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, region));
  free(region);
  o.Brush(U_BS_SOLID, QColor(230, 60, 60));
  e.Add(U_EMRRECTANGLE_set(RL(116, 104, 156, 116)));
  // No region, copied: the clip is gone. libuemf's writer wants a region, so this record is
  // made by hand.
  const uint32_t no_clip[] = {U_EMR_EXTSELECTCLIPRGN, 16, 0, U_RGN_COPY};
  // Allocated with malloc, as libuemf's own records are, so Add is handed the same kind of buffer
  // as elsewhere.
  char* record = static_cast<char*>(malloc(sizeof no_clip));
  memcpy(record, no_clip, sizeof no_clip);
  e.Add(record);
  e.Finish();
  return path;
}

std::string EmfMappingModes(const std::string& dir) {
  const std::string path = dir + "/mapping.emf";
  Emf e(path, {kWidth, kHeight});
  EmfObjects o(e);
  // Width 0 keeps the outline at one pixel, although a unit differs in size from panel to panel.
  o.Pen(U_PS_SOLID, 0, Qt::black);
  struct Panel {
    uint32_t mode;
    int side;  // 8 mm in the mode's units
    QColor colour;
  };
  // 8 mm: 80 tenths, 800 hundredths of a millimetre, 31 hundredths of an inch, 315 thousandths,
  // 454 twips; text mode in pixels (30).
  const Panel panels[] = {
      {U_MM_TEXT, 30, QColor(230, 60, 60)},        {U_MM_LOMETRIC, 80, QColor(60, 160, 60)},
      {U_MM_HIMETRIC, 800, QColor(60, 90, 220)},   {U_MM_LOENGLISH, 31, QColor(220, 180, 0)},
      {U_MM_HIENGLISH, 315, QColor(160, 60, 200)}, {U_MM_TWIPS, 454, QColor(0, 170, 170)},
  };
  int n = 0;
  for (const Panel& p : panels) {
    // Four panels to a row, 38 pixels apart, with rows 58 apart: n = 5 lands at (44, 64). The
    // tests repeat this formula, so the two must change together.
    const int left = 6 + (n % 4) * 38, top = 6 + (n / 4) * 58;
    // Each panel is wrapped in a save and restore, so its mode and origin do not leak into the
    // next.
    e.Add(U_EMRSAVEDC_set());
    e.Add(U_EMRSETMAPMODE_set(p.mode));
    // Metric and English modes count y upwards: the origin sits at the square's bottom.
    const bool y_up = p.mode != U_MM_TEXT;
    // The viewport origin is in device pixels whatever the mode, so one layout serves all units.
    e.Add(U_EMRSETVIEWPORTORGEX_set(PL(left, y_up ? top + 30 : top)));
    o.Brush(U_BS_SOLID, p.colour);
    e.Add(U_EMRRECTANGLE_set(RL(0, 0, p.side, p.side)));
    e.Add(U_EMRRESTOREDC_set(-1));
    ++n;
  }
  // Isotropic: a 100-unit square in a 30 x 50 viewport stays square (30 x 30); anisotropic
  // fills the viewport (30 x 50).
  for (const uint32_t mode : {U_MM_ISOTROPIC, U_MM_ANISOTROPIC}) {
    // `n` carries on from the six squares, so these two take the last places of the second row, at
    // x = 82 and 120.
    const int left = 6 + (n % 4) * 38, top = 6 + (n / 4) * 58;
    e.Add(U_EMRSAVEDC_set());
    e.Add(U_EMRSETMAPMODE_set(mode));
    // In isotropic mode the window extent has to be set before the viewport extent, because the
    // viewport is adjusted to the window's shape. The scales are 0.3 and 0.5, and isotropic uses
    // 0.3 for both.
    e.Add(U_EMRSETWINDOWEXTEX_set(sizel_set(100, 100)));
    e.Add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(30, 50)));
    e.Add(U_EMRSETVIEWPORTORGEX_set(PL(left, top)));
    o.Brush(U_BS_SOLID, mode == U_MM_ISOTROPIC ? QColor(240, 120, 40) : QColor(120, 120, 120));
    e.Add(U_EMRELLIPSE_set(RL(0, 0, 100, 100)));
    e.Add(U_EMRRESTOREDC_set(-1));
    ++n;
  }
  e.Finish();
  return path;
}

std::string EmfTransforms(const std::string& dir) {
  const std::string path = dir + "/transforms.emf";
  Emf e(path, {kWidth, kHeight});
  EmfObjects o(e);
  o.Pen(U_PS_SOLID, 1, Qt::black);
  // The same 30 x 20 rectangle with an arrow, drawn under different transforms.
  auto figure = [&](QColor c) {
    o.Brush(U_BS_SOLID, c);
    e.Add(U_EMRRECTANGLE_set(RL(0, 0, 30, 20)));
    const U_POINT16 arrow[] = {P16(30, 4), P16(40, 10), P16(30, 16)};
    e.Add(U_EMRPOLYGON16_set(kNoBounds, 3, arrow));
  };
  e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 6, 6)));
  figure(QColor(230, 60, 60));  // moved only
  // Setting replaces the earlier transform. The arrow's tip (40, 10) goes to (2 x 40 + 60, 1.5 x
  // 10 + 6) = (140, 21).
  e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(2, 0, 0, 1.5f, 60, 6)));
  figure(QColor(60, 160, 60));  // scaled
  // Turned 30 degrees about its corner, then moved: the turn is multiplied on the left.
  const float c = 0.8660254f, s = 0.5f;
  e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 20, 50)));
  // A left multiplication applies before the transform already set: (30, 0) turns to about (26,
  // 15), then moves to (46, 65).
  e.Add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(c, s, -s, c, 0, 0), U_MWT_LEFTMULTIPLY));
  figure(QColor(60, 90, 220));
  // Sheared, with the move multiplied on the right: it applies after the shear.
  e.Add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 0, 0), U_MWT_IDENTITY));
  e.Add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(1, 0, 0.8f, 1, 0, 0), U_MWT_RIGHTMULTIPLY));
  // The corner (30, 20) shears to (46, 20), then moves to (136, 80). Multiplied on the left, the
  // move itself would be sheared and the origin would land at (138, 60) instead of (90, 60).
  e.Add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 90, 60), U_MWT_RIGHTMULTIPLY));
  figure(QColor(220, 180, 0));
  // Mirrored by a negative scale, and back to identity for the last one.
  e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(-1, 0, 0, 1, 150, 92)));
  figure(QColor(160, 60, 200));
  e.Add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 0, 0), U_MWT_IDENTITY));
  // The closing frame covers the whole picture, so it needs a null brush to leave the figures and
  // the see-through background as they are.
  o.Brush(U_BS_NULL, Qt::black);
  e.Add(U_EMRRECTANGLE_set(RL(0, 0, kWidth, kHeight)));
  e.Finish();
  return path;
}

}  // namespace morvik::test::metafiles
