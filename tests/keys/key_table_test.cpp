// The key table and the derivation of key codes from table indexes.

#include "keys/key_table.h"

#include <gtest/gtest.h>

#include <string>

namespace morvik {
namespace {

// Index 1 is the digit 0, so the character for an index sits one place lower in the string: index
// 11 takes characters[10], 'A', code 0x41. Virtual-key codes of digits and capital letters equal
// their ASCII values, which is why the character itself can be compared with the code.
TEST(KeyTableTest, DigitsAndLettersUseTheirOwnCharacterAsTextNameAndCode) {
  const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int index = 1; index <= 36; ++index) {
    const KeyTableEntry& e = KeyTable()[index];
    const char c = characters[index - 1];
    EXPECT_EQ(e.list_text, std::string(1, c)) << "index=" << index;
    EXPECT_EQ(e.hint_name, "'" + std::string(1, c) + "'") << "index=" << index;
    EXPECT_EQ(e.code, static_cast<uint16_t>(c)) << "index=" << index;
  }
}

// These codes do not follow the index: up, down, left and right run 0x26, 0x28, 0x25, 0x27.
// Reordering the rows would also change the meaning of indexes already stored.
TEST(KeyTableTest, TheLastEightAreTheArrowsModifiersAndSpace) {
  struct Row {
    int index;
    const char* list_text;
    const char* hint_name;
    uint16_t code;
  };
  const Row rows[] = {
      {37, "<UP ARROW>", "'up arrow' key", 0x26},
      {38, "<DOWN ARROW>", "'down arrow' key", 0x28},
      {39, "<LEFT ARROW>", "'left arrow' key", 0x25},
      {40, "<RIGHT ARROW>", "'right arrow' key", 0x27},
      {41, "<ALT>", "'alt' key", 0x12},
      {42, "<CTRL>", "'ctrl' key", 0x11},
      {43, "<SHIFT>", "'shift' key", 0x10},
      {44, "<SPACEBAR>", "'spacebar'", 0x20},
  };
  for (const Row& r : rows) {
    const KeyTableEntry& e = KeyTable()[r.index];
    EXPECT_STREQ(e.list_text, r.list_text) << "index=" << r.index;
    EXPECT_STREQ(e.hint_name, r.hint_name) << "index=" << r.index;
    EXPECT_EQ(e.code, r.code) << "index=" << r.index;
  }
}

TEST(KeyTableTest, AssignWordGivesTheTableCodeAndIgnoresIndexesOutsideTheTable) {
  struct Row {
    int index;
    uint16_t code_after;  // the code was 0x99 before
  };
  // 1 and 44 are the first and last valid indexes; 0 and 45 are their neighbours outside.
  const Row rows[] = {{1, 0x30}, {2, 0x31},  {36, 0x5A}, {44, 0x20},
                      {0, 0x99}, {45, 0x99}, {-1, 0x99}, {1000, 0x99}};
  for (const Row& r : rows) {
    KeyAssignments keys{};
    // No table entry has code 0x99, so finding it afterwards proves the code was left alone,
    // neither cleared to 0 nor overwritten.
    keys[3] = {r.index, 0x99};
    AssignWord(3, keys);
    EXPECT_EQ(keys[3].Code, r.code_after) << "index=" << r.index;
    EXPECT_EQ(keys[3].Index, r.index) << "index=" << r.index;
  }
  // Only action n changes; an action number outside 1 to 5 changes nothing.
  KeyAssignments keys{};
  // Every slot, 0 included, gets a valid index, so a call that wrongly wrote to a slot would leave
  // 0x31 there instead of 0.
  for (int n = 0; n <= 5; ++n) keys[n].Index = 2;
  AssignWord(4, keys);
  AssignWord(0, keys);
  AssignWord(6, keys);
  for (int n = 0; n <= 5; ++n) EXPECT_EQ(keys[n].Code, n == 4 ? 0x31 : 0) << "action=" << n;
}

}  // namespace
}  // namespace morvik
