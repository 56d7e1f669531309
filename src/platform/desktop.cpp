#include "platform/desktop.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cctype>
#include <cstdint>

namespace platform {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool IsOpenableAddress(const std::string& address) {
  const std::string lower = Lower(address.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("mailto:");
}

std::string AddressToOpen(const std::string& address) {
  if (!IsOpenableAddress(address)) return {};
  if (Lower(address.substr(0, 7)) != "mailto:") return address;
  const size_t query = address.find_first_of("?#");
  std::string kept = address.substr(0, query);
  if (query == std::string::npos || address[query] == '#') return kept;
  const size_t fragment = address.find('#', query);
  const std::string fields = address.substr(query + 1, fragment - query - 1);
  char separator = '?';
  for (const QByteArray& field : QByteArray::fromStdString(fields).split('&')) {
    // The name as the mail program decodes it, so that an encoded name is not let through.
    const QByteArray name =
        QByteArray::fromPercentEncoding(field.left(field.indexOf('='))).toLower();
    if (name != "subject" && name != "body") continue;
    kept += separator + field.toStdString();
    separator = '&';
  }
  return kept;
}

void RecordingDesktop::OpenAddress(const std::string& address) {
  if (const std::string open = AddressToOpen(address); !open.empty()) {
    calls.push_back("OpenAddress:" + open);
  }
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
void RecordingDesktop::Beep() { calls.push_back("Beep"); }
void RecordingDesktop::SetApplicationTitle(const std::string& t) { title = t; }
void RecordingDesktop::EndProgram() {
  ended = true;
  calls.push_back("EndProgram");
}

}  // namespace platform
