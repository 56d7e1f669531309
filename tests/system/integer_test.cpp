/*
 * Runs sys::ParseInteger over a table of texts and compares each result with a 32-bit value, or
 * with nullopt for text it must refuse.
 */
#include "system/integer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Case {
  std::string text;
  std::optional<int32_t> value;
};

TEST(ParseIntegerTest, DecimalAndHexadecimalOverTheSigned32BitRange) {
  // Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1, while decimal 2147483648
  // is one past INT32_MAX and gives nullopt.
  const Case cases[] = {
      {"0", 0},
      {"007", 7},
      {"-1", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"$00ff00ff", 0x00ff00ff},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$FFFFFFFF", -1},
      {"$100000000", std::nullopt},
      {"16711935", 16711935},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"Center", std::nullopt},
      {"12a", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"+5", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sys::ParseInteger(c.text), c.value) << "text=\"" << c.text << "\"";
  }
}

}  // namespace
