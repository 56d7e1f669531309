/*
 * Stands in for the desktop by appending a text line to one shared list for messages, opened
 * documents and addresses, beeps and the program's end, so tests can check their order. Screen
 * lookups are answered from the areas a test has set.
 */
#include "support/recording_desktop.h"

#include <cstdint>

namespace morvik::test {

sys::ScreenArea RecordingDesktop::ScreenAt(const forms::Rect& window) const {
  // The window's centre decides: left 100 and width 800 give x 500. 64-bit sums keep extreme
  // positions from overflowing.
  const int64_t x = int64_t{window.left} + window.width / 2;
  const int64_t y = int64_t{window.top} + window.height / 2;
  for (const sys::ScreenArea& area : screens) {
    const forms::Rect& g = area.geometry;
    // Right and bottom edges are exclusive, so a centre on the border of two adjoining screens
    // belongs to only one.
    if (x >= g.left && x < int64_t{g.left} + g.width && y >= g.top &&
        y < int64_t{g.top} + g.height) {
      return area;
    }
  }
  if (!screens.empty()) return screens.front();
  const forms::Rect whole{0, 0, screen.width_px, screen.height_px};
  return {whole, whole};
}

void RecordingDesktop::MessageBox(const std::string& text, sys::MessageIcon icon) {
  calls.push_back(std::string(icon == sys::MessageIcon::kError ? "Error:" : "Info:") + text);
  if (on_message) on_message();
}
void RecordingDesktop::OpenDocument(const std::string& path) {
  calls.push_back("OpenDocument:" + path);
}
// What the program would hand to the desktop for the address, if anything.
void RecordingDesktop::OpenAddress(const std::string& address) {
  if (const std::string open = sys::AddressToOpen(address); !open.empty()) {
    calls.push_back("OpenAddress:" + open);
  }
}
void RecordingDesktop::Beep() { calls.push_back("Beep"); }
void RecordingDesktop::SetApplicationTitle(const std::string& t) { title = t; }
void RecordingDesktop::EndProgram() {
  ended = true;
  calls.push_back("EndProgram");
}

}  // namespace morvik::test
