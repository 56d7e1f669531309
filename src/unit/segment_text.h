#pragma once
// The 85 segments as one line of text, segment 1 first: '#' lit, '.' clear, and a lit digit
// position as its glyph ('0'-'9', ' ' when blank). What a front end without pictures prints,
// and what a record of a game holds.

#include <string>

#include "unit/unit.h"

namespace morvik {

std::string SegmentText(const Unit& unit);

}  // namespace morvik
