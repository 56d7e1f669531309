#pragma once
// Where pads come from: the devices there are at start, a monitor that tells of pads coming and
// going, and the opening of one device by its path. The program's source is the kernel's event
// devices (event_devices.h); tests give pipes and a description of their own.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamepad/pad_mapping.h"

namespace gamepad {

// What the reader needs of a device beside its events: the range of its stick, and the state of
// its controls now, asked when the device is opened and again each time its queue overran.
class PadDescription {
 public:
  virtual ~PadDescription() = default;
  virtual std::optional<AxisRange> Stick() const = 0;
  virtual PadControls Now() = 0;
};

struct OpenedPad {
  int fd = -1;  // read from, as a stream of `struct input_event` records; the reader closes it
  std::unique_ptr<PadDescription> description;
};

struct PlugChange {
  bool added = false;
  std::string path;
};

class PadSource {
 public:
  virtual ~PadSource() = default;
  // The paths of the pads there are now.
  virtual std::vector<std::string> List() = 0;
  // Readable when pads came or went; -1 when nothing tells of them.
  virtual int MonitorFd() const = 0;
  // What came and went since the last call (removals may name devices that were never pads).
  virtual std::vector<PlugChange> TakeChanges() = 0;
  // Opens the pad at `path`, or says in `error` why it cannot.
  virtual std::optional<OpenedPad> Open(const std::string& path, std::string& error) = 0;
};

}  // namespace gamepad
