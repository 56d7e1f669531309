// How soon a sample sounds after FSOUND_PlaySound, and what loading the six samples costs. The
// device is SDL's disk driver writing to /dev/null; a post-mix tap numbers the frames the mixer
// hands to the device and finds the first one that is not silent. Free-running ("fast"), the
// driver mixes as fast as it can; paced, it takes one buffer per buffer period like a sound
// card, so the wall time shows the wait for the next buffer.

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/fsound.h"

namespace {

using platform::FSOUND_SAMPLE;

const std::string kSoundDir = std::string(MORVIK_DATA_DIR) + "/Sound/";
const char* const kFiles[] = {"Gameover.wav", "Miss.wav",   "Point.wav",
                              "Start.wav",    "Moveup.wav", "Movedown.wav"};

std::atomic<long> mixed_frames{0};
std::atomic<long> first_sound_frame{-1};  // -1 while waiting, -2 while not armed

void Tap(void*, Uint8* stream, int len) {
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  const long frames = len / 4;  // 16-bit stereo
  const long base = mixed_frames.load();
  if (first_sound_frame.load() == -1) {
    for (long i = 0; i < frames; ++i) {
      if (samples[2 * i] != 0 || samples[2 * i + 1] != 0) {
        first_sound_frame.store(base + i);
        break;
      }
    }
  }
  mixed_frames.store(base + frames);
}

void OpenDiskDevice(bool paced) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  if (paced) {
    unsetenv("SDL_DISKAUDIODELAY");
  } else {
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  }
  platform::FSOUND_Init(22050, 64, 0);
}

void WaitForFrames(long frames) {
  const long until = mixed_frames.load() + frames;
  while (mixed_frames.load() < until) std::this_thread::yield();
}

void BM_PlayToFirstSound(benchmark::State& state) {
  OpenDiskDevice(state.range(0) != 0);
  FSOUND_SAMPLE* sample = platform::FSOUND_Sample_Load(-1, (kSoundDir + "Start.wav").c_str(),
                                                       platform::FSOUND_2D, 0, 0);
  first_sound_frame.store(-2);
  Mix_SetPostMix(Tap, nullptr);
  long total_frames = 0;
  long worst_frames = 0;
  for (auto _ : state) {
    platform::FSOUND_StopSound(platform::FSOUND_ALL);
    WaitForFrames(1024);  // at least one whole silent buffer after the stop
    const long called_at = mixed_frames.load();
    first_sound_frame.store(-1);
    const auto start = std::chrono::steady_clock::now();
    platform::FSOUND_PlaySound(0, sample);
    while (first_sound_frame.load() < 0) std::this_thread::yield();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    const long frames = first_sound_frame.load() - called_at;
    total_frames += frames;
    worst_frames = std::max(worst_frames, frames);
  }
  state.counters["frames_avg"] =
      static_cast<double>(total_frames) / static_cast<double>(state.iterations());
  state.counters["frames_max"] = static_cast<double>(worst_frames);
  Mix_SetPostMix(nullptr, nullptr);
  platform::FSOUND_Sample_Free(sample);
  platform::FSOUND_Close();
}
BENCHMARK(BM_PlayToFirstSound)
    ->ArgName("paced")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// Snd_Init's loading: the six files read, decoded and (with a device) converted.
void BM_LoadSixSamples(benchmark::State& state) {
  const bool with_device = state.range(0) != 0;
  if (with_device) OpenDiskDevice(true);
  for (auto _ : state) {
    FSOUND_SAMPLE* samples[6];
    for (int i = 0; i < 6; ++i) {
      samples[i] = platform::FSOUND_Sample_Load(-1, (kSoundDir + kFiles[i]).c_str(),
                                                platform::FSOUND_2D, 0, 0);
    }
    benchmark::DoNotOptimize(samples);
    for (FSOUND_SAMPLE* s : samples) platform::FSOUND_Sample_Free(s);
    platform::FSOUND_ClearCalls();
  }
  platform::FSOUND_Close();
}
BENCHMARK(BM_LoadSixSamples)->ArgName("device")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
