// The built core in a small front end of the tests' own (retro_host.h), loaded with dlopen as a
// front end loads it, and played with scripted pad input.

#include <gtest/gtest.h>
#include <libretro.h>

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/fsound.h"
#include "retro_host.h"
#include "support/audio_fixture.h"
#include "support/test_env.h"
#include "system/ini_reader.h"

namespace libretro::test {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kGameA = RETRO_DEVICE_ID_JOYPAD_B;
constexpr unsigned kTime = RETRO_DEVICE_ID_JOYPAD_X;
constexpr unsigned kRight = RETRO_DEVICE_ID_JOYPAD_RIGHT;
// The shipped skin's see-through colour, and its full-screen background colour the core shows
// in its place ($00101B2A is blue 0x10, green 0x1B, red 0x2A).
constexpr QRgb kKey = 0xffff00ff;
constexpr QRgb kBackground = 0xff2a1b10;

// The built core, as the build names it.
std::string CorePath() { return MORVIK_LIBRETRO_CORE; }

std::string Shipped() { return morvik::test::SourceDir() + "/data"; }

std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

// A skin's rectangle of a picture, from its Config.ini section ImageN.
QRect SkinRect(const std::string& data, int image) {
  const sys::IniFile ini = sys::IniFile::Open(data + "/Config.ini");
  const std::string section = "Image" + std::to_string(image);
  return QRect(ini.ReadInteger(section, "Left", 0), ini.ReadInteger(section, "Top", 0),
               ini.ReadInteger(section, "Width", 0), ini.ReadInteger(section, "Height", 0));
}

// The desktop's golden frame as the core shows it: the see-through colour as the background.
QImage AsTheCoreShowsIt(const std::string& golden) {
  QImage expected(QString::fromStdString(morvik::test::SourceDir() + "/" + golden));
  expected = expected.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < expected.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(expected.scanLine(y));
    for (int x = 0; x < expected.width(); ++x) {
      if (line[x] == kKey) line[x] = kBackground;
    }
  }
  return expected;
}

int DifferingPixels(const QImage& a, const QImage& b, QRect area = {}) {
  if (a.size() != b.size()) return -1;
  if (area.isNull()) area = a.rect();
  int differing = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  }
  return differing;
}

// Each test has folders of its own for the front end, and an environment in which the program's
// own data lookup finds nothing unless the test puts it there.
class RetroCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("MORVIK_DATA_DIR");
    setenv("XDG_DATA_HOME", (Root() + "/data_home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (Root() + "/data_dirs").c_str(), 1);
    fs::create_directories(Root() + "/system");
    fs::create_directories(Root() + "/saves");
  }

  std::string Root() const { return root_.path().toStdString(); }
  std::string System() const { return Root() + "/system"; }
  std::string Saves() const { return Root() + "/saves"; }
  // The system folder's morvik/, a copy of the shipped data the test may damage.
  std::string OwnData() {
    const std::string own = System() + "/morvik";
    if (!fs::exists(own)) fs::copy(Shipped(), own, fs::copy_options::recursive);
    return own;
  }

  std::unique_ptr<RetroHost> Host(bool with_data = true) {
    if (with_data) OwnData();
    auto host = std::make_unique<RetroHost>(CorePath());
    EXPECT_TRUE(host->Loaded()) << host->LoadError();
    host->system_folder = System();
    host->save_folder = Saves();
    return host;
  }

  QTemporaryDir root_;
};

