#pragma once
// The pseudo-random source of the game's items: uniform, seedable, so tests replay a game.

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // A uniform integer from 0 to range - 1.
  int Next(int range) { return std::uniform_int_distribution<int>(0, range - 1)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace platform
