#pragma once
// The pads the program reads and the unit buttons they hold together. Each pad's records are read
// whenever its descriptor is readable and take effect at the report that ends them. A button is
// held while any control of any pad holds it; a stick swung from Left to Right in one report is
// one change, Left up and Right down. A pad whose queue overran is asked for its state again;
// one that goes away lets go what it held. Single-threaded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamepad/pad_mapping.h"
#include "gamepad/pad_source.h"

namespace gamepad {

class Pads {
 public:
  explicit Pads(PadSource& source);
  ~Pads();
  Pads(const Pads&) = delete;
  Pads& operator=(const Pads&) = delete;

  // The buttons that went down and those that went up, never both for one button. The unit must
  // take the releases first: Left, Right and Time share one held flag.
  std::function<void(Buttons pressed, Buttons released)> on_change;
  // A pad's descriptor to wait on came or goes (before it is closed).
  std::function<void(int fd)> on_opened;
  std::function<void(int fd)> on_closing;

  // Opens the pads the source lists and those at `extra_paths`, the same way. A pad that cannot
  // be opened is skipped with one line on stderr.
  void Start(const std::vector<std::string>& extra_paths = {});
  // Reads what the pad with this descriptor reported.
  void Readable(int fd);
  // Takes in what the source's monitor told.
  void MonitorReadable();

  Buttons Held() const { return held_; }
  int MonitorFd() const { return source_.MonitorFd(); }

 private:
  struct Pad;

  void Open(const std::string& path);
  void Close(std::vector<std::unique_ptr<Pad>>::iterator pad);
  void Take(Pad& pad, uint16_t type, uint16_t code, int32_t value);
  // Tells what changed since the last time.
  void Report();

  PadSource& source_;
  std::vector<std::unique_ptr<Pad>> pads_;
  Buttons held_ = 0;
};

}  // namespace gamepad
