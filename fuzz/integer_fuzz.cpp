// The integer rule against a second, plain reading of it: decimal with an optional minus over
// the signed 32-bit range, or hexadecimal after "$", "0x" or "0X" over all 32 bits. A decimal
// result also reads back from its own decimal text.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "system/integer.h"

namespace {

std::optional<int32_t> Reference(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  int base = 10;
  for (std::string_view prefix : {"$", "0x", "0X"}) {
    if (text.starts_with(prefix)) {
      base = 16;
      text.remove_prefix(prefix.size());
      break;
    }
  }
  // from_chars takes a sign of its own; the rule allows only the one already taken off.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (value > 0xFFFFFFFFu) return std::nullopt;
    const auto bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  const int64_t signed_value =
      negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  if (value > 0x80000000u || signed_value < INT32_MIN || signed_value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<int32_t>(signed_value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> value = sys::ParseInteger(text);
  if (value != Reference(text)) std::abort();
  if (value && !text.starts_with('$') && text.find('x') == std::string_view::npos &&
      text.find('X') == std::string_view::npos &&
      sys::ParseInteger(std::to_string(*value)) != value) {
    std::abort();
  }
  return 0;
}
