#include "support/sound_calls.h"

#include "audio/fsound.h"

namespace morvik::test {

namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Installed before main, for the whole run of the test binary.
const bool kInstalled = [] {
  audio::FSOUND_SetCallLog(&Log());
  return true;
}();

}  // namespace

const std::vector<std::string>& SoundCalls() { return Log(); }

void ClearSoundCalls() { Log().clear(); }

}  // namespace morvik::test
