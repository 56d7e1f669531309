// Rendering: the square wave is made at eight times the output rate so that its harmonics can be
// filtered before they fold back as false tones; two one-pole low-passes take off the harsh top
// (their step response never overshoots, so the level stays below full scale) and an average of
// each eight samples brings the rate down.

#include "piezo.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace sound_synth {

namespace {

constexpr int kOversample = 8;
constexpr double kCutoffHz = 4500;
constexpr double kAttackMs = 2;
constexpr double kReleaseMs = 4;

// A linear rise and fall at each tone's ends, so that no tone starts or stops with a click.
double Envelope(double t_ms, double duration_ms) {
  const double rise = std::min(1.0, t_ms / kAttackMs);
  const double fall = std::min(1.0, (duration_ms - t_ms) / kReleaseMs);
  return std::max(0.0, std::min(rise, fall));
}

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<int16_t> Render(const std::vector<Tone>& melody, double level) {
  const double fine_rate = static_cast<double>(kRateHz) * kOversample;
  const double a = 1 - std::exp(-2 * std::numbers::pi * kCutoffHz / fine_rate);
  double stage1 = 0;
  double stage2 = 0;
  double phase = 0;  // in cycles; carried over so that glides and notes join smoothly
  std::vector<int16_t> out;
  double sum = 0;
  int summed = 0;
  for (const Tone& tone : melody) {
    const long fine_samples = std::lround(tone.duration_ms * fine_rate / 1000);
    for (long i = 0; i < fine_samples; ++i) {
      const double t = static_cast<double>(i) / fine_samples;
      double x = 0;
      if (tone.start_hz > 0) {
        // A glide moves evenly in pitch, not in frequency, as the ear hears it.
        const double hz = tone.start_hz * std::pow(tone.end_hz / tone.start_hz, t);
        phase += hz / fine_rate;
        phase -= std::floor(phase);
        x = (phase < 0.5 ? 1.0 : -1.0) * Envelope(t * tone.duration_ms, tone.duration_ms);
      }
      stage1 += a * (x - stage1);
      stage2 += a * (stage1 - stage2);
      sum += stage2;
      if (++summed == kOversample) {
        out.push_back(static_cast<int16_t>(std::lround(sum / kOversample * level * 32767)));
        sum = 0;
        summed = 0;
      }
    }
  }
  return out;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLe(out, 36 + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kRateHz, 4);
  PutLe(out, kRateHz * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, data_bytes, 4);
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace sound_synth
