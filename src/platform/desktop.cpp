#include "platform/desktop.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace platform {

bool IsOpenableAddress(const std::string& address) {
  std::string lower(address);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("mailto:");
}

ScreenArea RecordingDesktop::ScreenAt(const forms::Rect& window) const {
  const int64_t x = int64_t{window.left} + window.width / 2;
  const int64_t y = int64_t{window.top} + window.height / 2;
  for (const ScreenArea& area : screens) {
    const forms::Rect& g = area.geometry;
    if (x >= g.left && x < int64_t{g.left} + g.width && y >= g.top &&
        y < int64_t{g.top} + g.height) {
      return area;
    }
  }
  if (!screens.empty()) return screens.front();
  const forms::Rect whole{0, 0, screen.width_px, screen.height_px};
  return {whole, whole};
}

void RecordingDesktop::MessageBox(const std::string& text, MessageIcon icon) {
  calls.push_back(std::string(icon == MessageIcon::kError ? "Error:" : "Info:") + text);
}
void RecordingDesktop::OpenDocument(const std::string& path) {
  calls.push_back("OpenDocument:" + path);
}
void RecordingDesktop::OpenAddress(const std::string& address) {
  if (IsOpenableAddress(address)) calls.push_back("OpenAddress:" + address);
}
void RecordingDesktop::Beep() { calls.push_back("Beep"); }
void RecordingDesktop::SetApplicationTitle(const std::string& t) { title = t; }
void RecordingDesktop::EndProgram() {
  ended = true;
  calls.push_back("EndProgram");
}

}  // namespace platform
