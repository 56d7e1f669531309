/*
 * Finds event nodes through udev and opens paths as descriptors, each paired with a description
 * that answers for the device's present state. The constructor obtains the udev context and then a
 * monitor on it; listing needs the context alone, so it still works when the monitor could not be
 * set up. Open uses neither, which lets the extra paths work without udev. It hands the descriptor
 * to the caller, and the description merely borrows it, so queries must come before the caller
 * closes it.
 */
#include "gamepad/event_devices.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <libudev.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <system_error>

namespace gamepad {

namespace {

// The 16 characters compared are the whole prefix: "/dev/input/event5" passes and "/dev/input/js0"
// does not. Null is what udev gives for a device without a node.
bool IsEventNode(const char* node) {
  return node != nullptr && std::strncmp(node, "/dev/input/event", 16) == 0;
}

// An event device, asked for its state through the kernel's queries.
class EventDeviceDescription : public PadDescription {
 public:
  EventDeviceDescription(int fd, std::optional<AxisRange> stick, bool hat)
      : fd_(fd), stick_(stick), hat_(hat) {}

  std::optional<AxisRange> Stick() const override { return stick_; }

  // A query that fails (the device is going away; its read will say so) leaves the control
  // released, the stick in the middle.
  PadControls Now() override {
    PadControls now;
    // One bit per key code, rounded up to whole bytes; code 304 is bit 0 of byte 38.
    unsigned char keys[KEY_MAX / 8 + 1] = {};
    if (ioctl(fd_, EVIOCGKEY(sizeof keys), keys) >= 0) {
      for (unsigned i = 0; i < std::size(kPadKeys); ++i) {
        const uint16_t code = kPadKeys[i].code;
        // Bit i is the key's place in kPadKeys, the same numbering Apply uses, so later events can
        // build on this state.
        if (keys[code / 8] & (1u << (code % 8))) now.keys |= static_cast<uint16_t>(1u << i);
      }
    }
    input_absinfo info{};
    if (hat_ && ioctl(fd_, EVIOCGABS(ABS_HAT0X), &info) >= 0) now.hat_x = info.value;
    if (stick_) {
      // Zero would be wrong as a resting value: on a range of 0 to 255 it is the far left, while
      // this gives 127.
      now.stick_x = stick_->minimum + (stick_->maximum - stick_->minimum) / 2;
      if (ioctl(fd_, EVIOCGABS(ABS_X), &info) >= 0) now.stick_x = info.value;
    }
    return now;
  }

 private:
  int fd_;
  std::optional<AxisRange> stick_;
  bool hat_;
};

// A FIFO has no state to ask: what it carries starts from nothing held.
class FifoDescription : public PadDescription {
 public:
  std::optional<AxisRange> Stick() const override { return AxisRange{-32768, 32767}; }
  PadControls Now() override { return {}; }
};

std::string ErrorText(int error) { return std::system_category().message(error); }

}  // namespace

EventDevices::EventDevices() : udev_(udev_new()) {
  if (udev_ == nullptr) return;
  // The "udev" source delivers events after udev's rules have run, so the ID_INPUT_JOYSTICK
  // property that TakeChanges tests is already set.
  monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
  if (monitor_ != nullptr &&
      (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "input", nullptr) < 0 ||
       udev_monitor_enable_receiving(monitor_) < 0)) {
    // A monitor that cannot filter or receive is dropped, and null then makes MonitorFd return -1
    // and TakeChanges return nothing.
    udev_monitor_unref(monitor_);
    monitor_ = nullptr;
  }
}

EventDevices::~EventDevices() {
  if (monitor_ != nullptr) udev_monitor_unref(monitor_);
  if (udev_ != nullptr) udev_unref(udev_);
}

std::vector<std::string> EventDevices::List() {
  std::vector<std::string> paths;
  if (udev_ == nullptr) return paths;
  udev_enumerate* listing = udev_enumerate_new(udev_);
  if (listing == nullptr) return paths;
  udev_enumerate_add_match_subsystem(listing, "input");
  udev_enumerate_add_match_property(listing, "ID_INPUT_JOYSTICK", "1");
  udev_enumerate_scan_devices(listing);
  udev_list_entry* entry;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(listing)) {
    udev_device* device = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
    // The device may have gone between the scan and this lookup; the rest of the listing still
    // counts.
    if (device == nullptr) continue;
    // A joystick also has a node of the older joystick interface; only event nodes are read.
    if (const char* node = udev_device_get_devnode(device); IsEventNode(node)) {
      // The path is copied here because the node string belongs to the device released below.
      paths.emplace_back(node);
    }
    udev_device_unref(device);
  }
  udev_enumerate_unref(listing);
  return paths;
}

int EventDevices::MonitorFd() const {
  return monitor_ != nullptr ? udev_monitor_get_fd(monitor_) : -1;
}

std::vector<PlugChange> EventDevices::TakeChanges() {
  std::vector<PlugChange> changes;
  if (monitor_ == nullptr) return changes;
  // Takes events until none is left, since one wake-up may stand for several.
  while (udev_device* device = udev_monitor_receive_device(monitor_)) {
    const char* action = udev_device_get_action(device);
    const char* node = udev_device_get_devnode(device);
    const char* joystick = udev_device_get_property_value(device, "ID_INPUT_JOYSTICK");
    if (IsEventNode(node) && action != nullptr) {
      if (std::strcmp(action, "add") == 0 && joystick != nullptr &&
          std::strcmp(joystick, "1") == 0) {
        changes.push_back({true, node});
      } else if (std::strcmp(action, "remove") == 0) {
        // A removal is passed on without the joystick test; Pads::MonitorReadable ignores paths it
        // has not opened.
        changes.push_back({false, node});
      }
    }
    udev_device_unref(device);
  }
  return changes;
}

std::optional<OpenedPad> EventDevices::Open(const std::string& path, std::string& error) {
  // O_NONBLOCK also keeps the opening of a FIFO from waiting for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = ErrorText(errno);
    return std::nullopt;
  }
  struct stat status {};
  // This test comes before libevdev, whose device queries a FIFO cannot answer.
  if (fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
    return OpenedPad{fd, std::make_unique<FifoDescription>()};
  }
  libevdev* device = nullptr;
  const int result = libevdev_new_from_fd(fd, &device);
  if (result < 0) {
    // libevdev returns a negative errno, so the sign is turned for the message.
    error = "not an event device (" + ErrorText(-result) + ")";
    close(fd);
    return std::nullopt;
  }
  std::optional<AxisRange> stick;
  if (const input_absinfo* x = libevdev_has_event_code(device, EV_ABS, ABS_X)
                                   ? libevdev_get_abs_info(device, ABS_X)
                                   : nullptr) {
    stick = AxisRange{x->minimum, x->maximum};
  }
  const bool hat = libevdev_has_event_code(device, EV_ABS, ABS_HAT0X);
  // Freeing the libevdev device leaves the descriptor open, and the stick range was copied out
  // above.
  libevdev_free(device);
  return OpenedPad{fd, std::make_unique<EventDeviceDescription>(fd, stick, hat)};
}

std::vector<std::string> EventDevices::ExtraPaths() {
  std::vector<std::string> paths;
  const char* text = std::getenv("MORVIK_PAD_DEVICES");
  if (text == nullptr) return paths;
  std::istringstream list(text);
  for (std::string path; std::getline(list, path, ':');) {
    // Empty pieces are skipped: "a::b" gives "a" and "b".
    if (!path.empty()) paths.push_back(path);
  }
  return paths;
}

}  // namespace gamepad
