#pragma once
// The default skin as the window pictures use it: its committed pictures, read from data/ (the
// skin generator draws them first), put together into the unit as the main window shows it,
// so that the packaging, the portrait and the manual show exactly the unit the program shows.

#include <QImage>
#include <QRect>
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace window_art {

// A moment of the unit: the segments shown, by name, and the four digit positions (' ' blank).
struct UnitScene {
  std::vector<std::string> shown;
  std::string digits = "    ";
};

class DefaultSkin {
 public:
  // Reads every picture from `root`/data/Graphics/Skin; the names of any that are missing or
  // unreadable are in Missing().
  explicit DefaultSkin(const QString& root);
  const std::vector<std::string>& Missing() const { return missing_; }

  // The whole unit, 564 x 372, see-through outside its outline, with the body, the scene's
  // segments and the glass sheen laid over them in the window's order.
  QImage Unit(const UnitScene& scene) const;
  // The unit shrunk to `size` design pixels drawn at `scale` with area averaging, its outline's
  // edge kept clean; a painter draws it at `size`.
  QImage SmallUnit(const UnitScene& scene, QSize size, int scale) const;
  // The rectangle of segment `name` on the body.
  QRect RectOf(const std::string& name) const;

 private:
  std::map<std::string, QImage> pictures_;
  std::vector<std::string> missing_;
};

// A moment of Game A: 12 points, the hero striding into place 5, crates and drums on their way,
// the gate open. The packaging, the portrait and the manual's first page show it.
UnitScene GameScene();

}  // namespace window_art
