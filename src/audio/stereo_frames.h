#pragma once
// A WAV file's PCM as the mixer plays it, without a sound library: 16-bit stereo frames at the
// mixer's rate. 8-bit samples are centred and widened, 32-bit ones narrowed to their top 16 bits;
// a mono file sounds on both sides, a file of more than two channels keeps its first two. A file
// at another rate is resampled linearly, its length kept as the rates' ratio.

#include <cstdint>
#include <vector>

#include "audio/wav_file.h"

namespace audio {

std::vector<int16_t> StereoFrames(const WavPcm& wav, int rate_hz);

}  // namespace audio
