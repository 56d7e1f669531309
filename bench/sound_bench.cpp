// How soon a sample sounds after FSOUND_PlaySound, whether a card-paced device ever runs dry
// while a sound plays, and what loading the six samples costs. The device is SDL's disk driver
// writing to /dev/null; a post-mix tap numbers the frames the mixer hands to the device, finds
// the first one that is not silent and times every buffer. Free-running ("fast"), the driver
// mixes as fast as it can; paced, it takes one buffer per buffer period as a sound card does.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/fsound.h"

namespace {

using audio::FSOUND_SAMPLE;
using Clock = std::chrono::steady_clock;

const std::string kSoundDir = std::string(MORVIK_DATA_DIR) + "/Sound/";
const char* const kFiles[] = {"Gameover.wav", "Miss.wav",   "Point.wav",
                              "Start.wav",    "Moveup.wav", "Movedown.wav"};
constexpr int kRateHz = 22050;

std::atomic<long> mixed_frames{0};
std::atomic<long> first_sound_frame{-1};  // -1 while waiting, -2 while not armed

// Buffer times, for the underrun count: when each buffer left the mixer and whether it sounded.
struct BufferMark {
  Clock::time_point at;
  bool sounding;
  int frames;
};
std::mutex marks_mutex;
std::vector<BufferMark> marks;
std::atomic<bool> marking{false};

void Tap(void*, const int16_t* samples, int frame_count) {
  const long frames = frame_count;
  const long base = mixed_frames.load();
  bool sounding = false;
  for (long i = 0; i < frames && !sounding; ++i) {
    sounding = samples[2 * i] != 0 || samples[2 * i + 1] != 0;
  }
  if (sounding && first_sound_frame.load() == -1) {
    for (long i = 0; i < frames; ++i) {
      if (samples[2 * i] != 0 || samples[2 * i + 1] != 0) {
        first_sound_frame.store(base + i);
        break;
      }
    }
  }
  if (marking.load()) {
    std::lock_guard lock(marks_mutex);
    marks.push_back({Clock::now(), sounding, static_cast<int>(frames)});
  }
  mixed_frames.store(base + frames);
}

// A WAV file of silence, which keeps the device awake without a sound.
std::string SilenceWav(const QTemporaryDir& dir, int frames) {
  const std::string path = dir.filePath("silence.wav").toStdString();
  std::ofstream out(path, std::ios::binary);
  const auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  out.write("RIFF", 4);
  le(36 + 2 * static_cast<uint32_t>(frames), 4);
  out.write("WAVEfmt ", 8);
  le(16, 4), le(1, 2), le(1, 2), le(kRateHz, 4), le(kRateHz * 2, 4), le(2, 2), le(16, 2);
  out.write("data", 4);
  le(2 * static_cast<uint32_t>(frames), 4);
  for (int i = 0; i < frames; ++i) le(0, 2);
  return path;
}

FSOUND_SAMPLE* Load(const std::string& path) {
  return audio::FSOUND_Sample_Load(-1, path.c_str(), audio::FSOUND_2D, 0, 0);
}

// Opens the device and puts the tap in; returns a silent sample that keeps the device awake.
FSOUND_SAMPLE* OpenDiskDevice(bool paced, const QTemporaryDir& dir) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  if (paced) {
    unsetenv("SDL_DISKAUDIODELAY");
  } else {
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  }
  audio::FSOUND_Init(kRateHz, 64, 0);
  audio::FSOUND_SetMixTap(Tap, nullptr);
  return Load(SilenceWav(dir, kRateHz));
}

void CloseDiskDevice(FSOUND_SAMPLE* silence) {
  audio::FSOUND_SetMixTap(nullptr, nullptr);
  audio::FSOUND_Sample_Free(silence);
  audio::FSOUND_Close();
}

