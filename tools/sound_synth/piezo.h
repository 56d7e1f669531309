#pragma once
// A piezo speaker in code: a melody of square-wave tones (a tone may glide from one pitch to
// another), rendered oversampled, softened by a gentle low-pass and written as a 16-bit mono
// PCM WAV file at the program's 22050 Hz.

#include <cstdint>
#include <string>
#include <vector>

namespace sound_synth {

constexpr int kRateHz = 22050;

struct Tone {
  double start_hz;  // 0: a rest
  double end_hz;    // equal to start_hz for a steady pitch
  int duration_ms;
};

// A steady note, and a rest.
inline Tone Note(double hz, int duration_ms) { return {hz, hz, duration_ms}; }
inline Tone Rest(int duration_ms) { return {0, 0, duration_ms}; }

// The melody as 16-bit samples at kRateHz, its peak at `level` of full scale.
std::vector<int16_t> Render(const std::vector<Tone>& melody, double level);

// False when the file could not be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples);

}  // namespace sound_synth
