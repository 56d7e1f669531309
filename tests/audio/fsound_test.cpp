#include "audio/fsound.h"
#include "support/sound_calls.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "support/audio_fixture.h"

namespace audio {
namespace {

using morvik::test::Analyse;
using morvik::test::DiskOutput;
using morvik::test::Sounding;
using morvik::test::WaitUntilAsleep;
using morvik::test::WriteTextFile;
using morvik::test::WriteToneWav;

class FsoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSOUND_Close();
    morvik::test::ClearSoundCalls();
  }
  void TearDown() override { FSOUND_Close(); }

  std::string Tone(const std::string& name, int frames, int16_t amplitude, int half_period = 10) {
    const std::string path = files_.filePath(QString::fromStdString(name)).toStdString();
    WriteToneWav(path, frames, amplitude, half_period);
    return path;
  }
  FSOUND_SAMPLE* Load(const std::string& path) {
    return FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_2D, 0, 0);
  }

  // Removes the folder and the tones in it when the test object goes, which is after TearDown has
  // closed the sound.
  QTemporaryDir files_;
};

TEST_F(FsoundTest, APlayedSampleReachesTheDeviceWholeAndOnce) {
  // Set up before FSOUND_Init, since the driver is settled when the device opens; the checks below
  // confirm that it is the disk one.
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  const OutputDevice device = FSOUND_Device();
  EXPECT_EQ(device.driver, "disk");
  EXPECT_EQ(device.rate_hz, 22050);
  EXPECT_EQ(device.bits, 16);

  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 3000, 9000));
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(FSOUND_PlaySound(0, tone), 0);
  const Sounding s = Analyse(output.PlayedOut());
  EXPECT_GE(s.first, 0) << "nothing was played";
  EXPECT_EQ(s.count, 3000) << "the sample must play exactly once, to its end";
  // The count alone would miss a gap. If the first sounding frame is 512, the last must be 3511,
  // which leaves no room for silence in between.
  EXPECT_EQ(s.last - s.first + 1, 3000);
  // The peak equals the file's level, so the sample is neither scaled nor mixed with anything.
  EXPECT_EQ(s.peak, 9000);
}

// While nothing sounds the device's thread sleeps: no buffer is mixed. A play wakes it, and the
// sample sounds from the first frame of the very buffer the device mixes on waking, after the
// silence that went out before it slept (so the device ran dry on silence, not on a cut).
TEST_F(FsoundTest, TheDeviceSleepsWhileSilentAndAPlaySoundsInTheBufferItWakes) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  FSOUND_SAMPLE* first = Load(Tone("first.wav", 3000, 9000));
  FSOUND_SAMPLE* second = Load(Tone("second.wav", 1000, 5000));
  ASSERT_TRUE(WaitUntilAsleep());
  // The count of mixed frames serves as a position in the output: what is mixed next begins there.
  const long asleep_at = FSOUND_Device().mixed_frames;
  // At 22050 Hz, 100 ms is 2205 frames, more than eight buffers of 256, so a device that was still
  // mixing would show it in the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(FSOUND_Device().mixed_frames, asleep_at) << "the device mixed while asleep";
  EXPECT_TRUE(FSOUND_Device().asleep);

  EXPECT_EQ(FSOUND_PlaySound(0, first), 0);
  EXPECT_FALSE(FSOUND_Device().asleep) << "a play wakes the device at once";
  // The first sample has to end and the device fall asleep again before the second play, or that
  // play would wake nothing.
  ASSERT_TRUE(WaitUntilAsleep());
  const long asleep_again_at = FSOUND_Device().mixed_frames;
  EXPECT_EQ(FSOUND_PlaySound(0, second), 0);
  const std::vector<int16_t> frames = output.PlayedOut();

  // Each sample is found by its level.
  const auto first_of = [&](int level) {
    long at = -1;
    long count = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      // The tone swings between plus and minus its level, so the absolute value catches both
      // halves of the wave.
      if (std::abs(frames[i]) != level) continue;
      if (at < 0) at = static_cast<long>(i);
      ++count;
    }
    // A level that does not occur gives -1 and 0, which the checks on the two positions below turn
    // into a clear message.
    return std::pair{at, count};
  };
  const auto [first_at, first_count] = first_of(9000);
  const auto [second_at, second_count] = first_of(5000);
  ASSERT_GE(first_at, 0) << "the first sample was not played";
  ASSERT_GE(second_at, 0) << "the second sample was not played";
  EXPECT_EQ(first_count, 3000);
  EXPECT_EQ(second_count, 1000);
  EXPECT_EQ(first_at % 256, 0) << "a woken device starts the sample at its buffer's first frame";
  // Compares distances, not positions. If the device slept at 1024 and again at 5120, the second
  // sample must start 4096 frames after the first.
  EXPECT_EQ(second_at - first_at, asleep_again_at - asleep_at)
      << "each sample starts exactly where the device woke";
  // Asks for at least 512 silent frames between the two. A first sample starting at 1024 ends
  // before 4024; with the second at 5120 the gap is 1096.
  EXPECT_GE(second_at - (first_at + 3000), 2 * 256) << "silence went out before the sleep";
  EXPECT_EQ(Analyse(frames).count, 4000) << "nothing but the two samples sounds";
}

