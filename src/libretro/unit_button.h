#pragma once
// The unit's buttons a player works from the front end (Set does nothing and has no pad button).

#include <cstddef>

namespace libretro {

enum class UnitButton { kGameA, kGameB, kTime, kLeft, kRight };
inline constexpr size_t kUnitButtonCount = 5;

}  // namespace libretro
