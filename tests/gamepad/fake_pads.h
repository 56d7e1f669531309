#pragma once
// Pads without input devices: each is a pipe that the test writes `struct input_event` records
// into, with a description whose stick range and present state the test sets; the source lists
// the pads plugged in at start and tells of later ones through a monitor that is a pipe too.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamepad/pad_source.h"

namespace gamepad::test {

struct FakeState {
  std::optional<AxisRange> stick = AxisRange{-32768, 32767};
  PadControls now;
  int queries = 0;
};

class FakeDescription : public PadDescription {
 public:
  explicit FakeDescription(std::shared_ptr<FakeState> state) : state_(std::move(state)) {}
  std::optional<AxisRange> Stick() const override { return state_->stick; }
  PadControls Now() override {
    ++state_->queries;
    return state_->now;
  }

 private:
  std::shared_ptr<FakeState> state_;
};

// One pad as the test holds it: the writing end of its pipe once it is open.
struct FakePad {
  std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
  int write_fd = -1;
  int read_fd = -1;  // as handed to the reader

  void Event(uint16_t type, uint16_t code, int32_t value) const {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    EXPECT_EQ(write(write_fd, &event, sizeof event), static_cast<ssize_t>(sizeof event));
  }
  void Report() const { Event(EV_SYN, SYN_REPORT, 0); }
  // An event and the report that ends it.
  void Send(uint16_t type, uint16_t code, int32_t value) const {
    Event(type, code, value);
    Report();
  }
  // Closes the writing end: the reader sees the end of the stream.
  void CloseStream() {
    close(write_fd);
    write_fd = -1;
  }
};

class FakeSource : public PadSource {
 public:
  FakeSource() { EXPECT_EQ(pipe2(monitor_, O_CLOEXEC | O_NONBLOCK), 0); }
  ~FakeSource() override {
    for (auto& [path, pad] : pads_) {
      if (pad.write_fd >= 0) close(pad.write_fd);
    }
    close(monitor_[0]);
    close(monitor_[1]);
  }

  // A pad that can be opened at `path`; listed at start when `listed`.
  FakePad& Add(const std::string& path, bool listed = true) {
    if (listed) listed_.push_back(path);
    return pads_[path];
  }
  // Lists a path that cannot be opened.
  void AddBroken(const std::string& path) { listed_.push_back(path); }
  // Tells the monitor's reader of a pad coming or going.
  void Plug(const std::string& path, bool added) {
    changes_.push_back({added, path});
    EXPECT_EQ(write(monitor_[1], "x", 1), 1);
  }

  std::vector<std::string> List() override { return listed_; }
  int MonitorFd() const override { return monitor_[0]; }
  std::vector<PlugChange> TakeChanges() override {
    char drained[16];
    while (read(monitor_[0], drained, sizeof drained) > 0) {
    }
    return std::exchange(changes_, {});
  }
  std::optional<OpenedPad> Open(const std::string& path, std::string& error) override {
    const auto found = pads_.find(path);
    if (found == pads_.end()) {
      error = "No such file or directory";
      return std::nullopt;
    }
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    found->second.read_fd = ends[0];
    found->second.write_fd = ends[1];
    return OpenedPad{ends[0], std::make_unique<FakeDescription>(found->second.state)};
  }

 private:
  int monitor_[2] = {-1, -1};
  std::vector<std::string> listed_;
  std::map<std::string, FakePad> pads_;
  std::vector<PlugChange> changes_;
};

}  // namespace gamepad::test
