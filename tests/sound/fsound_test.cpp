/*
 * Writes generated tones to WAV files, plays them through the FSOUND_ calls and examines the
 * frames that come out of the device. The calls share state across the process (the device, the
 * loaded samples, the call log), so the fixture resets it around each test. Tests that listen
 * create DiskOutput before FSOUND_Init, which then opens the disk driver; they note the frames
 * written so far, play, wait for enough new ones and pass them to Analyse. The rest check return
 * values and the log when a device, file or handle is absent.
 */
#include "platform/fsound.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <filesystem>

#include "audio_fixture.h"

namespace platform {
namespace {

using morvik::test::Analyse;
using morvik::test::DiskOutput;
using morvik::test::kSettleFrames;
using morvik::test::Sounding;
using morvik::test::WriteTextFile;
using morvik::test::WriteToneWav;

class FsoundTest : public ::testing::Test {
 protected:
  // The order matters: closing is itself logged, so clearing first would leave a stray
  // FSOUND_Close() at the head of the log that the last test compares whole.
  void SetUp() override {
    FSOUND_Close();
    FSOUND_ClearCalls();
  }
  void TearDown() override { FSOUND_Close(); }

  std::string Tone(const std::string& name, int frames, int16_t amplitude) {
    const std::string path = files_.filePath(QString::fromStdString(name)).toStdString();
    WriteToneWav(path, frames, amplitude);
    return path;
  }
  FSOUND_SAMPLE* Load(const std::string& path) {
    return FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_2D, 0, 0);
  }

  // Deleted with the fixture, after TearDown has closed the device.
  QTemporaryDir files_;
};

TEST_F(FsoundTest, APlayedSampleReachesTheDeviceWholeAndOnce) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  const OutputDevice device = FSOUND_Device();
  EXPECT_EQ(device.driver, "disk");
  EXPECT_EQ(device.rate_hz, 22050);
  EXPECT_EQ(device.bits, 16);

  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 3000, 9000));
  ASSERT_NE(tone, nullptr);
  // Counted before the play, so the wait below asks for 3000 new frames plus a settling margin and
  // not for an absolute total.
  const size_t before = output.FramesNow();
  EXPECT_EQ(FSOUND_PlaySound(0, tone), 0);
  const Sounding s = Analyse(output.WaitForFrames(before + 3000 + 2 * kSettleFrames));
  EXPECT_GE(s.first, 0) << "nothing was played";
  EXPECT_EQ(s.count, 3000) << "the sample must play exactly once, to its end";
  // Span and count together rule out gaps: ten silent frames in the middle would give a span of
  // 3010 with a count of 3000.
  EXPECT_EQ(s.last - s.first + 1, 3000);
  EXPECT_EQ(s.peak, 9000);
}

TEST_F(FsoundTest, StartingSoundLeavesInterruptAndTerminateToTheProgram) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  for (int signal_number : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    // A null new action only reads the current one. SDL can install its own handlers for these
    // signals; finding SIG_DFL means Ctrl+C still ends the program.
    sigaction(signal_number, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal=" << signal_number;
  }
}

TEST_F(FsoundTest, ASecondPlayOnChannelZeroCutsOffTheFirst) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  // Ten seconds at the device's rate, so a first tone that was not cut off would sound long after
  // the 1000 short frames.
  constexpr int kLongFrames = 10 * 22050;
  FSOUND_SAMPLE* long_tone = Load(Tone("long.wav", kLongFrames, 4000));
  FSOUND_SAMPLE* short_tone = Load(Tone("short.wav", 1000, 12000));
  const size_t before = output.FramesNow();
  FSOUND_PlaySound(0, long_tone);
  FSOUND_PlaySound(0, short_tone);
  const std::vector<int16_t> frames =
      output.WaitForFrames(before + kLongFrames + 2 * kSettleFrames);

  // The short tone plays whole; nothing sounds after it, and the two never sound together.
  long loud_first = -1;
  long loud_count = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    // Only the short tone alone has this level. Mixed with the long one a frame would be 16000 or
    // 8000, so a count of exactly 1000 also proves that the two never overlapped.
    if (std::abs(frames[i]) != 12000) continue;
    if (loud_first < 0) loud_first = static_cast<long>(i);
    ++loud_count;
  }
  ASSERT_GE(loud_first, 0) << "the second sample was not played";
  EXPECT_EQ(loud_count, 1000);
  const Sounding s = Analyse(frames);
  EXPECT_EQ(s.last, loud_first + 999) << "the first sample went on after the second";
  EXPECT_EQ(s.peak, 12000);
}

