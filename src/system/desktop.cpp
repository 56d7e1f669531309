/*
 * Checks an address by its first characters, whatever their case, then passes web addresses
 * through and rebuilds mail ones field by field.
 */
#include "system/desktop.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cctype>
#include <cstdint>

namespace sys {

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
  // A "#" before any "?" starts a fragment, so no fields follow and it is dropped.
  if (query == std::string::npos || address[query] == '#') return kept;
  const size_t fragment = address.find('#', query);
  // Without a "#", `fragment` is npos and the count runs past the end, which substr cuts.
  const std::string fields = address.substr(query + 1, fragment - query - 1);
  // The first kept field takes "?": "?cc=x&subject=Hi&body=Yo" becomes "?subject=Hi&body=Yo".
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

}  // namespace sys
