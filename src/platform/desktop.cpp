/*
 * Accepts an address by its scheme alone, in any case: "MAILTO:x" passes.
 */
#include "platform/desktop.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace platform {

bool IsOpenableAddress(const std::string& address) {
  std::string lower(address);
  // Taken as unsigned char, since tolower is undefined for most negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("mailto:");
}

}  // namespace platform
