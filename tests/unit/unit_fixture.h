#pragma once
// A switched-on unit for the tests of modes, game, misses and watch: the main window after
// creation, with ten glyph sources a test can tell apart, sound started on the dummy driver,
// the random source seeded and the local time set. Helpers read back what the panel shows and
// which samples were played.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/tform1.h"
#include "support/test_env.h"

namespace morvik::test {

class UnitTest : public ::testing::Test {
 protected:
  UnitTest();

  // Switches the unit on as the start window's Play does: mode 0, every segment lit.
  void SwitchOn();
  // Presses and releases a button: down, `held_ms` of virtual time, up.
  void Click(void (Unit::*down)(), void (Unit::*up)(), int held_ms = 50);
  // From the switched-on unit to a running game: Game A (or B) clicked, the start delay over.
  void StartGame(bool game_a = true);
  // Advances to just after the next game tick (one tick interval).
  void Tick() { env.timers.Advance(form.unit.Timer_Game.Interval()); }

  // Puts the play state where a test needs it, display included: the item rows as "x" and "."
  // (cell 1 first), the hero at a place (0 for none), the gate (1 up, 2 down).
  void SetItems(const std::string& row1, const std::string& row2);
  void PlaceHero(int position);
  void SetGate(int gate);

  // The four digit positions as text: the glyph each shows, ' ' where blank, '?' for a picture
  // that is no glyph.
  std::string DigitsShown() const;
  // Names of the visible controls among the unit's segments and button pictures.
  std::set<std::string> Shown() const;
  // The item rows as the segments show them: "x" for a visible item, "." otherwise, cell 1 first.
  std::string RowShown(int row) const;
  // The hero places whose segment is visible, e.g. "3", "" when none.
  std::string HeroShown() const;
  // Names of the samples played since the last call ("Start", "Moveup", ...), and clears them.
  std::vector<std::string> TakeSounds();
  // The names of the enabled timers with their intervals, e.g. "Timer_Game@520".
  std::set<std::string> RunningTimers() const;

  TestEnv env;
  TForm1 form{env.host};
};

}  // namespace morvik::test
