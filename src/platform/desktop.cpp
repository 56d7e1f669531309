#include "platform/desktop.h"

#include <algorithm>
#include <cctype>

namespace platform {

ScreenArea DesktopServices::WorkArea(int, int) const {
  const ScreenSize screen = Screen();
  return {0, 0, screen.width_px, screen.height_px};
}

bool IsOpenableAddress(const std::string& address) {
  std::string lower(address);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("mailto:");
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
