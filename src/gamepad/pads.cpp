#include "gamepad/pads.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gamepad {

struct Pads::Pad {
  std::string path;
  int fd = -1;
  std::unique_ptr<PadDescription> description;
  std::optional<AxisRange> stick;
  PadControls reported;   // as of the last report
  PadControls pending;    // with the events since then
  bool dropping = false;  // the queue overran: the events up to the next report are stale
  // A record cut short by a read (only a pipe or FIFO does that; an event device never does).
  char partial[sizeof(input_event)] = {};
  size_t partial_bytes = 0;
};

Pads::Pads(PadSource& source) : source_(source) {}

Pads::~Pads() {
  for (const auto& pad : pads_) close(pad->fd);
}

void Pads::Start(const std::vector<std::string>& extra_paths) {
  for (const std::string& path : source_.List()) Open(path);
  for (const std::string& path : extra_paths) Open(path);
}

void Pads::Open(const std::string& path) {
  const auto same = [&](const auto& pad) { return pad->path == path; };
  // A path may come twice, from the listing and again from the extra paths or the monitor; a
  // second opening would read the same device as another pad.
  if (std::any_of(pads_.begin(), pads_.end(), same)) return;
  std::string error;
  std::optional<OpenedPad> opened = source_.Open(path, error);
  if (!opened) {
    std::fprintf(stderr, "morvik: gamepad %s skipped: %s\n", path.c_str(), error.c_str());
    return;
  }
  // Reading goes on until the descriptor has nothing more, so it must never block.
  fcntl(opened->fd, F_SETFL, fcntl(opened->fd, F_GETFL) | O_NONBLOCK);
  auto pad = std::make_unique<Pad>();
  pad->path = path;
  pad->fd = opened->fd;
  pad->description = std::move(opened->description);
  pad->stick = pad->description->Stick();
  // Both states start from what is held now, so the first events change a true picture and the
  // Report below presses buttons already down.
  pad->reported = pad->pending = pad->description->Now();
  pads_.push_back(std::move(pad));
  if (on_opened) on_opened(pads_.back()->fd);
  Report();
}

void Pads::Close(std::vector<std::unique_ptr<Pad>>::iterator pad) {
  // The listener hears of it while the descriptor is still open; once closed, its number may be
  // given to another file.
  if (on_closing) on_closing((*pad)->fd);
  close((*pad)->fd);
  pads_.erase(pad);
  // With the pad gone from the list, this releases the buttons that no other pad holds.
  Report();
}

void Pads::Readable(int fd) {
  const auto found =
      std::find_if(pads_.begin(), pads_.end(), [fd](const auto& pad) { return pad->fd == fd; });
  if (found == pads_.end()) return;
  Pad& pad = **found;
  constexpr size_t kRecord = sizeof(input_event);
  char bytes[kRecord * 64];
  for (;;) {
    std::memcpy(bytes, pad.partial, pad.partial_bytes);
    const ssize_t got = read(fd, bytes + pad.partial_bytes, sizeof bytes - pad.partial_bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got <= 0) {
      // The end of a pipe, or the kernel's answer for a device that was pulled out. A FIFO's
      // writer ending is a pad pulled out whose place stays: it is opened again, to be read as
      // a pad that comes back when the next writer does.
      struct stat status {};
      const bool fifo =
          got == 0 && stat(pad.path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
      const std::string path = pad.path;
      Close(found);
      if (fifo) Open(path);
      return;
    }
    const size_t total = pad.partial_bytes + static_cast<size_t>(got);
    size_t at = 0;
    for (; at + kRecord <= total; at += kRecord) {
      input_event event;
      std::memcpy(&event, bytes + at, kRecord);
      Take(pad, event.type, event.code, event.value);
    }
    pad.partial_bytes = total - at;
    std::memcpy(pad.partial, bytes + at, pad.partial_bytes);
  }
}

void Pads::Take(Pad& pad, uint16_t type, uint16_t code, int32_t value) {
  if (type == EV_SYN && code == SYN_DROPPED) {
    pad.dropping = true;
    return;
  }
  if (type == EV_SYN && code == SYN_REPORT) {
    if (pad.dropping) {
      pad.dropping = false;
      // The lost events cannot be replayed, so the state is asked for anew once the stale ones
      // have passed.
      pad.pending = pad.description->Now();
    }
    // Events count from their report on, so changes sent together reach the listener together.
    pad.reported = pad.pending;
    Report();
    return;
  }
  if (!pad.dropping) Apply(pad.pending, type, code, value);
}

void Pads::MonitorReadable() {
  for (const PlugChange& change : source_.TakeChanges()) {
    if (change.added) {
      Open(change.path);
      continue;
    }
    const auto found = std::find_if(pads_.begin(), pads_.end(),
                                    [&](const auto& pad) { return pad->path == change.path; });
    if (found != pads_.end()) Close(found);
  }
}

void Pads::Report() {
  Buttons held = 0;
  for (const auto& pad : pads_) held |= HeldButtons(pad->reported, pad->stick);
  // If two pads hold Left and one lets go, Left stays in `held` and neither set contains it.
  const auto pressed = static_cast<Buttons>(held & ~held_);
  const auto released = static_cast<Buttons>(held_ & ~held);
  // Stored before the callback, so that a Report made from within it compares with the new state.
  held_ = held;
  if ((pressed || released) && on_change) on_change(pressed, released);
}

}  // namespace gamepad