TEST_F(FsoundTest, StartingSoundLeavesInterruptAndTerminateToTheProgram) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  for (int signal_number : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    // With a null new action, sigaction only reports the handler in place and changes nothing.
    sigaction(signal_number, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal=" << signal_number;
  }
}

TEST_F(FsoundTest, ASecondPlayOnChannelZeroCutsOffTheFirst) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  // Ten seconds of sound, far more than passes between the two calls, so the long tone is still
  // playing when the short one starts.
  constexpr int kLongFrames = 10 * 22050;
  FSOUND_SAMPLE* long_tone = Load(Tone("long.wav", kLongFrames, 4000));
  FSOUND_SAMPLE* short_tone = Load(Tone("short.wav", 1000, 12000));
  FSOUND_PlaySound(0, long_tone);
  FSOUND_PlaySound(0, short_tone);
  const std::vector<int16_t> frames = output.PlayedOut();

  // The short tone plays whole; nothing sounds after it, and the two never sound together.
  long loud_first = -1;
  long loud_count = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (std::abs(frames[i]) != 12000) continue;
    if (loud_first < 0) loud_first = static_cast<long>(i);
    ++loud_count;
  }
  ASSERT_GE(loud_first, 0) << "the second sample was not played";
  EXPECT_EQ(loud_count, 1000);
  const Sounding s = Analyse(frames);
  // The short tone has 1000 frames, so its last one is 999 after its first; a later sounding frame
  // could only come from the long tone.
  EXPECT_EQ(s.last, loud_first + 999) << "the first sample went on after the second";
  // The two tones mixed would reach 16000 where they have the same sign, so a peak of 12000 also
  // rules out an overlap.
  EXPECT_EQ(s.peak, 12000);
}

// Two loud channels at once sum past what 16 bits hold: the sum is clipped to the largest level
// of its sign, never wrapped round to a level of the other sign. The tones are of two pitches,
// so that wherever the second starts they are of one sign for about half the frames they share.
TEST_F(FsoundTest, TwoLoudChannelsTogetherAreClippedNotWrapped) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  constexpr int kLongFrames = 10 * 22050;
  FSOUND_SAMPLE* first = Load(Tone("first.wav", kLongFrames, 30000));
  FSOUND_SAMPLE* second = Load(Tone("second.wav", kLongFrames, 20000, 7));
  EXPECT_EQ(FSOUND_PlaySound(0, first), 0);
  EXPECT_GT(FSOUND_PlaySound(FSOUND_FREE, second), 0);
  const std::vector<int16_t> frames = output.PlayedOut();

  // Either tone alone, the two of opposite signs, or the two of one sign clipped. SDL may hand a
  // buffer through its float converter on the way to the device, which scales by 32767/32768 and
  // so takes one off a level: a level within one of these is the mix's; a wrapped sum is far off.
  const std::set<int> levels{0, 30000, 20000, 10000, 32767, -30000, -20000, -10000, -32768};
  const auto made_by_the_mix = [&](int frame) {
    return levels.contains(frame) || levels.contains(frame + 1) || levels.contains(frame - 1);
  };
  long clipped = 0;
  long other = 0;
  for (const int16_t frame : frames) {
    if (frame >= 32766 || frame <= -32767) ++clipped;
    if (!made_by_the_mix(frame) && ++other <= 3) ADD_FAILURE() << "level " << frame;
  }
  EXPECT_EQ(other, 0) << "levels neither tone nor their sum clipped makes";
  EXPECT_GT(clipped, 0) << "the two tones never sounded together";
}

