#pragma once
// The kernel's event devices as pads: udev lists the joysticks and gamepads and its monitor tells
// of them coming and going; libevdev tells each one's stick range. No udev answer: no pads. Paths
// in MORVIK_PAD_DEVICES (':' between them) are opened the same way; one that is a FIFO carries
// input_event records from another program (how a benchmark connects a pad where there are no
// input devices), read as a pad with a stick of -32768 to 32767 and nothing held when opened.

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
