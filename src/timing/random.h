#pragma once
// The pseudo-random source of the game's items: uniform, seedable, so tests replay a game. The
// draw is built on the engine's raw output alone, so one seed gives the same game with every
// standard library.

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace timing {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // The engine's whole state in the standard library's own text form, for save states; Restore
  // takes it back, or changes nothing and says false when the text is not such a state.
  std::string State() const {
    std::ostringstream out;
    out << engine_;
    return out.str();
  }
  bool Restore(const std::string& state) {
    std::istringstream in(state);
    std::mt19937 engine;
    if (!(in >> engine)) return false;
    engine_ = engine;
    return true;
  }
  // A uniform integer from 0 to range - 1, for a range of 1 or more. Raw draws at or above the
  // largest multiple of range are thrown away, so the remainder is exactly uniform; for a power
  // of two nothing is thrown away.
  int Next(int range) {
    const uint64_t span = static_cast<uint32_t>(range);
    const uint64_t accepted = (uint64_t{1} << 32) / span * span;
    uint64_t raw = engine_();
    while (raw >= accepted) raw = engine_();
    return static_cast<int>(raw % span);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace timing