void WaitUntilAsleep() {
  while (!audio::FSOUND_Device().asleep) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// From the call to the first frame of the sample leaving the mixer for the device: after the
// device had gone to sleep ("asleep"), and while it runs with a silent sample on channel 0.
void BM_PlayToFirstSound(benchmark::State& state) {
  const bool paced = state.range(0) != 0;
  const bool from_sleep = state.range(1) != 0;
  QTemporaryDir dir;
  FSOUND_SAMPLE* silence = OpenDiskDevice(paced, dir);
  FSOUND_SAMPLE* sample = Load(kSoundDir + "Start.wav");
  long total_frames = 0;
  long worst_frames = 0;
  for (auto _ : state) {
    audio::FSOUND_StopSound(audio::FSOUND_ALL);
    if (from_sleep) {
      WaitUntilAsleep();
    } else {
      audio::FSOUND_PlaySound(0, silence);
      const long until = mixed_frames.load() + 1024;
      while (mixed_frames.load() < until) std::this_thread::yield();
    }
    first_sound_frame.store(-1);
    const long called_at = mixed_frames.load();
    const auto start = Clock::now();
    audio::FSOUND_PlaySound(0, sample);
    while (first_sound_frame.load() < 0) std::this_thread::yield();
    const auto end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    const long frames = first_sound_frame.load() - called_at;
    total_frames += frames;
    worst_frames = std::max(worst_frames, frames);
  }
  first_sound_frame.store(-2);
  state.counters["frames_avg"] =
      static_cast<double>(total_frames) / static_cast<double>(state.iterations());
  state.counters["frames_max"] = static_cast<double>(worst_frames);
  audio::FSOUND_Sample_Free(sample);
  CloseDiskDevice(silence);
}
BENCHMARK(BM_PlayToFirstSound)
    ->ArgNames({"paced", "asleep"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// A thousand plays of the tick sample on a card-paced device, some cutting the one before off,
// some at its end, some after the device went to sleep. An underrun is a buffer that leaves
// the mixer more than two buffer periods (the device's own buffering) after one that sounded:
// a card would have run dry in the middle of a sound. The first buffer after a sleep follows
// silence and is not one.
void BM_ThousandPlaysWithoutUnderrun(benchmark::State& state) {
  const int plays = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  FSOUND_SAMPLE* silence = OpenDiskDevice(true, dir);
  FSOUND_SAMPLE* tick = Load(kSoundDir + "Moveup.wav");
  audio::FSOUND_StopSound(audio::FSOUND_ALL);
  const int gaps_ms[] = {10, 30, 100};
  for (auto _ : state) {
    {
      std::lock_guard lock(marks_mutex);
      marks.clear();
    }
    marking.store(true);
    for (int i = 0; i < plays; ++i) {
      audio::FSOUND_PlaySound(0, tick);
      std::this_thread::sleep_for(std::chrono::milliseconds(gaps_ms[i % 3]));
    }
    WaitUntilAsleep();
    marking.store(false);
  }
  std::lock_guard lock(marks_mutex);
  int underruns = 0;
  double worst_gap_ms = 0;
  long sounding_buffers = 0;
  for (size_t i = 1; i < marks.size(); ++i) {
    if (!marks[i - 1].sounding) continue;
    ++sounding_buffers;
    const double gap_ms =
        std::chrono::duration<double, std::milli>(marks[i].at - marks[i - 1].at).count();
    const double period_ms = 1000.0 * marks[i - 1].frames / kRateHz;
    worst_gap_ms = std::max(worst_gap_ms, gap_ms);
    if (gap_ms > 2 * period_ms) ++underruns;
  }
  state.counters["plays"] = plays;
  state.counters["sounding_buffers"] = static_cast<double>(sounding_buffers);
  state.counters["underruns"] = underruns;
  state.counters["worst_gap_ms"] = worst_gap_ms;
  audio::FSOUND_Sample_Free(tick);
  CloseDiskDevice(silence);
}
BENCHMARK(BM_ThousandPlaysWithoutUnderrun)
    ->ArgName("plays")
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Snd_Init's loading: the six files read, decoded and (with a device) converted.
void BM_LoadSixSamples(benchmark::State& state) {
  const bool with_device = state.range(0) != 0;
  QTemporaryDir dir;
  FSOUND_SAMPLE* silence = with_device ? OpenDiskDevice(true, dir) : nullptr;
  for (auto _ : state) {
    FSOUND_SAMPLE* samples[6];
    for (int i = 0; i < 6; ++i) samples[i] = Load(kSoundDir + kFiles[i]);
    benchmark::DoNotOptimize(samples);
    for (FSOUND_SAMPLE* s : samples) audio::FSOUND_Sample_Free(s);
  }
  if (silence) CloseDiskDevice(silence);
  audio::FSOUND_Close();
}
BENCHMARK(BM_LoadSixSamples)->ArgName("device")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
