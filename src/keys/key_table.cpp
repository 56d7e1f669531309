// The 44 assignable keys and the derivation of an action's key code from its table index.

#include "keys/key_table.h"

#include "system/vk.h"

namespace morvik {

// Digits hold indexes 1 to 10, letters 11 to 36, arrows 37 to 40 and the remaining keys 41 to 44.
// Stored settings and the hint names filled by LoadKeyAssignments rely on this order, so moving an
// entry would give saved choices a different key.
const std::array<KeyTableEntry, kKeyCount + 1>& KeyTable() {
  namespace vk = sys::vk;
  static const std::array<KeyTableEntry, kKeyCount + 1> table = {{
      {"", "", 0},
      {"0", "'0'", 0x30},
      {"1", "'1'", 0x31},
      {"2", "'2'", 0x32},
      {"3", "'3'", 0x33},
      {"4", "'4'", 0x34},
      {"5", "'5'", 0x35},
      {"6", "'6'", 0x36},
      {"7", "'7'", 0x37},
      {"8", "'8'", 0x38},
      {"9", "'9'", 0x39},
      {"A", "'A'", 0x41},
      {"B", "'B'", 0x42},
      {"C", "'C'", 0x43},
      {"D", "'D'", 0x44},
      {"E", "'E'", 0x45},
      {"F", "'F'", 0x46},
      {"G", "'G'", 0x47},
      {"H", "'H'", 0x48},
      {"I", "'I'", 0x49},
      {"J", "'J'", 0x4A},
      {"K", "'K'", 0x4B},
      {"L", "'L'", 0x4C},
      {"M", "'M'", 0x4D},
      {"N", "'N'", 0x4E},
      {"O", "'O'", 0x4F},
      {"P", "'P'", 0x50},
      {"Q", "'Q'", 0x51},
      {"R", "'R'", 0x52},
      {"S", "'S'", 0x53},
      {"T", "'T'", 0x54},
      {"U", "'U'", 0x55},
      {"V", "'V'", 0x56},
      {"W", "'W'", 0x57},
      {"X", "'X'", 0x58},
      {"Y", "'Y'", 0x59},
      {"Z", "'Z'", 0x5A},
      {"<UP ARROW>", "'up arrow' key", vk::kUp},
      {"<DOWN ARROW>", "'down arrow' key", vk::kDown},
      {"<LEFT ARROW>", "'left arrow' key", vk::kLeft},
      {"<RIGHT ARROW>", "'right arrow' key", vk::kRight},
      {"<ALT>", "'alt' key", vk::kMenu},
      {"<CTRL>", "'ctrl' key", vk::kControl},
      {"<SHIFT>", "'shift' key", vk::kShift},
      {"<SPACEBAR>", "'spacebar'", vk::kSpace},
  }};
  return table;
}

void AssignWord(int n, KeyAssignments& keys) {
  if (n < 1 || n > 5) return;
  const int index = keys[n].Index;
  // The index may come straight from the settings store, so it can be any integer. A rejected one
  // leaves Code as it was, which is 0 if no code was assigned before. With n = 4 and index 39,
  // action 4 gets vk::kLeft.
  if (index < 1 || index > kKeyCount) return;
  keys[n].Code = KeyTable()[index].code;
}

}  // namespace morvik
