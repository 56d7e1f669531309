#pragma once
// The game's rules that are plain data: where Left and Right take the hero, which item cell hits
// which hero places, how fast the game runs and how many items it allows, and whether a freed
// entrance cell receives a new item. Pure, so each is tested as a table.

#include <array>

namespace morvik {

// Hero places: 0 no hero, 1-9 on the path, 11 past the gate (there is no 10).
inline constexpr int kHeroGone = 0;
inline constexpr int kHeroPastGate = 11;
inline constexpr int kGateUp = 1;
inline constexpr int kGateDown = 2;

struct HeroMove {
  int right;  // kNoMove where Right does nothing
  int left;
};
inline constexpr int kNoMove = -1;

// Right from an odd place goes two on, from an even place one; Left from an odd place one back,
// from an even place two, and 2 goes to 1. Right at 9 only scores when the gate is up, which the
// caller decides; Right from 0 is the hero's entry.
inline constexpr std::array<HeroMove, 12> kHeroMoves = {{
    {1, kNoMove},        // 0
    {3, kNoMove},        // 1
    {3, 1},              // 2
    {5, 2},              // 3
    {5, 2},              // 4
    {7, 4},              // 5
    {7, 4},              // 6
    {9, 6},              // 7
    {9, 6},              // 8
    {kHeroPastGate, 8},  // 9
    {kNoMove, kNoMove},  // 10, not a place
    {kNoMove, kNoMove},  // 11
}};

// Miss types 1-9: the item cell that hits, the hero places on its column, and the miss picture
// (index into Vid_Miss) that shows the accident.
struct MissCell {
  int row;
  int cell;
  int first_place;
  int last_place;
  int picture;
};
inline constexpr std::array<MissCell, 10> kMissCells = {{
    {0, 0, 0, 0, 0},  // 0: no miss
    {1, 1, 1, 1, 1},
    {2, 2, 2, 3, 2},
    {2, 3, 2, 3, 2},
    {1, 4, 4, 5, 3},
    {1, 5, 4, 5, 3},
    {2, 6, 6, 7, 4},
    {2, 7, 6, 7, 4},
    {1, 8, 8, 9, 5},
    {1, 9, 8, 9, 5},
}};

// The miss types whose column holds each hero place, lowest first, 0 where there is none: a
// place lies on one column, and a column has two cells, so the collision test looks at no more
// than those two. A third type on one place would not compile.
inline constexpr std::array<std::array<int, 2>, 12> kMissTypesAt = [] {
  std::array<std::array<int, 2>, 12> at{};
  std::array<int, 12> found{};
  for (int type = 1; type < static_cast<int>(kMissCells.size()); ++type) {
    for (int place = kMissCells[type].first_place; place <= kMissCells[type].last_place; ++place) {
      at[place][found[place]++] = type;
    }
  }
  return at;
}();

struct Level {
  int item_limit;
  int interval_ms;
};

// The speed table: the item limit and the tick interval have their own bands over the score's
// last two digits, so every hundred points the game starts over at its first band. Outside the
// two game modes the answer is {0, 0}: there is no game to pace.
constexpr Level LevelFor(int mode, int score) {
  struct Band {
    int from;
    int value;
  };
  constexpr Band kLimitA[] = {{0, 1}, {4, 3}, {30, 5}};
  constexpr Band kLimitB[] = {{0, 1}, {4, 4}, {24, 6}};
  constexpr Band kIntervalA[] = {{0, 520}, {40, 440}, {70, 380}};
  constexpr Band kIntervalB[] = {{0, 440}, {40, 380}, {70, 320}};
  if (mode != 8 && mode != 9) return {0, 0};
  const int s = score % 100;
  const Band* limits = mode == 8 ? kLimitA : kLimitB;
  const Band* intervals = mode == 8 ? kIntervalA : kIntervalB;
  Level level{};
  for (int i = 0; i < 3; ++i) {
    if (s >= limits[i].from) level.item_limit = limits[i].value;
    if (s >= intervals[i].from) level.interval_ms = intervals[i].value;
  }
  return level;
}

// Whether the entrance cell a row has just freed gets a new item. `draw` is the random number
// 0-3 drawn on every tick; each later rule overrides the ones before.
constexpr bool NewItemEnters(int draw, bool neighbour_holds_item, int items_on_screen,
                             int item_limit) {
  bool enters = draw == 0;
  if (neighbour_holds_item) enters = false;  // two items never enter back to back
  if (items_on_screen >= item_limit) enters = false;
  if (items_on_screen == 0) enters = true;  // an empty screen always receives an item
  return enters;
}

}  // namespace morvik
