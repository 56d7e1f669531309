#pragma once
// The unit's six sounds, and the file each one is read from.

#include <array>
#include <cstddef>

namespace libretro {

enum class UnitSound { kGameover, kMiss, kPoint, kStart, kMoveup, kMovedown };
inline constexpr size_t kUnitSoundCount = 6;

inline constexpr std::array<const char*, kUnitSoundCount> kUnitSoundFiles = {
    "Sound/Gameover.wav", "Sound/Miss.wav",   "Sound/Point.wav",
    "Sound/Start.wav",    "Sound/Moveup.wav", "Sound/Movedown.wav",
};

}  // namespace libretro
