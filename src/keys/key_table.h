#pragma once
// The 44 keys a unit button can be given: the text in the key settings lists, the name in the
// button hints and the virtual-key code. Indexes run from 1; a list position is the index - 1.
// Stored values are indexes, never codes.

#include <array>
#include <cstdint>
#include <string>

namespace morvik {

constexpr int kKeyCount = 44;

struct KeyTableEntry {
  const char* list_text;
  const char* hint_name;
  uint16_t code;
};

// Entries 1 to 44 (entry 0 is unused).
const std::array<KeyTableEntry, kKeyCount + 1>& KeyTable();

struct TKeyAssignment {
  int Index = 0;      // the table index, also the stored value
  uint16_t Code = 0;  // derived from Index; 0 matches no key
};

// Actions 1 Game A, 2 Game B, 3 Time, 4 Left, 5 Right (entry 0 is unused).
using KeyAssignments = std::array<TKeyAssignment, 6>;

// Gives action n the code of its table entry; an index outside 1 to 44 changes nothing.
void AssignWord(int n, KeyAssignments& keys);

}  // namespace morvik
