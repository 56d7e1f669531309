// Frame by frame, what a window of an X server shows: a nested compositor (weston, mutter, kwin
// on their X11 backends) draws each of its frames into one window of the private X server, so
// every frame it shows is a repaint of that window, which the DAMAGE extension reports.
//
//   frame_capture record <dir> [window]
//       Until SIGINT or SIGTERM, writes each picture of the window (the largest child of the
//       root when none is named) that differs from the one before as <dir>/<n>_<ms>.ppm, ms the
//       wall clock in milliseconds (as `date +%s%3N` prints it). A frame is taken once its
//       repaint has gone quiet for 2 ms, so a frame drawn in several requests is taken whole.
//       Writes <dir>/ready once it watches the window.
//   frame_capture count <dir> <from_ms> <to_ms>
//       The frames shown after from_ms up to to_ms that are neither the picture shown at from_ms
//       (the last frame before it) nor the one settled at to_ms (the last frame up to it): prints
//       "wrong N", then one line per wrong frame, "<file> <ms after from_ms> <x y w h> <black>":
//       the box where it differs from the settled picture, and how many of its pixels are black
//       where both pictures are not.
// Pixels count as the same within 8 levels a channel (a compositor that dithers its background
// draws it a level or two off from one frame to the next), and frames as the same when the
// pixels that differ fit in a 32 x 32 box: a compositor draws its pointer into its output, and
// changes its picture as the pointer enters or leaves a window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::atomic<bool> stop{false};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool WritePpm(const std::string& path, const Picture& picture) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<bool>(out);
}

bool ReadPpm(const std::string& path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> picture.width >> picture.height >> max;
  if (!in || magic != "P6" || max != 255 || picture.width <= 0 || picture.height <= 0) {
    return false;
  }
  in.get();
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()),
          static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<bool>(in);
}

Window LargestChild(Display* display) {
  Window root_return = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window best = 0;
  long best_area = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) {
    return 0;
  }
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
    const long area = static_cast<long>(a.width) * a.height;
    if (area > best_area) {
      best_area = area;
      best = children[i];
    }
  }
  if (children) XFree(children);
  return best;
}

int Record(const std::string& dir, const char* window_arg) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "frame_capture: cannot open the display\n");
    return 2;
  }
  int damage_event = 0, damage_error = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    std::fprintf(stderr, "frame_capture: the X server has no DAMAGE extension\n");
    return 2;
  }
  const Window window = window_arg ? std::strtoul(window_arg, nullptr, 0) : LargestChild(display);
  XWindowAttributes attributes;
  if (!window || !XGetWindowAttributes(display, window, &attributes)) {
    std::fprintf(stderr, "frame_capture: no window to watch\n");
    return 2;
  }
  const int width = attributes.width, height = attributes.height;
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);

  // The picture comes through shared memory when the server offers it: a whole output in a few
  // milliseconds, well inside one frame.
  XShmSegmentInfo shm{};
  XImage* image = nullptr;
  if (XShmQueryExtension(display)) {
    image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr, &shm,
                            width, height);
    if (image) {
      shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height,
                         IPC_CREAT | 0600);
      shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
      shm.readOnly = False;
      XShmAttach(display, &shm);
      XSync(display, False);
      shmctl(shm.shmid, IPC_RMID, nullptr);
    }
  }
  auto grab = [&](Picture& picture) {
    XImage* taken = image;
    if (image) {
      XShmGetImage(display, window, image, 0, 0, AllPlanes);
    } else {
      taken = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
      if (!taken) return false;
    }
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    uint8_t* out = picture.rgb.data();
    const bool word = taken->bits_per_pixel == 32;
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(taken->data + y * taken->bytes_per_line);
      for (int x = 0; x < width; ++x) {
        const unsigned long p = word ? row[x] : XGetPixel(taken, x, y);
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
      }
    }
    if (taken != image) XDestroyImage(taken);
    return true;
  };

  std::filesystem::create_directories(dir);
  std::signal(SIGINT, [](int) { stop = true; });
  std::signal(SIGTERM, [](int) { stop = true; });
  Picture last, now;
  int written = 0;
  auto take = [&] {
    const int64_t ms = NowMs();
    if (!grab(now) || now.rgb == last.rgb) return;
    char name[64];
    std::snprintf(name, sizeof name, "/%05d_%lld.ppm", written++, static_cast<long long>(ms));
    WritePpm(dir + name, now);
    std::swap(last, now);
  };
  take();
  { std::ofstream(dir + "/ready") << window << '\n'; }

  const int fd = ConnectionNumber(display);
  bool damaged = false;
  while (!stop) {
    // A repaint is taken once no damage has come for 2 ms.
    pollfd p{fd, POLLIN, 0};
    if (!XPending(display) && poll(&p, 1, damaged ? 2 : 100) == 0) {
      if (damaged) {
        damaged = false;
        take();
      }
      continue;
    }
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damage_event + XDamageNotify) {
        damaged = true;
        XDamageSubtract(display, damage, None, None);
      }
    }
  }
  if (damaged) take();
  XCloseDisplay(display);
  return 0;
}

