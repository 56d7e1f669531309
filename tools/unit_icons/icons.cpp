#include "icons.h"

#include <QDir>
#include <QPainter>
#include <cstdio>
#include <string>

#include "shell/skin_design.h"

namespace unit_icons {

namespace {

// A moment of play: the hero half-way across, a few items in both rows, the gate up.
const char* const kLitSegments[] = {
    "im_hero_05",   "im_item_1_02", "im_item_1_06", "im_item_1_09",
    "im_item_2_03", "im_item_2_07", "im_gate_1_up", "im_panel_game_a",
};

QImage SkinPicture(const QString& root, const char* name) {
  return QImage(root + QStringLiteral("/data/Graphics/Skin/") + QString::fromLatin1(name) +
                QStringLiteral(".png"));
}

QRect ToQRect(const forms::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The LCD and its bezel: the area the shown segments lie in (the panel from Image14, the hero,
// misses, gate and items from Image49; the digit glyphs between are sources, never shown), with
// a margin.
QRect LcdArea() {
  QRect area;
  for (int n = 14; n <= 85; ++n) {
    if (n >= 39 && n <= 48) continue;
    area = area.united(ToQRect(morvik::SkinDesign()[n].rect));
  }
  constexpr int kBezel_px = 24;
  return area.adjusted(-kBezel_px, -kBezel_px, kBezel_px, kBezel_px);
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
  return Fit(size_px >= kWholeUnitFrom_px ? unit : unit.copy(LcdArea()), size_px);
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