TEST_F(FsoundTest, StoppingAllChannelsSilencesAtOnce) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  constexpr int kLongFrames = 10 * 22050;
  FSOUND_SAMPLE* channel_0 = Load(Tone("a.wav", kLongFrames, 4000));
  FSOUND_SAMPLE* free_channel = Load(Tone("b.wav", kLongFrames, 3000));
  FSOUND_PlaySound(0, channel_0);
  // Channel 0 is taken by the first sample, so a free channel must have a higher number.
  EXPECT_GT(FSOUND_PlaySound(FSOUND_FREE, free_channel), 0);
  EXPECT_TRUE(FSOUND_StopSound(FSOUND_ALL));
  const Sounding s = Analyse(output.PlayedOut());
  // Some frames may go out before the stop takes effect, so the test does not ask for silence from
  // the start, only for less than half of the 220500 frames.
  EXPECT_LT(s.count, kLongFrames / 2) << "a channel kept playing after the stop";
}

// Held, a sample stops where it is and the device goes to sleep; let go, it plays on from there
// to its end: every frame once, with the silence before the sleep inside it. The device mixes as
// fast as it can here, so the sample is long enough to be held well before its end.
TEST_F(FsoundTest, APausedSampleGoesOnWhereItStopped) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  constexpr int kFrames = 20 * 22050;
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", kFrames, 5000));
  EXPECT_EQ(FSOUND_PlaySound(0, tone), 0);
  while (output.FramesNow() == 0) std::this_thread::yield();  // under way
  EXPECT_TRUE(FSOUND_SetPaused(FSOUND_ALL, true));
  EXPECT_TRUE(FSOUND_SetPaused(FSOUND_ALL, true)) << "twice is once";
  ASSERT_TRUE(WaitUntilAsleep()) << "a held sample keeps the device awake";
  EXPECT_LT(output.FramesNow(), static_cast<size_t>(kFrames)) << "the sample was not held";
  EXPECT_TRUE(FSOUND_SetPaused(FSOUND_ALL, false));
  EXPECT_FALSE(FSOUND_SetPaused(64, true)) << "no such channel";
  const Sounding s = Analyse(output.PlayedOut());
  EXPECT_EQ(s.count, kFrames) << "every frame once";
  EXPECT_GT(s.last - s.first + 1, kFrames) << "no silence inside the sample";
  EXPECT_EQ(s.peak, 5000);
}

TEST_F(FsoundTest, APlayOnAHeldChannelStartsAfreshAndSounds) {
  DiskOutput again;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  constexpr int kFrames = 22050;
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", kFrames, 5000));
  FSOUND_SAMPLE* other = Load(Tone("other.wav", kFrames, 2000));
  FSOUND_PlaySound(0, tone);
  EXPECT_TRUE(FSOUND_SetPaused(0, true));
  FSOUND_PlaySound(0, other);
  // The device may have mixed a buffer of the first tone before it was held; after that only the
  // second sounds, whole.
  const std::vector<int16_t> frames = again.PlayedOut();
  const auto second_from =
      std::find_if(frames.begin(), frames.end(), [](int16_t f) { return std::abs(f) == 2000; });
  ASSERT_NE(second_from, frames.end()) << "the second tone never sounded";
  const Sounding t = Analyse({second_from, frames.end()});
  EXPECT_EQ(t.peak, 2000) << "the held tone sounded again";
  EXPECT_EQ(t.count, kFrames);
  EXPECT_LT(second_from - frames.begin(), kFrames) << "the held tone played out first";
}

