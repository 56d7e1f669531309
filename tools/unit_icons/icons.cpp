#include "icons.h"

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>

#include "face/skin_design.h"
#include "unit_palette.h"

namespace unit_icons {

namespace {

// A moment of play: the hero half-way across, a few items in both rows, the gate up.
const char* const kLitSegments[] = {
    "im_hero_05",   "im_item_1_02", "im_item_1_06", "im_item_1_09",
    "im_item_2_03", "im_item_2_07", "im_gate_1_up", "im_panel_game_a",
};

QRect ToQRect(const forms::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

QImage SkinPicture(const QString& root, const char* name) {
  return QImage(root + QStringLiteral("/data/Graphics/Skin/") + QString::fromLatin1(name) +
                QStringLiteral(".png"));
}

// The unit simplified for a small icon, every part on whole pixels so that nothing blurs: the
// rimmed body at the unit's proportions, the bezel and LCD in its upper middle, a button on each
// side of the LCD and the row of three below it.
QImage DrawSimpleUnit(int size_px) {
  using namespace unit_palette;
  const auto px = [size_px](double share) { return static_cast<int>(share * size_px + 0.5); };
  const int unit = std::max(1, size_px / 16);  // one pixel at 16 to 24, two at 32
  const int body_h = px(0.68);
  const QRect body(0, (size_px - body_h) / 2, size_px, body_h);
  const int bezel_w = px(0.5), bezel_h = px(0.68 * 0.55);
  const QRect bezel((size_px - bezel_w) / 2, body.top() + 2 * unit, bezel_w, bezel_h);
  const QRect lcd = bezel.adjusted(unit, unit, -unit, -unit);
  const int side_px = std::max(2, px(0.125));
  const int side_top = lcd.center().y() - side_px / 2 + (side_px % 2 == 0 ? 1 : 0);
  // Centred between the rim and the bezel.
  const int side_left = unit + (bezel.left() - unit - side_px + 1) / 2;
  const int pill_w = std::max(2, px(0.125)), pill_h = std::max(1, px(0.08)), gap = unit;
  const int row_w = 3 * pill_w + 2 * gap;
  const int below = body.bottom() - unit - bezel.bottom();
  const int pill_top = bezel.bottom() + 1 + std::max(0, (below - pill_h + 1) / 2);

  QImage icon(size_px, size_px, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setPen(Qt::NoPen);
  // A dark rim, whose corners are cut by one pixel (two from 32 pixels on), sets the cream body
  // off a light panel as the large icons' edge does.
  painter.fillRect(body.adjusted(unit, 0, -unit, 0), kRimLight);
  painter.fillRect(body.adjusted(0, unit, 0, -unit), kRimLight);
  painter.fillRect(body.adjusted(unit, unit, -unit, -unit), kPlateLight);
  painter.fillRect(bezel, kPrintNavy);
  painter.fillRect(lcd, kGlassLight);
  painter.fillRect(QRect(side_left, side_top, side_px, side_px), kButtonLight);
  painter.fillRect(QRect(size_px - side_left - side_px, side_top, side_px, side_px), kButtonLight);
  for (int i = 0; i < 3; ++i) {
    painter.fillRect(QRect((size_px - row_w) / 2 + i * (pill_w + gap), pill_top, pill_w, pill_h),
                     kButtonDark);
  }
  painter.end();
  return icon;
}

// Draws `source` scaled to fit a size x size square, centred, smoothly.
QImage Fit(const QImage& source, int size_px) {
  QImage icon(size_px, size_px, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  const QSize fitted = source.size().scaled(size_px, size_px, Qt::KeepAspectRatio);
  const QImage scaled = source.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&icon);
  painter.drawImage((size_px - fitted.width()) / 2, (size_px - fitted.height()) / 2, scaled);
  painter.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

int Fault(const QString& path, const char* what) {
  std::fprintf(stderr, "icon check: %s: %s\n", qPrintable(path), what);
  return 1;
}

}  // namespace

QImage DrawUnit(const QString& root) {
  const auto& design = morvik::SkinDesign();
  const QImage body = SkinPicture(root, design[1].name);
  if (body.isNull()) return {};
  QImage unit(body.size(), QImage::Format_ARGB32_Premultiplied);
  unit.fill(Qt::transparent);
  QPainter painter(&unit);
  painter.drawImage(0, 0, body);
  for (const char* name : kLitSegments) {
    for (int n = 1; n <= 85; ++n) {
      if (std::string(design[n].name) != name) continue;
      painter.drawImage(design[n].rect.left, design[n].rect.top, SkinPicture(root, name));
    }
  }
  painter.drawImage(ToQRect(design[2].rect).topLeft(), SkinPicture(root, design[2].name));
  painter.end();
  return unit;
}

QImage DrawIcon(const QImage& unit, int size_px) {
  return size_px >= kWholeUnitFrom_px ? Fit(unit, size_px) : DrawSimpleUnit(size_px);
}

QString IconPath(const QString& root, int size_px) {
  const QString size = QString::number(size_px);
  return root + QStringLiteral("/packaging/icons/hicolor/") + size + QStringLiteral("x") + size +
         QStringLiteral("/apps/") + QString::fromLatin1(kAppId) + QStringLiteral(".png");
}

int CheckIcons(const QString& root) {
  int faults = 0;
  const QImage unit = DrawUnit(root);
  if (unit.isNull()) return Fault(root, "the skin's body picture cannot be read");
  for (int size_px : kSizes_px) {
    const QString path = IconPath(root, size_px);
    const QImage icon(path);
    if (icon.isNull()) {
      faults += Fault(path, "missing or unreadable");
      continue;
    }
    if (icon.size() != QSize(size_px, size_px)) faults += Fault(path, "not of its size");
    if (!icon.hasAlphaChannel() || qAlpha(icon.pixel(0, 0)) != 0) {
      faults += Fault(path, "the corner is not see-through");
    }
    // A small icon is drawn on whole pixels: nothing half see-through, no blurred edge.
    bool whole_pixels = true;
    for (int y = 0; y < icon.height() && size_px < kWholeUnitFrom_px; ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        const int alpha = qAlpha(icon.pixel(x, y));
        whole_pixels = whole_pixels && (alpha == 0 || alpha == 255);
      }
    }
    if (!whole_pixels) faults += Fault(path, "a small icon has half see-through pixels");
    // Drawn from the skin as it is now: within a little of a fresh drawing, pixel by pixel.
    const QImage fresh = DrawIcon(unit, size_px);
    int off = 0;
    for (int y = 0; y < icon.height() && icon.size() == fresh.size(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        const QRgb a = icon.pixel(x, y), b = fresh.pixel(x, y);
        if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b)) >
            16) {
          ++off;
        }
      }
    }
    if (off > 0) faults += Fault(path, "differs from the skin: run tools/unit_icons/generate.sh");
  }
  return faults;
}

}  // namespace unit_icons
