// The rules the committed default skin must keep, checked from the files as they lie in data/:
// Config.ini carries exactly the design rectangles, in the design order, and the values the
// program and the other pictures rely on; every picture has its control's size; the body is
// hard-edged; click areas are see-through and pressed looks opaque; segments are dark ink on a
// see-through ground; no two figures that must be told apart are the same picture; every
// segment leaves a faint ghost on the glass; and the items that can hit the hero, by the game's
// own table, are the ones drawn reaching into his path.

#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "face/skin_design.h"
#include "pictures.h"
#include "skin_files.h"
#include "unit/game_tables.h"

namespace skin_art {

namespace {

// Each check hands its findings to one shared Checker, which prints a broken rule and counts it,
// so a single run reports many failures instead of stopping at the first. CheckSkin parses
// Config.ini, then CheckPictures loads the pictures into a vector indexed by section number, and
// the later checks read pixels from that vector. A picture that could not be read stays null
// there; the failure is recorded at loading, and the pixel checks mostly skip the null entry.
// CheckGhosts and CheckItemReach work in body coordinates, placing each segment by its design
// rectangle.
class Checker {
 public:
  explicit Checker(QString root) : root_(std::move(root)) {}

  void Fail(const std::string& what) {
    std::fprintf(stderr, "skin check: %s\n", what.c_str());
    ++failures_;
  }
  // Records the failure and returns, so code after a failed Expect still runs. A caller that
  // depends on the condition needs its own return or continue.
  void Expect(bool ok, const std::string& what) {
    if (!ok) Fail(what);
  }
  int Failures() const { return failures_; }
  const QString& Root() const { return root_; }

 private:
  QString root_;
  int failures_ = 0;
};

std::string Section(int n) { return "Image" + std::to_string(n); }

// Integer brightness from 0 to 255; the weights add up to 100. Alpha is ignored, so callers decide
// which pixels count. For example, (30, 34, 46) gives (900 + 2006 + 506) / 100 = 34.
int Luminance(QRgb pixel) {
  return (qRed(pixel) * 30 + qGreen(pixel) * 59 + qBlue(pixel) * 11) / 100;
}

// The picture must not be empty, because the sum is divided by its area.
double MeanLuminance(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) sum += Luminance(image.pixel(x, y));
  }
  return sum / (image.width() * image.height());
}

void CheckFixedValues(Checker& check, const IniText& ini) {
  struct Expected {
    const char* section;
    const char* key;
    const char* value;
  };
  constexpr Expected kFixed[] = {{"Common", "SkinDir", "Graphics\\Skin\\"},
                                 {"Common", "GameWidth", "564"},
                                 {"Common", "GameHeight", "372"},
                                 {"Fullscreen", "BackdropDir", "Graphics\\Backdrops\\"},
                                 {"Fullscreen", "GameOffsetX", "Center"},
                                 {"Fullscreen", "GameOffsetY", "Center"},
                                 {"Fullscreen", "LogoPosition", "1"},
                                 {"VideoMode", "TranspColor", "$00ff00ff"},
                                 {"Manual", "ManualDir", "Graphics\\Manual\\"},
                                 {"Manual", "ManualWidth", "415"},
                                 {"Manual", "ManualHeight", "270"}};
  // Values are compared as text, so a number written another way, such as 0564 for 564, fails.
  for (const Expected& e : kFixed) {
    check.Expect(ini.Value(e.section, e.key) == e.value,
                 std::string("[") + e.section + "] " + e.key + " is not " + e.value);
  }
  const std::string stretch = ini.Value("Fullscreen", "BackdropStretch");
  check.Expect(stretch == "0" || stretch == "1", "[Fullscreen] BackdropStretch is not 0 or 1");
  const QRegularExpression colour(QStringLiteral("^\\$00[0-9A-Fa-f]{6}$"));
  check.Expect(colour.match(QString::fromStdString(ini.Value("Fullscreen", "BgColor"))).hasMatch(),
               "[Fullscreen] BgColor is not a $00BBGGRR colour");

  std::vector<std::string> expected_order = {"Common", "Fullscreen", "VideoMode", "Manual"};
  // Adds Image1 to Image85 after the four general sections, 89 names in all. Comparing the whole
  // list catches a missing, an extra and a misplaced section alike.
  for (int n = 1; n <= 85; ++n) expected_order.push_back(Section(n));
  check.Expect(ini.section_order == expected_order,
               "sections are not Common, Fullscreen, VideoMode, Manual, Image1 to Image85");
}