TEST_F(FsoundTest, ReopeningTheDeviceConvertsTheLoadedSamplesForIt) {
  DiskOutput output;
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 2205, 9000));  // 100 ms, loaded with no device
  ASSERT_NE(tone, nullptr);
  ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
  EXPECT_EQ(FSOUND_Device().rate_hz, 44100);
  FSOUND_PlaySound(0, tone);
  const Sounding s = Analyse(output.PlayedOut());
  // At 44100 Hz the same 100 ms take 4410 frames, twice the 2205 in the file. The span is measured
  // because converted frames need not all keep the tone's level.
  EXPECT_EQ(s.last - s.first + 1, 4410) << "100 ms at the device's rate";
}

TEST_F(FsoundTest, ChoosingAnOutputAfterInitKeepsTheDriverTheEnvironmentNames) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 3000, 9000));
  // The request succeeds, yet the driver stays the disk one, and the sample loaded before the call
  // still plays in full.
  EXPECT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_ALSA));
  EXPECT_EQ(FSOUND_Device().driver, "disk");
  FSOUND_PlaySound(0, tone);
  EXPECT_EQ(Analyse(output.PlayedOut()).count, 3000);
}

TEST_F(FsoundTest, WithNoDeviceValidFilesStillLoadAndPlaySilently) {
  // The environment outlasts the test, so the variable is removed at the end. The checks in
  // between are all EXPECT, which do not leave the function early when they fail.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(FSOUND_Init(22050, 64, 0));
  EXPECT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_ALSA));
  EXPECT_EQ(FSOUND_Device().driver, "");
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 100, 9000));
  EXPECT_NE(tone, nullptr);
  // The handle is valid, but with no device there is no channel to return, hence -1.
  EXPECT_EQ(FSOUND_PlaySound(0, tone), -1);
  EXPECT_FALSE(FSOUND_StopSound(FSOUND_ALL));
  FSOUND_Sample_Free(tone);
  unsetenv("SDL_AUDIODRIVER");
}

TEST_F(FsoundTest, OnlyMissingOrUndecodableFilesGiveNoSample) {
  const std::string dir = files_.path().toStdString() + "/";
  WriteTextFile(dir + "text.wav", "RIFF is not enough: this is a text file\n");
  WriteTextFile(dir + "empty.wav", "");
  WriteToneWav(dir + "cut.wav", 1000, 9000);
  // A plain WAV header takes 44 bytes, so 30 bytes end inside the format chunk, before any data.
  std::filesystem::resize_file(dir + "cut.wav", 30);
  // A folder whose name looks like a sound file: the path exists, but there is nothing to decode.
  std::filesystem::create_directory(dir + "folder.wav");
  for (const std::string name : {"missing.wav", "text.wav", "empty.wav", "cut.wav", "folder.wav"}) {
    EXPECT_EQ(Load(dir + name), nullptr) << "file=" << name;
  }
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, nullptr, FSOUND_2D, 0, 0), nullptr);
  // A good file still loads after all the failures, so the refusals above are not simply a loader
  // that refuses everything.
  EXPECT_NE(Load(Tone("tone.wav", 10, 9000)), nullptr);
}

