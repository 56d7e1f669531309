// What one frame of the libretro core costs in instructions, run under callgrind by
// bench/retro_callgrind.sh: the built core loaded by the tests' own front end, in time mode (the
// watch's ticks, a picture when the colon blinks) and in a running Game A whose hero walks
// right (ticks, moves, sounds and pictures). Only the frames themselves are counted.
// Usage: retro_frame_cost <core.so> <data folder> time|game [frames]

#include <valgrind/callgrind.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "retro_host.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const bool game = std::strcmp(argv[3], "game") == 0;
  const int frames = argc > 4 ? std::atoi(argv[4]) : 600;
  QTemporaryDir folders;
  const std::string system = folders.filePath("system").toStdString();
  std::filesystem::create_directories(system);
  std::filesystem::create_directory_symlink(argv[2], system + "/morvik");

  libretro::test::RetroHost host(argv[1]);
  if (!host.Loaded()) return 3;
  host.system_folder = system;
  host.save_folder = folders.filePath("saves").toStdString();
  host.can_dupe = true;  // as RetroArch offers it
  if (!host.Start()) return 4;
  host.RunFrame({RETRO_DEVICE_ID_JOYPAD_X});  // time mode
  host.RunFrame();
  if (game) {
    host.RunFrame({RETRO_DEVICE_ID_JOYPAD_B});
    host.RunFrames(3450 * 60 / 1000 + 2);
  }
  CALLGRIND_TOGGLE_COLLECT;
  for (int i = 0; i < frames; ++i) {
    host.RunFrame(game && i % 2 == 0 ? std::set<unsigned>{RETRO_DEVICE_ID_JOYPAD_RIGHT}
                                     : std::set<unsigned>{});
  }
  CALLGRIND_TOGGLE_COLLECT;
  // The process's resident memory with the core running, as the kernel counts it.
  std::string rss = "?";
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) rss = line.substr(line.find_first_not_of(" \t", 6));
  }
  std::printf("%d pictures handed over in %d frames, resident %s\n", host.pictures_given, frames,
              rss.c_str());
  return 0;
}