// Every section's rectangle is its design rectangle and its picture has exactly that size.
// Returns the pictures, indexed by section number (null for "nil").
// The sharper variants beside a picture: each exactly `scale` times its size, and the same
// picture, which scaled back down it must come close to.
void CheckVariants(Checker& check, const std::string& at, const QString& path,
                   const QImage& picture) {
  if (picture.isNull()) return;
  // Premultiplied, a fully see-through pixel is zero in every channel, so colour hidden under zero
  // alpha can't count as a difference. The scaled-down variant gets the same format for a
  // like-for-like comparison.
  const QImage base = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (const int scale : kArtScales) {
    if (scale == 1) continue;
    const QString variant_path = QString::fromStdString(ScaledFileName(path.toStdString(), scale));
    const QImage variant = ReadPictureFile(variant_path);
    const std::string name = at + " at " + std::to_string(scale) + "x";
    // A null image has size 0 x 0 and so fails here too, which is why the message covers both
    // cases. The continue keeps the pixel loop from comparing pictures that don't correspond.
    if (variant.size() != picture.size() * scale) {
      check.Fail(name + ": missing, or not " + std::to_string(scale) + " times the size");
      continue;
    }
    const QImage down =
        variant.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int64_t difference = 0;
    for (int y = 0; y < base.height(); ++y) {
      for (int x = 0; x < base.width(); ++x) {
        const QRgb a = base.pixel(x, y), b = down.pixel(x, y);
        difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                      std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
      }
    }
    // The mean is per channel, hence the 4 for red, green, blue and alpha. If every channel of
    // every pixel were off by 12, the mean would be exactly 12 and the check would fail; smoothing
    // differences along edges are averaged over the whole picture.
    const double mean = static_cast<double>(difference) / (4.0 * base.width() * base.height());
    check.Expect(mean < 12, name + ": does not match the picture (mean difference " +
                                std::to_string(mean) + ")");
  }
}

std::vector<QImage> CheckPictures(Checker& check, const IniText& ini) {
  // Entry 0 is unused, so that the index equals the section number. The entries for the digit
  // positions, 26 to 29, stay null, as do those for unreadable files.
  std::vector<QImage> pictures(86);
  const std::string skin_dir = ini.Value("Common", "SkinDir");
  for (int n = 1; n <= 85; ++n) {
    const morvik::SegmentDesign& design = morvik::SkinDesign().at(static_cast<size_t>(n));
    const std::string at = Section(n) + " (" + design.name + ")";
    const forms::Rect& r = design.rect;
    const std::string s = Section(n);
    check.Expect(ini.Value(s, "Left") == std::to_string(r.left) &&
                     ini.Value(s, "Top") == std::to_string(r.top) &&
                     ini.Value(s, "Width") == std::to_string(r.width) &&
                     ini.Value(s, "Height") == std::to_string(r.height),
                 at + ": rectangle differs from the design");
    const std::string file = ini.Value(s, "Filename");
    const bool digit_position = n >= 26 && n <= 29;
    // Entered when either condition holds, while the check inside demands both. Section 26 with
    // "nil" passes, section 26 with a file name fails, and section 30 with "nil" fails. In all
    // three cases there is no picture to load, so the loop moves on.
    if (digit_position || file == "nil") {
      check.Expect(digit_position && file == "nil",
                   at + ": Filename must be nil only for a digit position");
      continue;
    }
    const QString path = DataPath(check.Root(), skin_dir, file);
    const QImage image = QImage(path);
    if (image.isNull()) {
      check.Fail(at + ": cannot read " + file);
      continue;
    }
    // A picture of the wrong size is reported but still kept, so later checks can receive one
    // whose size is not that of its design rectangle.
    check.Expect(image.size() == QSize(r.width, r.height),
                 at + ": picture size differs from its rectangle");
    CheckVariants(check, at, DataPath(check.Root(), skin_dir, file), image);
    // The alpha question is put to the picture as loaded. After the conversion to ARGB32 below,
    // every picture would have an alpha channel and the test would prove nothing.
    if (design.transparent) {
      check.Expect(QImageReader::imageFormat(path) == "png" && image.hasAlphaChannel(),
                   at + ": not a PNG with alpha");
    }
    // One common format lets the later checks read straight, unpremultiplied colours and compare
    // two pictures without a format difference getting in the way.
    pictures[static_cast<size_t>(n)] = image.convertToFormat(QImage::Format_ARGB32);
  }
  return pictures;
}