TEST_F(RetroCoreTest, TellsTheFrontEndWhatItNeedsAndOffers) {
  for (unsigned options_version : {1u, 0u}) {
    auto host = Host();
    host->options_version = options_version;
    // The announcements come with the environment, before anything is loaded.
    host->Connect();
    EXPECT_TRUE(host->no_game_supported);
    EXPECT_EQ(host->option_defaults["morvik_scale"], "2") << "options version " << options_version;
  }
  auto host = Host();
  host->Connect();
  EXPECT_EQ(host->descriptors, (std::vector<std::pair<unsigned, std::string>>{
                                   {RETRO_DEVICE_ID_JOYPAD_LEFT, "Left"},
                                   {RETRO_DEVICE_ID_JOYPAD_RIGHT, "Right"},
                                   {RETRO_DEVICE_ID_JOYPAD_B, "Game A"},
                                   {RETRO_DEVICE_ID_JOYPAD_A, "Game B"},
                                   {RETRO_DEVICE_ID_JOYPAD_X, "Time"},
                                   {RETRO_DEVICE_ID_JOYPAD_Y, "Time"},
                                   {RETRO_DEVICE_ID_JOYPAD_SELECT, "Time"},
                                   {RETRO_DEVICE_ID_JOYPAD_START, "Time"}}));
  retro_system_info info{};
  host->Symbol<void (*)(retro_system_info*)>("retro_get_system_info")(&info);
  EXPECT_STREQ(info.library_name, "Morvik");
  EXPECT_STREQ(info.library_version, "5.00");
  EXPECT_EQ(host->Symbol<unsigned (*)()>("retro_api_version")(), RETRO_API_VERSION);

  ASSERT_TRUE(host->Start());
  EXPECT_EQ(host->av_info.geometry.base_width, 2u * 564);
  EXPECT_EQ(host->av_info.geometry.base_height, 2u * 372);
  EXPECT_EQ(host->av_info.geometry.max_width, 4u * 564);
  EXPECT_EQ(host->av_info.geometry.max_height, 4u * 372);
  EXPECT_DOUBLE_EQ(host->av_info.timing.fps, 60.0);
  EXPECT_DOUBLE_EQ(host->av_info.timing.sample_rate, 22050.0);
  EXPECT_TRUE(host->messages.empty()) << host->messages.front();
}

// Switched on, the unit lights every segment: the picture is the desktop's golden frame of the
// windowed unit at each factor the desktop has one of, drawn from the same sharper pictures (and
// at 4, where it has none, at least the size); a change of the option resizes the picture from
// the next frame on, and a reset switches the unit on again.
TEST_F(RetroCoreTest, SwitchedOnItShowsTheDesktopsGoldenFrames) {
  const QImage windowed = AsTheCoreShowsIt("tests/skin/golden/all_lit_windowed.png");
  struct Case {
    int scale;
    const char* golden;  // none at 4
  } cases[] = {{1, "tests/skin/golden/all_lit_windowed.png"},
               {2, "tests/skin/golden/all_lit_zoom_200.png"},
               {3, "tests/skin/golden/all_lit_zoom_300.png"},
               {4, nullptr}};
  for (const Case& c : cases) {
    auto host = Host();
    host->scale = std::to_string(c.scale);
    ASSERT_TRUE(host->Start());
    host->RunFrame();
    EXPECT_EQ(host->Picture().size(), QSize(564, 372) * c.scale) << "scale " << c.scale;
    if (c.golden) {
      EXPECT_EQ(DifferingPixels(host->Picture(), AsTheCoreShowsIt(c.golden)), 0)
          << "scale " << c.scale;
    }
  }
  auto host = Host();
  host->scale = "";  // the front end holds no value: the default
  ASSERT_TRUE(host->Start());
  host->RunFrame();
  EXPECT_EQ(host->Picture().size(), QSize(2 * 564, 2 * 372));
  host->ChangeScale("1");
  host->RunFrame();
  EXPECT_EQ(host->geometry.base_width, 564u);
  EXPECT_EQ(host->geometry.base_height, 372u);
  EXPECT_EQ(DifferingPixels(host->Picture(), windowed), 0);
  // The front end's reset switches the unit on anew, from time mode back to every segment.
  host->RunFrame({kTime});
  host->RunFrame();
  ASSERT_NE(DifferingPixels(host->Picture(), windowed), 0);
  host->Symbol<void (*)()>("retro_reset")();
  host->RunFrame();
  EXPECT_EQ(DifferingPixels(host->Picture(), windowed), 0);
}

// Only the places of the segments that change are painted again, and what that paints is the
// picture painted whole: from every segment lit, to time mode, to Game A ready, and then the whole
// picture painted anew by a change of the factor and back.
TEST_F(RetroCoreTest, APictureRepaintedWhereItChangedIsThePicturePaintedWhole) {
  auto host = Host();
  ASSERT_TRUE(host->Start());
  host->RunFrame();
  host->RunFrame({kTime});
  host->RunFrame();
  host->RunFrames(10, {kGameA});  // held: Game A ready, still for 3.45 s
  const QImage repainted = host->Picture();
  host->ChangeScale("1");
  host->RunFrame({kGameA});
  host->ChangeScale("2");
  host->RunFrame({kGameA});
  EXPECT_EQ(DifferingPixels(host->Picture(), repainted), 0);
}

