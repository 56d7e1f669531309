#pragma once
// The calls the sound layer received, recorded through its call-log seam. The log is installed
// when the test binary starts, before any test runs, so that "the library was not called" can
// be checked from the first call on.

#include <string>
#include <vector>

namespace morvik::test {

// The calls since the last ClearSoundCalls, in order, as the layer writes them.
const std::vector<std::string>& SoundCalls();
void ClearSoundCalls();

}  // namespace morvik::test