void CheckBody(Checker& check, const QImage& body) {
  if (body.isNull()) return;
  bool blended = false;
  bool keyed_hole = false;
  for (int y = 0; y < body.height(); ++y) {
    for (int x = 0; x < body.width(); ++x) {
      const QRgb pixel = body.pixel(x, y);
      // Any alpha from 1 to 254 counts as blended; a single such pixel fails the body.
      blended = blended || (qAlpha(pixel) != 0 && qAlpha(pixel) != 255);
      // This is the TranspColor that CheckFixedValues requires. Red and blue are equal in it, so
      // it reads the same in $00BBGGRR and in RGB order. Only opaque pixels matter here, since a
      // see-through one is a hole anyway.
      keyed_hole = keyed_hole || (qAlpha(pixel) == 255 && (pixel & 0xffffff) == 0xff00ff);
    }
  }
  check.Expect(!blended,
               "body: a pixel is neither opaque nor see-through (the outline must be hard)");
  check.Expect(!keyed_hole, "body: an opaque key-colour pixel would be a hole in the window");
  const QRect all = body.rect();
  for (const QPoint corner : {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()}) {
    check.Expect(qAlpha(body.pixel(corner)) == 0, "body: a corner is not see-through");
  }
  // The point is the centre of the glass rectangle used in CheckGhosts: 148 + 264 / 2 = 280 and 56
  // + 196 / 2 = 154.
  check.Expect(qAlpha(body.pixel(280, 154)) == 255, "body: the LCD glass is not opaque");
}

void CheckButtons(Checker& check, const std::vector<QImage>& pictures) {
  const QImage& body = pictures[1];
  // These sections only receive clicks. One pixel with any alpha at all would be visible over the
  // body, so the alpha must be exactly 0 throughout.
  for (const int top : {4, 6, 8, 11, 13}) {
    const QImage& image = pictures[static_cast<size_t>(top)];
    if (image.isNull()) continue;
    bool clear = true;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) clear = clear && qAlpha(image.pixel(x, y)) == 0;
    }
    check.Expect(clear, Section(top) + ": a click area must be fully see-through");
  }
  for (const int down : {3, 5, 7, 10, 12}) {
    const QImage& image = pictures[static_cast<size_t>(down)];
    if (image.isNull() || body.isNull()) continue;
    bool opaque = true;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) opaque = opaque && qAlpha(image.pixel(x, y)) == 255;
    }
    check.Expect(opaque, Section(down) + ": a pressed look must be opaque");
    const forms::Rect& r = morvik::SkinDesign().at(static_cast<size_t>(down)).rect;
    // The body picture itself shows the released button, so the part of it under the pressed
    // picture's rectangle serves as the reference.
    const QImage released = body.copy(r.left, r.top, r.width, r.height);
    // The margin of 2 levels keeps a nearly equal picture from passing: with a released mean of
    // 150, the pressed mean must be below 148.
    check.Expect(MeanLuminance(image) < MeanLuminance(released) - 2.0,
                 Section(down) + ": the pressed look is not darker than the released one");
  }
}

