#pragma once
// The adapter between the libretro core and the unit's core: the one place that knows the unit's
// own interface. It owns the unit with its timers, loads the skin for its picture, turns the
// pad's buttons into the unit's presses and releases, and hands out what the unit produced since
// last asked: whether the picture changed, the sounds to play and when, a high score to keep.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libretro/state_stream.h"
#include "system/data_folders.h"
#include "timing/clock.h"
#include "timing/random.h"
#include "timing/timer_queue.h"
#include "unit/unit.h"

namespace libretro {

// A sound the unit played, and the moment on its timers' clock: a tick in the middle of a frame
// sounds from that millisecond of the frame's sound on.
struct TimedSound {
  morvik::Sample sample;
  int64_t at_ms;
};

struct HighScores {
  int game_a = 0;
  int game_b = 0;
  bool operator==(const HighScores&) const = default;
};

// Tells the player of a damaged or missing skin, in the program's own words.
using Report = std::function<void(const std::string& error)>;

class UnitSession {
 public:
  // The unit on the given clock, random source and timers, its skin looked up in `data`.
  UnitSession(timing::TimerQueue& timers, const timing::LocalClock& clock, timing::Random& random,
              Report report, const sys::DataFolders& data);
  ~UnitSession();
  UnitSession(const UnitSession&) = delete;
  UnitSession& operator=(const UnitSession&) = delete;

  // Loads the skin and switches the unit on with the stored high scores. False when there is no
  // skin to show (its message has been reported).
  bool Start(HighScores stored);

  void Press(morvik::Button button);
  void Release(morvik::Button button);

  // The unit's size in design pixels.
  int Width() const;
  int Height() const;
  // Paints the unit at `scale` times its size into `pixels` (XRGB8888, `pitch` pixels a row),
  // the see-through parts in the skin's full-screen background colour: the places of the
  // segments that changed since the last paint, or all of it at a new scale. False when
  // nothing changed.
  bool Paint(uint32_t* pixels, int pitch, int scale);

  // What the unit asked for since the last call.
  std::vector<TimedSound> TakeSounds();
  // The high scores when one was beaten since the last call.
  std::optional<HighScores> TakeNewHighScores();

  // The unit's whole state, its timers with it.
  void Save(StateWriter& out) const;
  bool Restore(StateReader& in);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  Report report_;
  const sys::DataFolders& data_;
};

}  // namespace libretro
