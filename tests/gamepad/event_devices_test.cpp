// The system's source without input devices: what opening says of a path that is missing or not
// an event device, a FIFO of records read as a pad through the same opening and reading, and the
// paths MORVIK_PAD_DEVICES names.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <fstream>

#include <cstdlib>
#include <string>

#include "gamepad/event_devices.h"
#include "gamepad/pads.h"

namespace gamepad {
namespace {

TEST(EventDevices, APathThatIsNoPadIsRefusedWithItsReason) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("event0").toStdString();
  std::ofstream(file) << "not a device";
  const struct {
    std::string path;
    std::string error;
  } rows[] = {
      {dir.filePath("missing").toStdString(), "No such file or directory"},
      {file, "not an event device (Inappropriate ioctl for device)"},
  };
  EventDevices devices;
  for (const auto& row : rows) {
    std::string error;
    EXPECT_FALSE(devices.Open(row.path, error)) << row.path;
    EXPECT_EQ(error, row.error) << row.path;
  }
}

TEST(EventDevices, AFifoNamedInTheEnvironmentIsReadAsAPad) {
  QTemporaryDir dir;
  const std::string fifo = dir.filePath("pad").toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  setenv("MORVIK_PAD_DEVICES", (":" + fifo + "::").c_str(), 1);
  ASSERT_EQ(EventDevices::ExtraPaths(), std::vector<std::string>{fifo});
  unsetenv("MORVIK_PAD_DEVICES");

  EventDevices devices;
  Pads pads(devices);
  int fd = -1;
  pads.on_opened = [&](int opened) { fd = opened; };
  pads.Start({fifo});
  ASSERT_GE(fd, 0);
  const int writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  input_event events[4] = {};
  events[0] = {{}, EV_ABS, ABS_X, 20000};  // past half of the standard stick's travel
  events[1] = {{}, EV_SYN, SYN_REPORT, 0};
  events[2] = {{}, EV_KEY, BTN_SOUTH, 1};
  events[3] = {{}, EV_SYN, SYN_REPORT, 0};
  ASSERT_EQ(write(writer, events, sizeof events), static_cast<ssize_t>(sizeof events));
  pads.Readable(fd);
  EXPECT_EQ(pads.Held(), Bit(kRight) | Bit(kGameA));
  close(writer);
  const int first_fd = fd;
  fd = -1;
  pads.Readable(first_fd);
  EXPECT_EQ(pads.Held(), 0) << "the writer's end is the pad's";
  // The FIFO is opened again, and the next writer's records are read as a pad come back.
  ASSERT_GE(fd, 0);
  const int next_writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(next_writer, 0);
  ASSERT_EQ(write(next_writer, events + 2, 2 * sizeof *events),
            static_cast<ssize_t>(2 * sizeof *events));
  pads.Readable(fd);
  EXPECT_EQ(pads.Held(), Bit(kGameA));
  close(next_writer);
}

}  // namespace
}  // namespace gamepad