// A WAV file of a square wave at +-level (on the 16-bit scale), 20 frames a half period, in the
// given encoding: its format tag (for 0xFFFE, the extensible header with `sub_format`), bits
// and channels. `before_data` is a chunk written between the format and the data; `cut_bytes`
// are dropped from the end, the data chunk's length left as it was.
std::string WavBytes(int tag, int bits, int channels, int frames, int level,
                     const std::string& before_data = "", int sub_format = 1, int cut_bytes = 0) {
  // Writes the lowest byte first, as WAV files need: 22050 is 0x5622, so le(22050, 4) gives the
  // bytes 22 56 00 00.
  const auto le = [](uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text.push_back(static_cast<char>(value >> (8 * i)));
    return text;
  };
  // Bytes in one frame over all channels; 16-bit stereo gives 2 * 16 / 8 = 4.
  const int block = channels * bits / 8;
  std::string fmt = le(static_cast<uint32_t>(tag), 2) + le(static_cast<uint32_t>(channels), 2) +
                    le(22050, 4) + le(static_cast<uint32_t>(22050 * block), 4) +
                    le(static_cast<uint32_t>(block), 2) + le(static_cast<uint32_t>(bits), 2);
  // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask and 16 for the
  // sub-format identifier. Only the first two bytes of that identifier carry the encoding; the
  // other 14 are filler, so a reader that compared the whole identifier would refuse this file.
  if (tag == 0xFFFE) {
    fmt += le(22, 2) + le(static_cast<uint32_t>(bits), 2) + le(0, 4) +
           le(static_cast<uint32_t>(sub_format), 2) + std::string(14, '\x11');
  }
  std::string data;
  for (int i = 0; i < frames; ++i) {
    // The sign changes every 20 frames: frames 0 to 19 are at +level, 20 to 39 at -level.
    const int sample = (i / 20) % 2 ? -level : level;
    for (int c = 0; c < channels; ++c) {
      // Samples of 8 bits are unsigned around 128. A level of 8960 is exactly 35 * 256, so it is
      // stored as 163 and 93 and loses nothing, which lets each width expect the same peak.
      if (bits == 8) data += le(static_cast<uint32_t>(128 + sample / 256), 1);
      if (bits == 16) data += le(static_cast<uint32_t>(sample), 2);
      if (bits == 24) data += le(static_cast<uint32_t>(sample * 256), 3);
      // Float rows get these whole numbers as well; what marks them as float is the format tag
      // alone.
      if (bits == 32) data += le(static_cast<uint32_t>(sample * 65536), 4);
    }
  }
  std::string body = "WAVEfmt " + le(static_cast<uint32_t>(fmt.size()), 4) + fmt + before_data +
                     "data" + le(static_cast<uint32_t>(data.size()), 4) + data;
  body = "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
  return body.substr(0, body.size() - static_cast<size_t>(cut_bytes));
}

// Samples are read by the layer itself: integer PCM of every width and channel count plays at
// its level and length; other encodings give no sample, as damaged files do.
TEST_F(FsoundTest, PcmFilesOfEveryWidthPlayAndOtherEncodingsGiveNoSample) {
  // The chunk holds 3 bytes and a padding byte, since RIFF chunks start at even offsets. A reader
  // that skipped just the 3 bytes would look for the data chunk one byte too early.
  const std::string odd_chunk = std::string("LIST") + '\x03' + std::string(3, '\0') + "abc" + '\0';
  // In the row cut short, 400 stereo frames of 4 bytes make 1600 bytes. Dropping 401 leaves 1199,
  // which is 299 whole frames and 3 bytes over, and those 3 must not be played.
  const struct {
    const char* name;
    std::string bytes;
    long frames;  // played; 0: no sample
  } rows[] = {
      {"8 bits", WavBytes(1, 8, 1, 400, 8960), 400},
      {"16 bits", WavBytes(1, 16, 1, 400, 8960), 400},
      {"24 bits", WavBytes(1, 24, 1, 400, 8960), 400},
      {"32 bits", WavBytes(1, 32, 1, 400, 8960), 400},
      {"stereo", WavBytes(1, 16, 2, 400, 8960), 400},
      {"extensible PCM", WavBytes(0xFFFE, 16, 1, 400, 8960), 400},
      {"an odd chunk before the data", WavBytes(1, 16, 1, 400, 8960, odd_chunk), 400},
      {"data cut short in a frame", WavBytes(1, 16, 2, 400, 8960, "", 1, 4 * 100 + 1), 299},
      {"float", WavBytes(3, 32, 1, 400, 8960), 0},
      {"ADPCM", WavBytes(2, 4, 1, 400, 8960), 0},
      {"extensible float", WavBytes(0xFFFE, 32, 1, 400, 8960, "", 3), 0},
      {"no frames", WavBytes(1, 16, 1, 0, 8960), 0},
  };
  for (const auto& row : rows) {
    const std::string path = files_.filePath("row.wav").toStdString();
    WriteTextFile(path, row.bytes);
    // A new capture and a new FSOUND_Init for each row, so the frames counted belong to that row
    // alone.
    DiskOutput output;
    ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
    FSOUND_SAMPLE* sample = Load(path);
    if (row.frames == 0) {
      EXPECT_EQ(sample, nullptr) << row.name;
      continue;
    }
    ASSERT_NE(sample, nullptr) << row.name;
    EXPECT_EQ(FSOUND_PlaySound(0, sample), 0) << row.name;
    const Sounding s = Analyse(output.PlayedOut());
    EXPECT_EQ(s.count, row.frames) << row.name;
    // The same peak for each width shows that samples are brought to the 16-bit scale, not just
    // cut down to their low or high bytes.
    EXPECT_EQ(s.peak, 8960) << row.name;
    FSOUND_Sample_Free(sample);
  }
}

