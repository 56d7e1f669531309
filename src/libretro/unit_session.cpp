#include "libretro/unit_session.h"

#include <QColor>
#include <algorithm>
#include <utility>

#include "face/skin_values.h"
#include "face/unit_skin.h"
#include "forms/types.h"
#include "libretro/unit_state.h"
#include "system/ini_reader.h"
#include "system/paths.h"
#include "system/worker_pool.h"
#include "unit/unit.h"

namespace libretro {

namespace {

// The skin's full-screen background colour, which stands for the see-through colour outside a
// window; black when the skin gives none that reads.
uint32_t BackgroundOf(const sys::DataFolders& data, const Report& report) {
  const sys::IniFile ini = sys::IniFile::Open(data.Find("Config.ini"));
  const morvik::skin::ColourValue bg =
      morvik::skin::ParseColour(ini.ReadString("Fullscreen", "BgColor", "$00000000"));
  if (!bg.error.empty()) {
    report(bg.error);
    return 0;
  }
  return bg.colour.ToRgb();
}

// A pixel of the composed unit over the background: see-through parts show the background, and
// a part seen through only in part is mixed with it.
uint32_t OverBackground(QRgb pixel, uint32_t background) {
  const uint32_t alpha = static_cast<uint32_t>(qAlpha(pixel));
  if (alpha == 255) return pixel & 0xffffffu;
  const auto mix = [&](uint32_t front, uint32_t back) {
    return (front * alpha + back * (255 - alpha) + 127) / 255;
  };
  return mix(static_cast<uint32_t>(qRed(pixel)), background >> 16) << 16 |
         mix(static_cast<uint32_t>(qGreen(pixel)), (background >> 8) & 0xff) << 8 |
         mix(static_cast<uint32_t>(qBlue(pixel)), background & 0xff);
}

// A segment's place within the unit's picture; a damaged skin's places may lie anywhere.
QRect PlaceIn(const forms::Rect& place, int width, int height) {
  const int left = std::clamp(place.left, 0, width);
  const int top = std::clamp(place.top, 0, height);
  return QRect(left, top, std::clamp(place.Right(), 0, width) - left,
               std::clamp(place.Bottom(), 0, height) - top);
}

}  // namespace

struct UnitSession::Parts {
  Parts(timing::TimerQueue& timers, const timing::LocalClock& clock, timing::Random& random)
      : unit(timers, clock, random) {}
  morvik::Unit unit;
  morvik::face::UnitSkin skin;
  uint32_t background = 0;
  morvik::face::SharperSkin sharper{0, {}};  // of the last paint's scale, 0 before the first
  std::vector<TimedSound> sounds;
  std::optional<HighScores> new_scores;
};

UnitSession::UnitSession(timing::TimerQueue& timers, const timing::LocalClock& clock,
                         timing::Random& random, Report report, const sys::DataFolders& data)
    : parts_(std::make_unique<Parts>(timers, clock, random)),
      report_(std::move(report)),
      data_(data) {
  morvik::Unit& unit = parts_->unit;
  unit.on_sound = [this, &timers](morvik::Sample sample) {
    parts_->sounds.push_back({sample, timers.NowMs()});
  };
  // Both scores are kept together, the beaten one as told.
  unit.on_high_score = [this](int game, int score) {
    HighScores scores{parts_->unit.Gam_HiScore1, parts_->unit.Gam_HiScore2};
    (game == 1 ? scores.game_a : scores.game_b) = score;
    parts_->new_scores = scores;
  };
}

UnitSession::~UnitSession() = default;

bool UnitSession::Start(HighScores stored) {
  if (!sys::FileExists(data_.Find("Config.ini"))) {
    report_("Configuration file (Config.ini) not found. Please reinstall the game.");
    return false;
  }
  {
    // The pictures are decoded beside the loading thread as the program decodes them; the
    // threads end with the load.
    sys::WorkerPool workers(sys::WorkerPool::DefaultThreads());
    morvik::face::UnitSkinLoad load = morvik::face::LoadUnitSkin(data_, workers);
    if (!load.error.empty()) report_(load.error);
    parts_->skin = std::move(load.skin);
  }
  if (Width() <= 0 || Height() <= 0) {
    report_("The skin gives the unit no size: GameWidth and GameHeight of [Common] in Config.ini.");
    return false;
  }
  parts_->background = BackgroundOf(data_, report_);
  morvik::Unit& unit = parts_->unit;
  unit.Gam_HiScore1 = stored.game_a;
  unit.Gam_HiScore2 = stored.game_b;
  unit.SwitchOn();
  return true;
}

int UnitSession::Width() const { return parts_->skin.width; }
int UnitSession::Height() const { return parts_->skin.height; }

bool UnitSession::Paint(uint32_t* pixels, int pitch, int scale) {
  const auto changed = parts_->unit.TakeChanged();
  // Only the places of the segments that changed are painted again, unless the picture is new.
  QRect dirty = parts_->sharper.scale == scale ? QRect() : QRect(0, 0, Width(), Height());
  for (size_t n = 1; n < changed.size(); ++n) {
    if (changed[n]) dirty |= PlaceIn(parts_->skin.segments[n].place, Width(), Height());
  }
  if (dirty.isEmpty()) return false;
  // Drawn larger as the zoomed window draws the unit: from the sharper pictures beside the skin's.
  if (parts_->sharper.scale != scale)
    parts_->sharper = morvik::face::LoadSharperSkin(parts_->skin, scale);
  const QImage face = morvik::face::ComposeUnit(parts_->skin, parts_->unit, parts_->sharper, dirty);
  const QPoint at = dirty.topLeft() * scale;
  for (int y = 0; y < face.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(face.constScanLine(y));
    uint32_t* out = pixels + static_cast<size_t>(at.y() + y) * static_cast<size_t>(pitch) +
                    static_cast<size_t>(at.x());
    for (int x = 0; x < face.width(); ++x) out[x] = OverBackground(line[x], parts_->background);
  }
  return true;
}

void UnitSession::Press(morvik::Button button) { parts_->unit.Press(button); }
void UnitSession::Release(morvik::Button button) { parts_->unit.Release(button); }

std::vector<TimedSound> UnitSession::TakeSounds() { return std::exchange(parts_->sounds, {}); }

std::optional<HighScores> UnitSession::TakeNewHighScores() {
  return std::exchange(parts_->new_scores, std::nullopt);
}

void UnitSession::Save(StateWriter& out) const { Write(Capture(parts_->unit), out); }

bool UnitSession::Restore(StateReader& in) {
  const std::optional<UnitState> state = Read(in);
  if (!state) return false;
  Apply(*state, parts_->unit);
  parts_->sounds.clear();
  parts_->new_scores.reset();
  return true;
}

}  // namespace libretro
