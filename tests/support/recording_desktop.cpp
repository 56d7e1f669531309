#include "support/recording_desktop.h"

namespace morvik::test {

void RecordingDesktop::MessageBox(const std::string& text, platform::MessageIcon icon) {
  calls.push_back(std::string(icon == platform::MessageIcon::kError ? "Error:" : "Info:") + text);
}
void RecordingDesktop::OpenDocument(const std::string& path) {
  calls.push_back("OpenDocument:" + path);
}
// Only the addresses the program would hand to the desktop at all.
void RecordingDesktop::OpenAddress(const std::string& address) {
  if (platform::IsOpenableAddress(address)) calls.push_back("OpenAddress:" + address);
}
void RecordingDesktop::Beep() { calls.push_back("Beep"); }
void RecordingDesktop::SetApplicationTitle(const std::string& t) { title = t; }
void RecordingDesktop::EndProgram() {
  ended = true;
  calls.push_back("EndProgram");
}

}  // namespace morvik::test