TEST_F(FsoundTest, NoOrderOfCallsDoesHarm) {
  FSOUND_Close();
  FSOUND_Sample_Free(nullptr);
  EXPECT_EQ(FSOUND_PlaySound(0, nullptr), -1);
  EXPECT_FALSE(FSOUND_StopSound(FSOUND_ALL));
  // This output number and the rate of 0 below must be refused without spoiling the layer, as the
  // next FSOUND_Init has to succeed.
  EXPECT_FALSE(FSOUND_SetOutput(7));
  EXPECT_FALSE(FSOUND_Init(0, 64, 0));

  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 3000, 9000));
  EXPECT_EQ(FSOUND_PlaySound(64, tone), -1);  // past the last channel
  FSOUND_PlaySound(0, tone);
  FSOUND_Close();  // while it plays
  // Closing takes the device away, so a handle loaded earlier no longer plays; it can still be
  // passed to FSOUND_Sample_Free.
  EXPECT_EQ(FSOUND_PlaySound(0, tone), -1);
  FSOUND_Sample_Free(tone);
  FSOUND_Sample_Free(tone);  // a second time: the handle is no longer known
  EXPECT_EQ(FSOUND_PlaySound(0, tone), -1);
  FSOUND_Close();
  // The log records the close even though the sound was closed already.
  EXPECT_EQ(morvik::test::SoundCalls().back(), "FSOUND_Close()");
}

// Each handle plays the very file it was loaded from: of two samples loaded, the one played is
// the one heard, whole; a file that is not there gives no handle, and no handle plays nothing.
TEST_F(FsoundTest, EachHandlePlaysTheFileItWasLoadedFrom) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  // The two tones differ in both length and level, so a mix-up of handles would show twice, as
  // 2000 frames and a peak of 9000.
  FSOUND_SAMPLE* start = Load(Tone("Start.wav", 2000, 9000));
  FSOUND_SAMPLE* miss = Load(Tone("Miss.wav", 700, 5000));
  ASSERT_NE(start, nullptr);
  ASSERT_NE(miss, nullptr);
  EXPECT_NE(start, miss);
  // The folder exists and only the file is absent, so the null handle comes from the missing file
  // and not from a bad path.
  EXPECT_EQ(Load(files_.path().toStdString() + "/Gone.wav"), nullptr);
  EXPECT_EQ(FSOUND_PlaySound(0, nullptr), -1);
  EXPECT_EQ(FSOUND_PlaySound(0, miss), 0);
  const Sounding s = Analyse(output.PlayedOut());
  EXPECT_EQ(s.count, 700) << "only the sample played sounds, once";
  EXPECT_EQ(s.peak, 5000) << "the sample played is the one loaded from Miss.wav";
}

}  // namespace
}  // namespace audio