void CheckSegments(Checker& check, const std::vector<QImage>& pictures) {
  // Covers the digit glyphs, 39 to 48, as well as the segments on the glass. The digit positions
  // are null and are skipped.
  for (int n = 14; n <= 85; ++n) {
    const QImage& image = pictures[static_cast<size_t>(n)];
    if (image.isNull()) continue;
    int clear = 0;
    int ink = 0;
    bool pale_ink = false;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) == 0) ++clear;
        // Pixels with alpha from 1 to 127 are soft edges and count neither as clear nor as ink, so
        // their colour is not judged.
        if (qAlpha(pixel) >= 128) {
          ++ink;
          pale_ink = pale_ink || Luminance(pixel) > 90;
        }
      }
    }
    const std::string at =
        Section(n) + " (" + morvik::SkinDesign().at(static_cast<size_t>(n)).name + ")";
    check.Expect(clear > 0 && ink >= 8, at + ": a segment must be ink on a see-through ground");
    check.Expect(!pale_ink, at + ": the ink is not dark");
  }
  // Figures that the player tells apart must not be the same picture.
  for (const auto& [first, last] : {std::pair{39, 48}, {49, 58}, {59, 63}, {64, 65}}) {
    for (int a = first; a <= last; ++a) {
      // Starting at a + 1 compares each pair once and no picture with itself; the ten digit glyphs
      // make 45 pairs. Two null pictures compare equal, so two unreadable files in one group are
      // reported here as well.
      for (int b = a + 1; b <= last; ++b) {
        check.Expect(pictures[static_cast<size_t>(a)] != pictures[static_cast<size_t>(b)],
                     Section(a) + " and " + Section(b) + " are the same picture");
      }
    }
  }
  const QImage& glass = pictures[2];
  if (glass.isNull()) return;
  int clear = 0;
  int strongest = 0;
  for (int y = 0; y < glass.height(); ++y) {
    for (int x = 0; x < glass.width(); ++x) {
      clear += qAlpha(glass.pixel(x, y)) == 0 ? 1 : 0;
      strongest = std::max(strongest, qAlpha(glass.pixel(x, y)));
    }
  }
  // At least half of the pixels must be fully see-through, and no pixel may exceed alpha 64, about
  // a quarter of full opacity.
  check.Expect(clear * 2 >= glass.width() * glass.height() && strongest <= 64,
               "Image2: the glass sheen must be mostly see-through and faint");
}

// The ink of every segment (the digit positions with all their glyphs), placed on the body.
struct SegmentInk {
  int image_no;
  // In body pixels, so a point in the alpha picture plus the top left corner gives the point on
  // the body.
  QRect rect;
  QImage alpha;  // Format_Alpha8, the segment's ink opacity in its rectangle
};

std::vector<SegmentInk> PlacedInk(const std::vector<QImage>& pictures) {
  std::vector<SegmentInk> inks;
  for (int n = 14; n <= 85; ++n) {
    if (n >= 39 && n <= 48) continue;  // glyph sources, off the glass
    const forms::Rect& r = morvik::SkinDesign().at(static_cast<size_t>(n)).rect;
    QImage alpha(r.width, r.height, QImage::Format_Alpha8);
    alpha.fill(0);
    const bool digit_position = n >= 26 && n <= 29;
    // A digit position runs through the glyphs 39 to 48; any other segment makes a single pass
    // over its own picture.
    for (int source = digit_position ? 39 : n; source <= (digit_position ? 48 : n); ++source) {
      const QImage& picture = pictures[static_cast<size_t>(source)];
      // One missing or differently sized picture empties the whole result, and CheckGhosts then
      // measures nothing. A partial list would leave gaps in its map of covered glass, and ink
      // would be taken for clear glass.
      if (picture.size() != alpha.size()) return {};
      for (int y = 0; y < alpha.height(); ++y) {
        for (int x = 0; x < alpha.width(); ++x) {
          // Taking the maximum builds the union of the glyphs: a pixel that is 0 in one digit and
          // 255 in another ends up 255, as the ghost of a digit position shows all its strokes at
          // once.
          const int a = std::max<int>(alpha.pixelColor(x, y).alpha(), qAlpha(picture.pixel(x, y)));
          alpha.setPixelColor(x, y, QColor(0, 0, 0, a));
        }
      }
    }
    inks.push_back({n, QRect(r.left, r.top, r.width, r.height), alpha});
  }
  return inks;
}