struct Frame {
  std::string path;
  int64_t ms = 0;
};

std::vector<Frame> Frames(const std::string& dir) {
  std::vector<Frame> frames;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const size_t bar = name.find('_');
    if (entry.path().extension() != ".ppm" || bar == std::string::npos) continue;
    frames.push_back({entry.path().string(), std::atoll(name.c_str() + bar + 1)});
  }
  std::sort(frames.begin(), frames.end(),
            [](const Frame& a, const Frame& b) { return a.path < b.path; });
  return frames;
}

// How many pixels differ, and the box around them.
long Differ(const Picture& a, const Picture& b, int box[4]) {
  if (a.width != b.width || a.height != b.height) {
    box[0] = box[1] = 0;
    box[2] = std::max(a.width, b.width);
    box[3] = std::max(a.height, b.height);
    return static_cast<long>(box[2]) * box[3];
  }
  long count = 0;
  int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 3;
      bool same = true;
      for (int c = 0; c < 3; ++c) same = same && std::abs(a.rgb[i + c] - b.rgb[i + c]) <= 8;
      if (same) continue;
      ++count;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  box[0] = count ? x0 : 0;
  box[1] = count ? y0 : 0;
  box[2] = count ? x1 - x0 + 1 : 0;
  box[3] = count ? y1 - y0 + 1 : 0;
  return count;
}

bool Black(const Picture& p, size_t i) {
  return p.rgb[i] <= 8 && p.rgb[i + 1] <= 8 && p.rgb[i + 2] <= 8;
}

// The black pixels of a frame that are black neither before nor after: a window shown before
// its first picture, or grown before its picture at the new size.
long NewlyBlack(const Picture& shown, const Picture& first, const Picture& last) {
  if (shown.rgb.size() != first.rgb.size() || shown.rgb.size() != last.rgb.size()) return 0;
  long count = 0;
  for (size_t i = 0; i < shown.rgb.size(); i += 3) {
    count += Black(shown, i) && !Black(first, i) && !Black(last, i);
  }
  return count;
}

// The pixels that differ fit in a pointer's picture.
bool Same(const Picture& a, const Picture& b, int box[4]) {
  return Differ(a, b, box) == 0 || (box[2] <= 32 && box[3] <= 32);
}

int Count(const std::string& dir, int64_t from, int64_t to) {
  const std::vector<Frame> frames = Frames(dir);
  const Frame* before = nullptr;
  const Frame* settled = nullptr;
  for (const Frame& f : frames) {
    if (f.ms <= from) before = &f;
    if (f.ms <= to) settled = &f;
  }
  Picture first, last;
  if (!before || !settled || !ReadPpm(before->path, first) || !ReadPpm(settled->path, last)) {
    std::fprintf(stderr, "frame_capture: no frame shown by %lld in %s\n",
                 static_cast<long long>(from), dir.c_str());
    return 2;
  }
  std::vector<std::string> wrong;
  for (const Frame& f : frames) {
    if (f.ms <= from || f.ms > to || &f == settled) continue;
    Picture shown;
    int box[4], unused[4];
    if (!ReadPpm(f.path, shown)) return 2;
    if (Same(shown, first, unused)) continue;
    if (Same(shown, last, box)) continue;
    char line[512];
    std::snprintf(line, sizeof line, "%s %lld %d %d %d %d %ld", f.path.c_str(),
                  static_cast<long long>(f.ms - from), box[0], box[1], box[2], box[3],
                  NewlyBlack(shown, first, last));
    wrong.emplace_back(line);
  }
  std::printf("wrong %zu\n", wrong.size());
  for (const std::string& line : wrong) std::printf("%s\n", line.c_str());
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: frame_capture record <dir> [window] | count <dir> <from_ms> <to_ms>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string what = argv[1];
  if (what == "record" && argc <= 4) return Record(argv[2], argc == 4 ? argv[3] : nullptr);
  if (what == "count" && argc == 5) return Count(argv[2], std::atoll(argv[3]), std::atoll(argv[4]));
  return Usage();
}
