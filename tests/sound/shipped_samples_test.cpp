// The six samples the program ships, as tools/sound_synth writes them: in the program's format,
// within the lengths the game's timing leaves them, audible and unclipped, and loadable.

#include <gtest/gtest.h>

#include "audio/fsound.h"
#include "support/audio_fixture.h"
#include "support/test_env.h"

namespace morvik {
namespace {

// Upward crossings of zero: a measure of pitch for a steady square wave.
int Crossings(const std::vector<int16_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n;
}

TEST(ShippedSamplesTest, SixPiezoBeepsInTheProgramsFormat) {
  struct Case {
    const char* file;
    int min_ms;
    int max_ms;
  };
  // Start must end before the start delay (3450 ms); a tick must end long before the next one.
  const Case cases[] = {{"Start.wav", 500, 3449}, {"Moveup.wav", 10, 59},
                        {"Movedown.wav", 10, 59}, {"Point.wav", 50, 400},
                        {"Miss.wav", 350, 450},   {"Gameover.wav", 1000, 3599}};
  for (const Case& c : cases) {
    const std::string path = test::SourceDir() + "/data/Sound/" + c.file;
    const test::WavFile wav = test::ReadWav(path);
    ASSERT_TRUE(wav.ok) << "file=" << c.file;
    EXPECT_EQ(wav.rate_hz, 22050) << "file=" << c.file;
    EXPECT_EQ(wav.channels, 1) << "file=" << c.file;
    const int length_ms = static_cast<int>(wav.samples.size() * 1000 / 22050);
    EXPECT_GE(length_ms, c.min_ms) << "file=" << c.file;
    EXPECT_LE(length_ms, c.max_ms) << "file=" << c.file;
    const int peak = test::Analyse(wav.samples).peak;
    EXPECT_GT(peak, 32767 / 4) << "file=" << c.file << " is too quiet";
    EXPECT_LT(peak, 32767 * 3 / 4) << "file=" << c.file << " is too loud";
    EXPECT_EQ(wav.samples.back(), 0) << "file=" << c.file << " ends with a click";

    audio::FSOUND_SAMPLE* sample =
        audio::FSOUND_Sample_Load(-1, path.c_str(), audio::FSOUND_2D, 0, 0);
    EXPECT_NE(sample, nullptr) << "file=" << c.file;
    audio::FSOUND_Sample_Free(sample);
  }
  // The two row ticks are told apart by pitch.
  const auto up = test::ReadWav(test::SourceDir() + "/data/Sound/Moveup.wav").samples;
  const auto down = test::ReadWav(test::SourceDir() + "/data/Sound/Movedown.wav").samples;
  EXPECT_GT(Crossings(up), Crossings(down) + 10);
}

}  // namespace
}  // namespace morvik