TEST_F(FsoundTest, StoppingAllChannelsSilencesAtOnce) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  constexpr int kLongFrames = 10 * 22050;
  FSOUND_SAMPLE* channel_0 = Load(Tone("a.wav", kLongFrames, 4000));
  FSOUND_SAMPLE* free_channel = Load(Tone("b.wav", kLongFrames, 3000));
  const size_t before = output.FramesNow();
  FSOUND_PlaySound(0, channel_0);
  // Above 0 means a channel other than the one already playing; -1 would be a refusal.
  EXPECT_GT(FSOUND_PlaySound(FSOUND_FREE, free_channel), 0);
  EXPECT_TRUE(FSOUND_StopSound(FSOUND_ALL));
  const Sounding s = Analyse(output.WaitForFrames(before + kLongFrames + 2 * kSettleFrames));
  // Some frames may get out before the stop, so silence is not demanded: the limit is 110250
  // frames, while one tone left running gives 220500.
  EXPECT_LT(s.count, kLongFrames / 2) << "a channel kept playing after the stop";
}

TEST_F(FsoundTest, ReopeningTheDeviceConvertsTheLoadedSamplesForIt) {
  DiskOutput output;
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 2205, 9000));  // 100 ms, loaded with no device
  ASSERT_NE(tone, nullptr);
  ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
  EXPECT_EQ(FSOUND_Device().rate_hz, 44100);
  const size_t before = output.FramesNow();
  FSOUND_PlaySound(0, tone);
  const Sounding s = Analyse(output.WaitForFrames(before + 4410 + 2 * kSettleFrames));
  // Twice the rate needs twice the frames. Unconverted, the tone would span 2205 frames and sound
  // an octave too high.
  EXPECT_EQ(s.last - s.first + 1, 4410) << "100 ms at the device's rate";
}

TEST_F(FsoundTest, ChoosingAnOutputAfterInitKeepsTheDriverTheEnvironmentNames) {
  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 3000, 9000));
  EXPECT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_ALSA));
  EXPECT_EQ(FSOUND_Device().driver, "disk");
  const size_t before = output.FramesNow();
  FSOUND_PlaySound(0, tone);
  // The sample was loaded before the output was chosen and must still play whole; on another
  // driver its frames would not reach DiskOutput.
  EXPECT_EQ(Analyse(output.WaitForFrames(before + 3000 + 2 * kSettleFrames)).count, 3000);
}

TEST_F(FsoundTest, WithNoDeviceValidFilesStillLoadAndPlaySilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(FSOUND_Init(22050, 64, 0));
  EXPECT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_ALSA));
  EXPECT_EQ(FSOUND_Device().driver, "");
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 100, 9000));
  EXPECT_NE(tone, nullptr);
  EXPECT_EQ(FSOUND_PlaySound(0, tone), -1);
  EXPECT_FALSE(FSOUND_StopSound(FSOUND_ALL));
  FSOUND_Sample_Free(tone);
  // The variable belongs to the process and would stay set for later tests. The checks above are
  // all EXPECT, so a failed one does not skip this line.
  unsetenv("SDL_AUDIODRIVER");
}