// Where the front end keeps the last picture, an unchanged one is not handed over again.
TEST_F(RetroCoreTest, AnUnchangedPictureIsNotHandedOverAgain) {
  auto host = Host();
  host->can_dupe = true;
  ASSERT_TRUE(host->Start());
  host->RunFrames(30);
  EXPECT_EQ(host->pictures_given, 1);
  EXPECT_EQ(host->frames_duplicated, 29);
  host->RunFrame({kTime});  // time mode: the display changes
  EXPECT_EQ(host->pictures_given, 2);
}

// The first frames of a shipped sample as the core mixes it (stereo), to hear it in the sound.
std::vector<int16_t> Opening(const std::string& file) {
  const morvik::test::WavFile wav = morvik::test::ReadWav(Shipped() + "/Sound/" + file);
  std::vector<int16_t> opening;
  for (size_t i = 0; i < 64 && i < wav.samples.size(); ++i) {
    opening.insert(opening.end(), {wav.samples[i], wav.samples[i]});
  }
  return opening;
}

bool Heard(const std::vector<int16_t>& sound, size_t from, const std::vector<int16_t>& opening) {
  return std::search(sound.begin() + static_cast<long>(from), sound.end(), opening.begin(),
                     opening.end()) != sound.end();
}

// Walks right as fast as the pad lets him (a press every other frame), into the items and
// through the open gate.
void WalkRight(RetroHost& host, int frames) {
  for (int i = 0; i < frames; ++i) {
    host.RunFrame(i % 2 == 0 ? std::set<unsigned>{kRight} : std::set<unsigned>{});
  }
}

// The player of the whole game: a step right is taken only when the next 40 frames bring no
// miss (tried from a save state, and undone by loading it again), until `points` are scored;
// then he walks right regardless until the game is over and its score kept in `file`.
void PlayGameToItsEnd(RetroHost& host, int points, const std::string& file) {
  const std::vector<int16_t> miss = Opening("Miss.wav");
  const std::vector<int16_t> point = Opening("Point.wav");
  int scored = 0;
  for (int step = 0; step < 5000 && scored < points; ++step) {
    const std::vector<uint8_t> before = host.SaveState();
    const size_t from = host.Sound().size();
    host.RunFrame({kRight});
    host.RunFrames(41);
    if (Heard(host.Sound(), from, miss)) {
      ASSERT_TRUE(host.LoadState(before));
      host.RunFrames(2);
    } else if (Heard(host.Sound(), from, point)) {
      ++scored;
    }
  }
  ASSERT_EQ(scored, points) << "no way through the items was found";
  // A game ends after its fifth miss; twenty minutes of walking into the items are far more.
  for (int minute = 0; minute < 20 && !fs::exists(file); ++minute) {
    for (int i = 0; i < 60 * 60 && !fs::exists(file); i += 2) WalkRight(host, 2);
  }
  ASSERT_TRUE(fs::exists(file)) << "no game over in twenty minutes";
}

// From switch-on: Time (time mode), then Game A pressed and let go; the game starts 3.45 s later.
void StartGameA(RetroHost& host) {
  host.RunFrame({kTime});
  host.RunFrame();
  host.RunFrame({kGameA});
  host.RunFrame();
  host.RunFrames(3450 * 60 / 1000 + 2);
}

// The score's four digit positions (Image26 to Image29 of the skin).
QRect Digits(const std::string& data) {
  QRect area;
  for (int image = 26; image <= 29; ++image) area |= SkinRect(data, image);
  return area;
}

