#pragma once
// The kernel's event devices as pads: udev lists the input devices that are joysticks or gamepads
// and its monitor tells of them coming and going; each is opened for reading, and libevdev tells
// the range of its stick. With no udev answer (no /dev/input, no udev data) there are simply no
// pads. Paths named in MORVIK_PAD_DEVICES (separated by ':') are opened the same way; one that is
// a FIFO rather than an event device carries `struct input_event` records from another program,
// the way a benchmark connects a pad to a machine without input devices: it is taken as a pad
// with the standard stick range (-32768 to 32767) and nothing held when opened.

#include <string>
#include <vector>

#include "gamepad/pad_source.h"

struct udev;
struct udev_monitor;

namespace gamepad {

class EventDevices : public PadSource {
 public:
  EventDevices();
  ~EventDevices() override;
  EventDevices(const EventDevices&) = delete;
  EventDevices& operator=(const EventDevices&) = delete;

  std::vector<std::string> List() override;
  int MonitorFd() const override;
  std::vector<PlugChange> TakeChanges() override;
  std::optional<OpenedPad> Open(const std::string& path, std::string& error) override;

  // The paths of MORVIK_PAD_DEVICES, in their order.
  static std::vector<std::string> ExtraPaths();

 private:
  udev* udev_ = nullptr;
  udev_monitor* monitor_ = nullptr;
};

}  // namespace gamepad
