#pragma once
// Value types of the form model: rectangles, colours, fonts, cursors and input state.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace forms {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  // The edges past the last column and row. A damaged skin may give any position and size, so
  // the sum is taken in 64 bits and kept to the int range.
  int Right() const { return Saturated(int64_t{left} + width); }
  int Bottom() const { return Saturated(int64_t{top} + height); }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= left && x < Right() && y >= top && y < Bottom(); }
  // Whether the two cross: each begins before the other ends, across and down.
  bool Overlaps(const Rect& other) const {
    return left < other.Right() && other.left < Right() && top < other.Bottom() &&
           other.top < Bottom();
  }
  bool operator==(const Rect&) const = default;

  static int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
  }
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  // A Windows colour value: 0x00BBGGRR, red in the lowest byte.
  static Color FromBgr(uint32_t value) {
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
            static_cast<uint8_t>((value >> 16) & 0xFF)};
  }
  uint32_t ToRgb() const { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kNavy{8, 41, 82};  // the dark navy of the front windows

struct Font {
  std::string name = "MS Sans Serif";
  int height_px = 11;  // character height in pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = kBlack;
  bool operator==(const Font&) const = default;
};

enum class Cursor { kDefault, kHandPoint, kHelp };
enum class MouseButton { kLeft, kRight, kMiddle };
enum class Alignment { kLeft, kRight, kCenter };
enum class Layout { kTop, kCenter, kBottom };

// Shift, Alt and Ctrl, the mouse buttons held, and a double click, as one set of bits.
using ShiftState = uint32_t;
inline constexpr ShiftState kShift = 1;
inline constexpr ShiftState kAlt = 2;
inline constexpr ShiftState kCtrl = 4;
inline constexpr ShiftState kLeftButton = 8;
inline constexpr ShiftState kRightButton = 16;
inline constexpr ShiftState kMiddleButton = 32;
inline constexpr ShiftState kDouble = 64;

}  // namespace forms