// The game's timings hold to the millisecond in the core's frames of 16 and 17 ms: Game A pressed
// at a frame's start delays the game 3450 ms, then the rows move every 520 ms, and each move's
// sound starts at the sound frame of its very millisecond, in the middle of a frame or not.
TEST_F(RetroCoreTest, TheGamesTicksSoundAtTheirMillisecond) {
  auto host = Host();
  host->can_dupe = true;
  ASSERT_TRUE(host->Start());
  host->RunFrame({kTime});
  host->RunFrame();
  const int64_t pressed_ms = 2 * 1000 / 60;  // the start of the third frame
  host->RunFrame({kGameA});
  host->RunFrame();
  host->RunFrames(60 * 10);
  const std::vector<int16_t> up = Opening("Moveup.wav");
  const std::vector<int16_t> down = Opening("Movedown.wav");
  // The hero comes by himself at the tenth tick; up to then nothing interrupts the rows.
  for (int tick = 1; tick <= 9; ++tick) {
    const int64_t at_ms = pressed_ms + 3450 + 520 * tick;
    const size_t from = 2 * static_cast<size_t>(at_ms * 22050 / 1000);
    const std::vector<int16_t>& opening = tick % 2 == 1 ? up : down;
    ASSERT_LE(from + opening.size(), host->Sound().size());
    EXPECT_TRUE(
        std::equal(opening.begin(), opening.end(), host->Sound().begin() + static_cast<long>(from)))
        << "tick " << tick << " at " << at_ms << " ms";
    // And not a sound frame earlier.
    EXPECT_FALSE(std::equal(opening.begin(), opening.end(),
                            host->Sound().begin() + static_cast<long>(from) - 2))
        << "tick " << tick << " sounds early";
  }
}

// A whole Game A, played to its game over: the score it ends with is kept in the save folder's
// file in the store's form, and the next run, holding Game A in time mode, shows it as the high
// score (the same digits as the game-over picture).
TEST_F(RetroCoreTest, AWholeGameAKeepsItsScoreForTheNextRun) {
  const std::string file = Saves() + "/morvik/Morvik50.conf";
  QImage game_over;
  {
    auto host = Host();
    host->scale = "1";
    host->can_dupe = true;
    ASSERT_TRUE(host->Start());
    StartGameA(*host);
    PlayGameToItsEnd(*host, 2, file);
    game_over = host->Picture();
    // The final picture stays 30 s, then the unit goes back to time mode by itself.
    host->RunFrames(30 * 60 + 30);
    EXPECT_NE(DifferingPixels(host->Picture(), game_over, Digits(OwnData())), 0);
  }
  const std::string text = ReadText(file);
  EXPECT_EQ(text.rfind("[General]\n", 0), 0u) << text;
  const size_t at = text.find("HiScore1=");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_GE(std::atoi(text.c_str() + at + 9), 2) << text;
  EXPECT_NE(text.find("HiScore2=0"), std::string::npos) << text;

  auto second = Host();
  second->scale = "1";
  ASSERT_TRUE(second->Start());
  second->RunFrame({kTime});
  second->RunFrame();
  second->RunFrames(10, {kGameA});  // held: Game A ready shows its high score
  EXPECT_EQ(DifferingPixels(second->Picture(), game_over, Digits(OwnData())), 0);
}

