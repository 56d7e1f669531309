#pragma once
// The default unit's colours: the cream faceplate with its navy and orange print, the orange
// buttons, the gold-rimmed navy bezel and the pale LCD glass. The skin is drawn in them, and the
// windows' pictures of the unit (packaging, portrait, manual) use them too, so every picture
// shows the same unit.

#include <QColor>

namespace unit_palette {

inline const QColor kPlateLight(236, 231, 219);
inline const QColor kPlateMiddle(214, 207, 192);
inline const QColor kPlateDark(196, 188, 172);
inline const QColor kRimLight(74, 78, 88);
inline const QColor kRimDark(36, 38, 44);
inline const QColor kPrintNavy(28, 40, 74);
inline const QColor kPrintOrange(214, 96, 40);
inline const QColor kBezelLight(38, 52, 92);
inline const QColor kBezelGold(196, 158, 74);
inline const QColor kGlassLight(206, 214, 192);
inline const QColor kGlassDark(182, 192, 168);
inline const QColor kButtonLight(244, 128, 70);
inline const QColor kButtonDark(198, 74, 30);
inline const QColor kButtonEdge(120, 40, 14);

}  // namespace unit_palette
