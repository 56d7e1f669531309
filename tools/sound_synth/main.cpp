// Writes the unit's six samples into the folder given as the argument: square-wave beeps as the
// unit's piezo speaker makes them. Start and Gameover are short jingles, Moveup and Movedown the
// ticks of the two item rows (one pitch apart, so the ear follows the alternation), Point a
// rising chirp, Miss a falling buzz.

#include <cstdio>
#include <string>
#include <vector>

#include "piezo.h"

namespace {

using sound_synth::Note;
using sound_synth::Rest;
using sound_synth::Tone;

// Pitches of the equal-tempered scale.
constexpr double kG5 = 783.99;
constexpr double kA5 = 880.00;
constexpr double kB5 = 987.77;
constexpr double kC6 = 1046.50;
constexpr double kD6 = 1174.66;
constexpr double kE6 = 1318.51;
constexpr double kG6 = 1567.98;
constexpr double kA6 = 1760.00;
constexpr double kC7 = 2093.00;

// Every sample ends on a short rest, so that the filter has settled to silence.
constexpr int kTailMs = 6;

struct Sample {
  const char* file_name;
  std::vector<Tone> melody;
};

std::vector<Sample> Samples() {
  return {
      {"Start.wav",
       {Note(kC6, 110), Rest(30), Note(kE6, 110), Rest(30), Note(kG6, 110), Rest(30),
        Note(kC7, 220), Rest(70), Note(kG6, 110), Rest(30), Note(kC7, 380), Rest(kTailMs)}},
      {"Moveup.wav", {Note(kA6, 28), Rest(kTailMs)}},
      {"Movedown.wav", {Note(kE6, 28), Rest(kTailMs)}},
      {"Point.wav", {{1400, 3300, 70}, Note(3300, 60), Rest(kTailMs)}},
      {"Miss.wav", {{520, 190, 300}, Note(190, 94), Rest(kTailMs)}},
      {"Gameover.wav",
       {Note(kG6, 180), Rest(50), Note(kE6, 180), Rest(50), Note(kC6, 180), Rest(50),
        Note(kG5, 320), Rest(120), Note(kA5, 160), Rest(40), Note(kB5, 160), Rest(40),
        Note(kD6, 160), Rest(40), Note(kC6, 700), Rest(kTailMs)}},
  };
}

// Well below full scale: loud enough to hear over the game, never clipping.
constexpr double kLevel = 0.45;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_synth <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const Sample& sample : Samples()) {
    const std::vector<int16_t> pcm = sound_synth::Render(sample.melody, kLevel);
    const std::string path = folder + "/" + sample.file_name;
    if (!sound_synth::WriteWav(path, pcm)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-14s %6.0f ms\n", sample.file_name,
                1000.0 * static_cast<double>(pcm.size()) / sound_synth::kRateHz);
  }
  return 0;
}
