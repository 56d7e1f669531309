#pragma once
// The program's icon: the unit as the default skin draws it (its body, a moment of play lit on
// the LCD, the glass over it), on a see-through square. Large sizes show the whole unit; small
// ones draw it simplified on the pixel grid, in the skin's colours (the cream body, the dark
// bezel round the light LCD, the orange buttons beside it and the row of them below), which
// still reads as the unit where the whole picture shrunk would be a smudge.

#include <QImage>
#include <QString>
#include <vector>

namespace unit_icons {

// The identifier the desktop entry, the metainfo and the icons are named by.
inline constexpr const char* kAppId = "org.halvorne.Morvik";
// The hicolor sizes written; below kWholeUnitFrom_px the simplified unit is drawn. The build's
// window icon and the installed icons are these sizes.
inline const std::vector<int> kSizes_px = {16, 22, 24, 32, 48, 64, 128, 256, 512};
inline constexpr int kWholeUnitFrom_px = 48;

// The unit at its design size (564 x 372) from the skin pictures below `root`/data, or a null
// image when the body picture cannot be read.
QImage DrawUnit(const QString& root);
// One icon of size x size pixels from the drawn unit.
QImage DrawIcon(const QImage& unit, int size_px);
// Where an icon of that size lies below the repository root.
QString IconPath(const QString& root, int size_px);

// Checks the committed icons; prints each fault and returns their number.
int CheckIcons(const QString& root);

}  // namespace unit_icons