// A state saved mid-game, with a sound still playing, and loaded into a core started anew plays
// on frame for frame and sample for sample as the run that was not interrupted; a damaged state
// is refused and the game goes on as it was.
TEST_F(RetroCoreTest, AStateSavedMidGamePlaysOnAsTheUninterruptedRun) {
  auto host = Host();
  host->scale = "1";
  host->can_dupe = true;
  ASSERT_TRUE(host->Start());
  StartGameA(*host);
  WalkRight(*host, 30);
  // Saved in the middle of a sound: one that began in the frame just run (a tick's sound lasts
  // longer than a frame).
  const auto silent = [&](size_t from) {
    return std::all_of(host->Sound().begin() + static_cast<long>(from), host->Sound().end(),
                       [](int16_t s) { return s == 0; });
  };
  bool began = false;
  for (int i = 0; i < 600 && !began; ++i) {
    const size_t from = host->Sound().size();
    const bool was_silent = silent(from - 2 * 367);
    host->RunFrame();
    began = was_silent && !silent(from);
  }
  ASSERT_TRUE(began);
  const std::vector<uint8_t> state = host->SaveState();
  ASSERT_FALSE(state.empty());
  EXPECT_EQ(host->Symbol<size_t (*)()>("retro_serialize_size")(), state.size());

  // The script after the save: walking, waiting, walking again, over misses and points, for
  // 25 s: too short for a game over and the 30 s after it, so the watch, which reads the
  // computer's clock at the moment it runs, never shows. Every frame's picture is kept as a hash
  // of its pixels.
  const auto play_on = [](RetroHost& h, std::vector<size_t>& pictures) {
    const size_t sound_from = h.Sound().size();
    for (int i = 0; i < 60 * 25; ++i) {
      h.RunFrame((i / 300) % 2 == 0 && i % 2 == 0 ? std::set<unsigned>{kRight}
                                                  : std::set<unsigned>{});
      const QImage picture = h.Picture();
      pictures.push_back(
          qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes())));
    }
    return std::vector<int16_t>(h.Sound().begin() + static_cast<long>(sound_from), h.Sound().end());
  };
  std::vector<size_t> straight;
  const std::vector<int16_t> straight_sound = play_on(*host, straight);
  host->Stop();

  auto loaded = Host();
  loaded->scale = "1";
  loaded->can_dupe = true;
  ASSERT_TRUE(loaded->Start());
  loaded->RunFrames(77, {kTime});  // somewhere else entirely before the load
  ASSERT_TRUE(loaded->LoadState(state));
  std::vector<uint8_t> damaged = state;
  damaged.resize(damaged.size() / 2);
  EXPECT_FALSE(loaded->LoadState(damaged));
  damaged = state;
  damaged[4] ^= 0xff;  // the version
  EXPECT_FALSE(loaded->LoadState(damaged));
  std::vector<size_t> again;
  const std::vector<int16_t> again_sound = play_on(*loaded, again);
  ASSERT_EQ(again.size(), straight.size());
  for (size_t i = 0; i < straight.size(); ++i) {
    ASSERT_EQ(again[i], straight[i]) << "frame " << i << " after the load";
  }
  EXPECT_GT(std::set<size_t>(straight.begin(), straight.end()).size(), 10u)
      << "the game must move in the frames compared";
  EXPECT_EQ(again_sound, straight_sound);
  EXPECT_FALSE(
      std::all_of(straight_sound.begin(), straight_sound.end(), [](int16_t s) { return s == 0; }));
}

// The Start sample, played as Game A is pressed, comes out of the core as the desktop program's
// mixer plays it on its device: the same samples from the same first frame, both sides.
TEST_F(RetroCoreTest, ASoundsSamplesAreTheDesktopMixers) {
  std::vector<int16_t> desktop;
  {
    morvik::test::DiskOutput output;
    ASSERT_TRUE(audio::FSOUND_Init(22050, 64, 0));
    audio::FSOUND_SAMPLE* start = audio::FSOUND_Sample_Load(
        audio::FSOUND_FREE, (Shipped() + "/Sound/Start.wav").c_str(), audio::FSOUND_2D, 0, 0);
    ASSERT_NE(start, nullptr);
    audio::FSOUND_PlaySound(0, start);
    desktop = output.PlayedOut();
  }
  const morvik::test::Sounding on_desktop = morvik::test::Analyse(desktop);
  ASSERT_GT(on_desktop.count, 0);

  auto host = Host();
  ASSERT_TRUE(host->Start());
  host->RunFrame({kTime});
  host->RunFrame();
  const size_t pressed_at = host->Sound().size() / 2;
  host->RunFrames(90, {kGameA});
  std::vector<int16_t> left;
  std::vector<int16_t> right;
  for (size_t i = 0; i < host->Sound().size(); i += 2) {
    left.push_back(host->Sound()[i]);
    right.push_back(host->Sound()[i + 1]);
  }
  const morvik::test::Sounding in_core = morvik::test::Analyse(left);
  EXPECT_EQ(static_cast<size_t>(in_core.first), pressed_at) << "the sound starts with the press";
  EXPECT_EQ(left, right) << "a mono sample sounds the same on both sides";
  ASSERT_EQ(in_core.last - in_core.first, on_desktop.last - on_desktop.first);
  const long length = on_desktop.last - on_desktop.first + 1;
  const std::vector<int16_t> played(desktop.begin() + on_desktop.first,
                                    desktop.begin() + on_desktop.first + length);
  const std::vector<int16_t> mixed(left.begin() + in_core.first,
                                   left.begin() + in_core.first + length);
  EXPECT_EQ(mixed, played);
}

// Replaces a line of a skin's Config.ini.
void SetInConfig(const std::string& data, const std::string& line, const std::string& by) {
  std::string ini = ReadText(data + "/Config.ini");
  ini.replace(ini.find(line), line.size(), by);
  std::ofstream(data + "/Config.ini") << ini;
}