// Every segment's ghost darkens the glass under it, and stays much fainter than the segment
// lit: against the clear glass around it, a lit segment keeps at least five times the contrast
// of its ghost.
void CheckGhosts(Checker& check, const std::vector<QImage>& pictures) {
  const QImage& body = pictures[1];
  const std::vector<SegmentInk> inks = PlacedInk(pictures);
  if (body.isNull() || inks.empty()) return;
  const QRect glass(148, 56, 264, 196);
  // Marks each body pixel that any segment touches, however faintly. The map must be complete
  // before the measuring loop starts, or a neighbour's ghost would be counted as clear glass.
  QImage covered(body.size(), QImage::Format_Alpha8);
  covered.fill(0);
  for (const SegmentInk& ink : inks) {
    for (int y = 0; y < ink.rect.height(); ++y) {
      for (int x = 0; x < ink.rect.width(); ++x) {
        if (ink.alpha.pixelColor(x, y).alpha() > 0) {
          covered.setPixelColor(ink.rect.topLeft() + QPoint(x, y), QColor(0, 0, 0, 255));
        }
      }
    }
  }
  // The brightness of lit ink, 34 by the formula in Luminance. It stands in for the segment's own
  // pixels when the lit contrast is worked out.
  const int lit = Luminance(qRgb(30, 34, 46));
  for (const SegmentInk& ink : inks) {
    double under = 0;
    int under_count = 0;
    for (int y = 0; y < ink.rect.height(); ++y) {
      for (int x = 0; x < ink.rect.width(); ++x) {
        // Only nearly solid ink is sampled, because the ghost under a soft edge is mixed with the
        // glass and would make it look weaker than it is.
        if (ink.alpha.pixelColor(x, y).alpha() < 250) continue;
        under += Luminance(body.pixel(ink.rect.topLeft() + QPoint(x, y)));
        ++under_count;
      }
    }
    double clear = 0;
    int clear_count = 0;
    // Clear glass is sampled within 8 pixels of the segment, so that the glass's shading from
    // place to place hardly affects the result. The intersection keeps the bezel out. QRect's
    // right and bottom are inclusive, hence the <= in the loops.
    const QRect around = ink.rect.adjusted(-8, -8, 8, 8) & glass;
    for (int y = around.top(); y <= around.bottom(); ++y) {
      for (int x = around.left(); x <= around.right(); ++x) {
        if (covered.pixelColor(x, y).alpha() != 0) continue;
        clear += Luminance(body.pixel(x, y));
        ++clear_count;
      }
    }
    const std::string at = Section(ink.image_no) + " (" +
                           morvik::SkinDesign().at(static_cast<size_t>(ink.image_no)).name + ")";
    // Both counts are divisors below. A segment that can't be measured is a failure, not a silent
    // pass.
    if (under_count == 0 || clear_count == 0) {
      check.Fail(at + ": no ink or no clear glass around it to measure its ghost against");
      continue;
    }
    // With clear glass at 200 and 190 under the segment, the ghost contrast is 10 and the lit
    // contrast 200 - 34 = 166, at least 5 x 10, so both checks pass. With 160 under it, the ghost
    // contrast is 40 and 166 falls short of 200.
    const double ghost_contrast = clear / clear_count - under / under_count;
    const double lit_contrast = clear / clear_count - lit;
    check.Expect(ghost_contrast >= 3.0, at + ": no ghost of the segment on the glass");
    check.Expect(lit_contrast >= 5.0 * ghost_contrast,
                 at + ": the ghost is too strong beside the lit segment");
  }
}

// The items that can hit the hero, by the game's collision table, reach into his path and the
// others keep clear of it: a lowered crate's ink hangs through the clearance line, a hoisted
// one ends above it; a raised drum's top comes up to the walkway deck's underside, a low one
// stays well below.
void CheckItemReach(Checker& check, const std::vector<QImage>& pictures) {
  constexpr int kClearance = 133;
  constexpr int kDeckUnderside = 210;  // the lower row of the underside line
  for (int row = 1; row <= 2; ++row) {
    for (int cell = 1; cell <= 10; ++cell) {
      // Row 1 maps cells 1 to 10 to sections 66 to 75, and row 2 maps them to 76 to 85.
      const int n = (row == 1 ? 65 : 75) + cell;
      const QImage& image = pictures[static_cast<size_t>(n)];
      if (image.isNull()) continue;
      // The expectation comes from the game's own table, so a change to kMissCells changes which
      // pictures must reach into the path.
      const bool hits = std::any_of(
          morvik::kMissCells.begin(), morvik::kMissCells.end(),
          [&](const morvik::MissCell& miss) { return miss.row == row && miss.cell == cell; });
      // Both start outside the picture, so the first ink pixel sets them. Without ink they keep
      // these values, and CheckSegments reports the lack of ink.
      int top = image.height();
      int bottom = -1;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (qAlpha(image.pixel(x, y)) < 128) continue;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
      const int rect_top = morvik::SkinDesign().at(static_cast<size_t>(n)).rect.top;
      const std::string at = Section(n) + " (" +
                             morvik::SkinDesign().at(static_cast<size_t>(n)).name + ", " +
                             (hits ? "hits" : "harmless") + ")";
      if (row == 1) {
        const int lowest = rect_top + bottom;
        // A crate that hits must reach y 137 or lower on the screen, and a harmless one must end
        // at y 130 or above. A foot from 131 to 136 fails either way, so the picture can't leave
        // the player in doubt.
        check.Expect(hits ? lowest >= kClearance + 4 : lowest <= kClearance - 3,
                     at + ": the crate's foot at y " + std::to_string(lowest) +
                         (hits ? " does not hang through" : " hangs into") +
                         " the clearance line at y " + std::to_string(kClearance));
      } else {
        const int highest = rect_top + top;
        // A drum that hits must top out at y 210 or higher up, and a harmless one must start at y
        // 218 or further down. Tops from 211 to 217 fail either way.
        check.Expect(hits ? highest <= kDeckUnderside : highest >= kDeckUnderside + 8,
                     at + ": the drum's top at y " + std::to_string(highest) +
                         (hits ? " does not come up to" : " comes too near") +
                         " the deck's underside at y " + std::to_string(kDeckUnderside));
      }
    }
  }
}

