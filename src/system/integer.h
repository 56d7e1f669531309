#pragma once
// The integer rule shared by the settings store and the skin file: decimal with an optional minus
// sign, or hexadecimal after "$", "0x" or "0X", over the signed 32-bit range. Anything else, the
// empty text included, is not a number.

#include <cstdint>
#include <optional>
#include <string_view>

namespace sys {

std::optional<int32_t> ParseInteger(std::string_view text);

}  // namespace sys