// A skin of a size the factors would make too large is offered fewer of them: no picture is over
// 4096 pixels wide or high, whatever the option asks.
TEST_F(RetroCoreTest, ALargeSkinIsOfferedFewerFactors) {
  SetInConfig(OwnData(), "GameWidth=564", "GameWidth=1500");
  SetInConfig(OwnData(), "GameHeight=372", "GameHeight=700");
  auto host = Host();
  host->scale = "4";
  ASSERT_TRUE(host->Start());
  EXPECT_EQ(host->av_info.geometry.max_width, 3000u);
  EXPECT_EQ(host->av_info.geometry.max_height, 1400u);
  host->RunFrame();
  EXPECT_EQ(host->Picture().size(), QSize(3000, 1400));
}

// A damaged or missing skin or sound folder is told to the front end on its screen and in its
// log, in the program's own words, and never crashes it: without Config.ini there is no unit to
// show and the load fails; a damaged picture shows the placeholder; without sounds the unit is
// shown and plays silent.
TEST_F(RetroCoreTest, ADamagedSkinOrSoundFolderIsToldToTheFrontEnd) {
  struct Case {
    const char* name;
    std::function<void(const std::string& data)> damage;
    bool starts;
    std::string message;  // a part of it
  } cases[] = {
      {"no Config.ini", [](const std::string& d) { fs::remove(d + "/Config.ini"); }, false,
       "Configuration file (Config.ini) not found. Please reinstall the game."},
      {"a damaged body picture",
       [](const std::string& d) {
         std::ofstream(d + "/Graphics/Skin/im_background.png", std::ios::binary)
             << "\x89PNG broken";
       },
       true, "im_background.png"},
      {"no sound folder", [](const std::string& d) { fs::remove_all(d + "/Sound"); }, true,
       "Sound folder unproperly installed. Please reinstall the game."},
      {"no size", [](const std::string& d) { SetInConfig(d, "GameWidth=564", "GameWidth=0"); },
       false, "GameWidth"},
  };
  for (const Case& c : cases) {
    fs::remove_all(System() + "/morvik");
    c.damage(OwnData());
    auto host = Host();
    EXPECT_EQ(host->Start(), c.starts) << c.name;
    ASSERT_FALSE(host->messages.empty()) << c.name;
    EXPECT_NE(host->messages.front().find(c.message), std::string::npos)
        << c.name << ": " << host->messages.front();
    ASSERT_FALSE(host->log.empty()) << c.name;
    EXPECT_EQ(host->log.front().rfind("error: ", 0), 0u) << host->log.front();
    EXPECT_NE(host->log.front().find(c.message), std::string::npos) << host->log.front();
    if (!c.starts) continue;
    host->RunFrame({kTime});
    host->RunFrame();
    host->RunFrames(30, {kGameA});
    EXPECT_EQ(host->Picture().size(), QSize(2 * 564, 2 * 372)) << c.name;
  }
}

// The data is the system folder's morvik/ when it is there, else the program's installed data,
// found as the program finds it ($XDG_DATA_DIRS/morvik here). Each copy is told apart by the
// background colour it gives.
TEST_F(RetroCoreTest, TheSkinIsTheSystemFoldersElseTheInstalledOne) {
  const auto copy_with_background = [](const std::string& folder, const char* colour) {
    fs::create_directories(fs::path(folder).parent_path());
    fs::copy(Shipped(), folder, fs::copy_options::recursive);
    SetInConfig(folder, "BgColor=$00101B2A", std::string("BgColor=") + colour);
  };
  copy_with_background(Root() + "/data_dirs/morvik", "$00000080");  // red 0x80
  struct Case {
    bool system_copy;
    QRgb corner;
  } cases[] = {{false, 0xff800000}, {true, 0xff008000}};
  for (const Case& c : cases) {
    if (c.system_copy) copy_with_background(System() + "/morvik", "$00008000");  // green 0x80
    auto host = Host(false);
    ASSERT_TRUE(host->Start()) << (host->messages.empty() ? "" : host->messages.front());
    host->RunFrame();
    EXPECT_EQ(host->Picture().pixel(0, 0), c.corner) << "from the system folder: " << c.system_copy;
  }
}

}  // namespace
}  // namespace libretro::test