void CheckDressing(Checker& check, const IniText& ini) {
  const std::string dir = ini.Value("Fullscreen", "BackdropDir");
  const QString backdrop = DataPath(check.Root(), dir, ini.Value("Fullscreen", "BackdropFile"));
  // An unreadable file gives an invalid size with negative sides, which fails the minimum below.
  const QSize backdrop_size = QImageReader(backdrop).size();
  check.Expect(QImageReader::imageFormat(backdrop) == "jpeg" && backdrop_size.width() >= 1920 &&
                   backdrop_size.height() >= 1080,
               "backdrop: not a JPEG of at least 1920 x 1080");
  const QString logo_path = DataPath(check.Root(), dir, ini.Value("Fullscreen", "LogoFile"));
  const QImage logo = ReadPictureFile(logo_path);
  // The size is tested first, so the corner and centre pixels are read only from a picture that
  // has them.
  check.Expect(logo.size() == QSize(kLogoPx, kLogoPx) && qAlpha(logo.pixel(0, 0)) == 0 &&
                   qAlpha(logo.pixel(kLogoPx / 2, kLogoPx / 2)) == 255 &&
                   logo_path.endsWith(QStringLiteral(".emf")),
               "logo: not a 64 x 64 metafile emblem with see-through surroundings");
  // Drawn anew at every zoom, the logo has no variant files; at twice the size it is the same
  // emblem.
  const QImage twice = ReadPictureFile(logo_path, 2);
  // The centre of the doubled picture, (kLogoPx, kLogoPx), corresponds to half those coordinates
  // in the plain one, and the two pixels must be identical.
  check.Expect(twice.size() == logo.size() * 2 && qAlpha(twice.pixel(0, 0)) == 0 &&
                   twice.pixel(kLogoPx, kLogoPx) == logo.pixel(kLogoPx / 2, kLogoPx / 2),
               "logo: not the same emblem drawn at twice the size");
}

}  // namespace

// Returns the number of failures, so 0 means that every check passed. A Config.ini that can't be
// opened ends the run with a count of 1, since the other checks need its values.
int CheckSkin(const QString& root) {
  Checker check(root);
  QFile file(root + QStringLiteral("/") + QString::fromLatin1(kConfigFile));
  if (!file.open(QIODevice::ReadOnly)) {
    check.Fail("data/Config.ini is missing");
    return check.Failures();
  }
  const IniText ini = ParseIni(file.readAll().toStdString());
  CheckFixedValues(check, ini);
  // Must come before the picture checks below, which read this vector. It looks for files in the
  // SkinDir that Config.ini names, even if CheckFixedValues has just rejected that value, so one
  // wrong folder can bring many further failures.
  const std::vector<QImage> pictures = CheckPictures(check, ini);
  CheckBody(check, pictures[1]);
  CheckButtons(check, pictures);
  CheckSegments(check, pictures);
  CheckGhosts(check, pictures);
  CheckItemReach(check, pictures);
  CheckDressing(check, ini);
  return check.Failures();
}

}  // namespace skin_art
