// The pads' reader on pipes: which controls hold which buttons and when a change is told, the
// stick's dead zone, a queue that overran, pads coming and going, several sources holding one
// button, and pads that cannot be opened.

#include <gtest/gtest.h>

#include <linux/input.h>

#include <string>
#include <utility>
#include <vector>

#include "gamepad/pads.h"
#include "tests/gamepad/fake_pads.h"

namespace gamepad {
namespace {

using test::FakePad;
using test::FakeSource;

// A change as the reader told it.
struct Change {
  Buttons pressed;
  Buttons released;
  bool operator==(const Change&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Change& c) {
  return out << "{pressed " << int{c.pressed} << ", released " << int{c.released} << "}";
}

class PadsTest : public ::testing::Test {
 protected:
  PadsTest() {
    pads.on_change = [this](Buttons pressed, Buttons released) {
      changes.push_back({pressed, released});
    };
    pads.on_opened = [this](int fd) { opened.push_back(fd); };
    pads.on_closing = [this](int fd) { closing.push_back(fd); };
  }
  // Reads whatever every open pad has written.
  void Read() {
    for (int fd : opened) pads.Readable(fd);
  }
  std::vector<Change> Take() { return std::exchange(changes, {}); }

  FakeSource source;
  Pads pads{source};
  std::vector<Change> changes;
  std::vector<int> opened;
  std::vector<int> closing;
};

TEST_F(PadsTest, EachControlPressesAndReleasesItsButtonsAtItsReport) {
  const Buttons time = Bit(kTime);
  struct Row {
    const char* name;
    uint16_t type, code;
    int32_t on, off;
    Buttons buttons;
  } rows[] = {
      {"south", EV_KEY, BTN_SOUTH, 1, 0, Bit(kGameA)},
      {"east", EV_KEY, BTN_EAST, 1, 0, Bit(kGameB)},
      {"north", EV_KEY, BTN_NORTH, 1, 0, time},
      {"west", EV_KEY, BTN_WEST, 1, 0, time},
      {"select", EV_KEY, BTN_SELECT, 1, 0, time},
      {"start", EV_KEY, BTN_START, 1, 0, static_cast<Buttons>(time | Bit(kPlay))},
      {"d-pad left", EV_KEY, BTN_DPAD_LEFT, 1, 0, Bit(kLeft)},
      {"d-pad right", EV_KEY, BTN_DPAD_RIGHT, 1, 0, Bit(kRight)},
      {"hat left", EV_ABS, ABS_HAT0X, -1, 0, Bit(kLeft)},
      {"hat right", EV_ABS, ABS_HAT0X, 1, 0, Bit(kRight)},
      {"stick left", EV_ABS, ABS_X, -32768, 0, Bit(kLeft)},
      {"stick right", EV_ABS, ABS_X, 32767, 0, Bit(kRight)},
      {"other key", EV_KEY, BTN_TL, 1, 0, 0},
      {"other axis", EV_ABS, ABS_Y, -32768, 0, 0},
  };
  FakePad& pad = source.Add("/dev/input/event3");
  pads.Start();
  for (const Row& row : rows) {
    pad.Event(row.type, row.code, row.on);
    Read();
    EXPECT_EQ(Take(), std::vector<Change>{}) << row.name << ": nothing before the report";
    pad.Report();
    // The kernel's auto-repeat of a held key keeps it down.
    if (row.type == EV_KEY) pad.Send(row.type, row.code, 2);
    Read();
    const std::vector<Change> down =
        row.buttons ? std::vector<Change>{{row.buttons, 0}} : std::vector<Change>{};
    EXPECT_EQ(Take(), down) << row.name;
    pad.Send(row.type, row.code, row.off);
    Read();
    const std::vector<Change> up =
        row.buttons ? std::vector<Change>{{0, row.buttons}} : std::vector<Change>{};
    EXPECT_EQ(Take(), up) << row.name;
  }
}

// Half the travel from the middle to an end is still the middle; a stick swung from one side to
// the other within one report lets one button go as the other goes down, in one change.
TEST_F(PadsTest, TheStickActsPastHalfItsTravelAndSwingsInOneChange) {
  FakePad& pad = source.Add("/dev/input/event3");
  pad.state->stick = AxisRange{0, 255};
  pad.state->now.stick_x = 128;
  pads.Start();
  EXPECT_EQ(pads.Held(), 0) << "a stick resting in the middle";
  const struct {
    int32_t x;
    Buttons held;
  } rows[] = {{64, 0},  {63, Bit(kLeft)},   {0, Bit(kLeft)},    {128, 0},
              {191, 0}, {192, Bit(kRight)}, {255, Bit(kRight)}, {127, 0}};
  for (const auto& row : rows) {
    pad.Send(EV_ABS, ABS_X, row.x);
    Read();
    EXPECT_EQ(pads.Held(), row.held) << "x=" << row.x;
  }
  Take();
  pad.Send(EV_ABS, ABS_X, 10);
  pad.Send(EV_ABS, ABS_X, 250);
  Read();
  EXPECT_EQ(Take(), (std::vector<Change>{{Bit(kLeft), 0}, {Bit(kRight), Bit(kLeft)}}));
}

// After SYN_DROPPED the events up to the next report are stale: the pad is asked what it holds.
TEST_F(PadsTest, AQueueThatOverranIsAskedForTheStateInsteadOfGuessing) {
  FakePad& pad = source.Add("/dev/input/event3");
  pads.Start();
  pad.Send(EV_KEY, BTN_SOUTH, 1);
  Read();
  Take();
  const int queries = pad.state->queries;
  pad.state->now.keys = 1u << 1;  // BTN_EAST down, BTN_SOUTH up
  pad.Event(EV_SYN, SYN_DROPPED, 0);
  pad.Event(EV_KEY, BTN_NORTH, 1);  // stale, as is the south button still being down
  pad.Report();
  Read();
  EXPECT_EQ(pad.state->queries, queries + 1);
  EXPECT_EQ(Take(), (std::vector<Change>{{Bit(kGameB), Bit(kGameA)}}));
  pad.Send(EV_KEY, BTN_EAST, 0);
  Read();
  EXPECT_EQ(Take(), (std::vector<Change>{{0, Bit(kGameB)}})) << "events count again";
}

// A pad goes away through the monitor or by the end of its stream (a device pulled out before
// the monitor says so); either way what it held is let go and its descriptor is given up.
TEST_F(PadsTest, APadThatGoesAwayLetsGoWhatItHeld) {
  for (const bool by_monitor : {true, false}) {
    FakeSource source;
    Pads pads(source);
    std::vector<Change> changes;
    std::vector<int> closing;
    pads.on_change = [&](Buttons pressed, Buttons released) {
      changes.push_back({pressed, released});
    };
    pads.on_closing = [&](int fd) { closing.push_back(fd); };
    pads.Start();
    FakePad& pad = source.Add("/dev/input/event5", false);
    source.Plug("/dev/input/event5", true);
    pads.MonitorReadable();
    ASSERT_GE(pad.read_fd, 0) << "hot-plugged";
    pad.Event(EV_KEY, BTN_SOUTH, 1);
    pad.Send(EV_ABS, ABS_HAT0X, -1);
    pads.Readable(pad.read_fd);
    if (by_monitor) {
      source.Plug("/dev/input/event5", false);
      pads.MonitorReadable();
    } else {
      pad.CloseStream();
      pads.Readable(pad.read_fd);
    }
    const auto held = static_cast<Buttons>(Bit(kGameA) | Bit(kLeft));
    EXPECT_EQ(changes, (std::vector<Change>{{held, 0}, {0, held}})) << "by_monitor=" << by_monitor;
    EXPECT_EQ(closing, std::vector<int>{pad.read_fd}) << "by_monitor=" << by_monitor;
    EXPECT_EQ(fcntl(pad.read_fd, F_GETFD), -1) << "closed; by_monitor=" << by_monitor;
  }
}

// One button, two sources: the D-pad and the stick of one pad, or two pads. It goes down with
// the first and up with the last.
TEST_F(PadsTest, AButtonHeldByTwoSourcesIsHeldUntilBothLetGo) {
  FakePad& first = source.Add("/dev/input/event3");
  FakePad& second = source.Add("/dev/input/event4");
  pads.Start();
  first.Send(EV_KEY, BTN_DPAD_LEFT, 1);
  first.Send(EV_ABS, ABS_X, -30000);
  second.Send(EV_ABS, ABS_HAT0X, -1);
  Read();
  first.Send(EV_KEY, BTN_DPAD_LEFT, 0);
  second.Send(EV_ABS, ABS_HAT0X, 0);
  Read();
  EXPECT_EQ(Take(), (std::vector<Change>{{Bit(kLeft), 0}}));
  first.Send(EV_ABS, ABS_X, 0);
  Read();
  EXPECT_EQ(Take(), (std::vector<Change>{{0, Bit(kLeft)}}));

  first.Send(EV_KEY, BTN_SOUTH, 1);
  second.Send(EV_KEY, BTN_SOUTH, 1);
  Read();
  first.Send(EV_KEY, BTN_SOUTH, 0);
  Read();
  EXPECT_EQ(Take(), (std::vector<Change>{{Bit(kGameA), 0}}));
  second.CloseStream();
  Read();
  EXPECT_EQ(Take(), (std::vector<Change>{{0, Bit(kGameA)}})) << "the second pad pulled out";
}

// A pad that cannot be opened is skipped with one line; the others are opened, and a path named
// twice is opened once.
TEST_F(PadsTest, APadThatCannotBeOpenedIsSkippedWithOneLine) {
  source.Add("/dev/input/event3");
  source.AddBroken("/dev/input/event9");
  source.Add("/tmp/extra-pad", false);
  ::testing::internal::CaptureStderr();
  pads.Start({"/tmp/extra-pad", "/dev/input/event3"});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(err, "morvik: gamepad /dev/input/event9 skipped: No such file or directory\n");
}

// A stream may cut a record between two reads (a FIFO does); the record still counts whole.
TEST_F(PadsTest, ARecordCutBetweenReadsIsTakenWhole) {
  FakePad& pad = source.Add("/dev/input/event3");
  pads.Start();
  input_event events[2] = {};
  events[0].type = EV_KEY;
  events[0].code = BTN_EAST;
  events[0].value = 1;
  events[1].type = EV_SYN;
  events[1].code = SYN_REPORT;
  const char* bytes = reinterpret_cast<const char*>(events);
  constexpr size_t kCut = sizeof(input_event) + 5;
  ASSERT_EQ(write(pad.write_fd, bytes, kCut), static_cast<ssize_t>(kCut));
  Read();
  EXPECT_EQ(pads.Held(), 0);
  ASSERT_EQ(write(pad.write_fd, bytes + kCut, sizeof events - kCut),
            static_cast<ssize_t>(sizeof events - kCut));
  Read();
  EXPECT_EQ(pads.Held(), Bit(kGameB));
}

}  // namespace
}  // namespace gamepad
