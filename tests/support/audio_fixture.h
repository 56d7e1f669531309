#pragma once
// What the sound tests need around the real mixer: WAV files they write themselves (square-wave
// tones of a chosen length and level, so each one is easy to find again in the output), a reader
// for our own WAV files, and SDL's disk driver pointed at a temporary file that is read back as
// the device output.

#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

namespace morvik::test {

// A 22050 Hz mono 16-bit PCM file: a square wave of ±amplitude, never zero, that changes sign
// every `half_period` frames (10: about 1100 Hz).
void WriteToneWav(const std::string& path, int frames, int16_t amplitude, int half_period = 10);
void WriteTextFile(const std::string& path, const std::string& text);

struct WavFile {
  bool ok = false;
  int rate_hz = 0;
  int channels = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};
// Reads a canonical PCM WAV file (the layout our generator writes).
WavFile ReadWav(const std::string& path);

// Where the sound in an output lies: first and last non-silent frame, how many there are, and
// the largest level.
struct Sounding {
  long first = -1;
  long last = -1;
  long count = 0;
  int peak = 0;
};
Sounding Analyse(const std::vector<int16_t>& frames);

// Points SDL at the disk driver (before FSOUND_Init, which reads the variables) with no delay, so
// the output is written as fast as it is mixed.
class DiskOutput {
 public:
  DiskOutput();
  ~DiskOutput();

  std::string Path() const;
  // Frames (left channel) the file holds now; the writer's buffer may still hold a few more.
  size_t FramesNow() const;
  // Everything the device was given (left channel): once nothing sounds any more and the device
  // has gone to sleep, it is closed (FSOUND_Close), which completes the file.
  std::vector<int16_t> PlayedOut() const;

 private:
  QTemporaryDir dir_;
};

// Waits until the open device has gone to sleep; false when it does not within the test's
// patience.
bool WaitUntilAsleep();

}  // namespace morvik::test
