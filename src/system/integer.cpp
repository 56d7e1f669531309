/*
 * Strips a minus sign, then a base prefix, and adds up the digits in 64 bits against a limit that
 * depends on both.
 */
#include "system/integer.h"

namespace sys {

std::optional<int32_t> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  // Stops "-", "$" and "0x" here; with no digits to loop over they would read as 0.
  if (text.empty()) return std::nullopt;
  // Hexadecimal covers all 32 bits ("$FFFFFFFF" is -1); decimal stops at the signed range.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
    if (value > limit) return std::nullopt;
  }
  const auto bits = static_cast<uint32_t>(value);
  const auto result = static_cast<int32_t>(bits);
  // Negated as unsigned because 2147483648 does not fit int32_t.
  return negative ? static_cast<int32_t>(0u - bits) : result;
}

}  // namespace sys