TEST_F(FsoundTest, OnlyMissingOrUndecodableFilesGiveNoSample) {
  const std::string dir = files_.path().toStdString() + "/";
  WriteTextFile(dir + "text.wav", "RIFF is not enough: this is a text file\n");
  WriteTextFile(dir + "empty.wav", "");
  WriteToneWav(dir + "cut.wav", 1000, 9000);
  // A PCM WAV file needs 44 bytes before its first sample, so 30 bytes end inside the header.
  std::filesystem::resize_file(dir + "cut.wav", 30);
  std::filesystem::create_directory(dir + "folder.wav");
  for (const std::string name : {"missing.wav", "text.wav", "empty.wav", "cut.wav", "folder.wav"}) {
    EXPECT_EQ(Load(dir + name), nullptr) << "file=" << name;
  }
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, nullptr, FSOUND_2D, 0, 0), nullptr);
  // The control case: a valid file of only ten frames loads, so the nulls above are due to the
  // files themselves.
  EXPECT_NE(Load(Tone("tone.wav", 10, 9000)), nullptr);
}

TEST_F(FsoundTest, NoOrderOfCallsDoesHarm) {
  FSOUND_Close();
  FSOUND_Sample_Free(nullptr);
  EXPECT_EQ(FSOUND_PlaySound(0, nullptr), -1);
  EXPECT_FALSE(FSOUND_StopSound(FSOUND_ALL));
  EXPECT_FALSE(FSOUND_SetOutput(7));
  EXPECT_FALSE(FSOUND_Init(0, 64, 0));

  DiskOutput output;
  ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
  FSOUND_SAMPLE* tone = Load(Tone("tone.wav", 3000, 9000));
  EXPECT_EQ(FSOUND_PlaySound(64, tone), -1);  // past the last channel
  FSOUND_PlaySound(0, tone);
  FSOUND_Close();  // while it plays
  EXPECT_EQ(FSOUND_PlaySound(0, tone), -1);
  // Closing the device does not invalidate the handle: the sample is still there to be freed.
  FSOUND_Sample_Free(tone);
  FSOUND_Sample_Free(tone);  // a second time: the handle is no longer known
  EXPECT_EQ(FSOUND_PlaySound(0, tone), -1);
  FSOUND_Close();
  EXPECT_EQ(FSOUND_Calls().back(), "FSOUND_Close()");
}

TEST_F(FsoundTest, TheCallLogNamesEachSampleByItsFileName) {
  FSOUND_SetOutput(2);
  FSOUND_Init(22050, 64, 0);
  const std::string path = Tone("Start.wav", 10, 9000);
  FSOUND_SAMPLE* start = Load(path);
  Load(files_.path().toStdString() + "/Gone.wav");
  FSOUND_PlaySound(0, start);
  FSOUND_PlaySound(0, nullptr);
  FSOUND_StopSound(-3);
  FSOUND_Sample_Free(start);
  FSOUND_Sample_Free(nullptr);
  FSOUND_Close();
  // Arguments are logged as plain numbers, and a load adds its result after the arrow. Calls given
  // null or a missing file are logged too.
  const std::vector<std::string> expected = {
      "FSOUND_SetOutput(2)",
      "FSOUND_Init(22050,64,0)",
      "FSOUND_Sample_Load(-1," + path + ",8192,0,0) -> " + path,
      "FSOUND_Sample_Load(-1," + files_.path().toStdString() + "/Gone.wav,8192,0,0) -> null",
      "FSOUND_PlaySound(0," + path + ")",
      "FSOUND_PlaySound(0,null)",
      "FSOUND_StopSound(-3)",
      "FSOUND_Sample_Free(" + path + ")",
      "FSOUND_Sample_Free(null)",
      "FSOUND_Close()",
  };
  EXPECT_EQ(FSOUND_Calls(), expected);
  FSOUND_ClearCalls();
  EXPECT_TRUE(FSOUND_Calls().empty());
}

}  // namespace
}  // namespace platform
