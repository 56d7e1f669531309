// Starts a program and reports how long after the launch its first window was mapped on the X
// server (the first MapNotify among the root window's children), and optionally when a window
// of a given title was mapped. Then, after a settling time, the program's resident memory and
// the shared libraries it has mapped, and ends it.
// Usage: launch_to_map [--title T] [--settle S] -- program args...
// Prints: first_map_ms=<ms> title_map_ms=<ms> rss_kb=<kB> libraries=<n>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string TitleOf(Display* display, Window window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

long RssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Shared objects mapped by the process, each counted once.
size_t Libraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> files;
  std::string line;
  while (std::getline(maps, line)) {
    const size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.find(".so") != std::string::npos) files.insert(path);
  }
  return files.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::string title;
  double settle_s = 5;
  int first_arg = argc;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
      title = argv[++i];
    } else if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
      settle_s = std::stod(argv[++i]);
    } else if (std::strcmp(argv[i], "--") == 0) {
      first_arg = i + 1;
      break;
    }
  }
  if (first_arg >= argc) {
    std::fprintf(stderr, "usage: launch_to_map [--title T] [--settle S] -- program args...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start_ms = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[first_arg], argv + first_arg);
    _exit(127);
  }
  double first_map_ms = -1;
  double title_map_ms = -1;
  const double give_up_ms = start_ms + 20000;
  while ((first_map_ms < 0 || (!title.empty() && title_map_ms < 0)) && NowMs() < give_up_ms) {
    if (XPending(display) == 0) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        std::fprintf(stderr, "the program ended before its window was mapped\n");
        return 1;
      }
      usleep(200);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    const double at_ms = NowMs() - start_ms;
    if (first_map_ms < 0) first_map_ms = at_ms;
    if (!title.empty() && title_map_ms < 0 && TitleOf(display, event.xmap.window) == title) {
      title_map_ms = at_ms;
    }
  }
  usleep(static_cast<useconds_t>(settle_s * 1e6));
  std::printf("first_map_ms=%.1f title_map_ms=%.1f rss_kb=%ld libraries=%zu\n", first_map_ms,
              title_map_ms, RssKb(pid), Libraries(pid));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}
