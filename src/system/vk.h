#pragma once
// Windows virtual-key codes: the key table stores them and every key handler compares them.

#include <cstdint>

namespace sys::vk {

constexpr uint16_t kBack = 0x08;
constexpr uint16_t kTab = 0x09;
constexpr uint16_t kReturn = 0x0D;
constexpr uint16_t kShift = 0x10;
constexpr uint16_t kControl = 0x11;
constexpr uint16_t kMenu = 0x12;  // Alt
constexpr uint16_t kPause = 0x13;
constexpr uint16_t kCapital = 0x14;
constexpr uint16_t kEscape = 0x1B;
constexpr uint16_t kSpace = 0x20;
constexpr uint16_t kPrior = 0x21;
constexpr uint16_t kNext = 0x22;
constexpr uint16_t kEnd = 0x23;
constexpr uint16_t kHome = 0x24;
constexpr uint16_t kLeft = 0x25;
constexpr uint16_t kUp = 0x26;
constexpr uint16_t kRight = 0x27;
constexpr uint16_t kDown = 0x28;
constexpr uint16_t kInsert = 0x2D;
constexpr uint16_t kDelete = 0x2E;
constexpr uint16_t k0 = 0x30;  // main keyboard digits 0x30-0x39, letters 0x41-0x5A
constexpr uint16_t k1 = 0x31;
constexpr uint16_t kA = 0x41;
constexpr uint16_t kApps = 0x5D;     // the Menu key
constexpr uint16_t kNumpad0 = 0x60;  // keypad digits 0x60-0x69
constexpr uint16_t kMultiply = 0x6A;
constexpr uint16_t kAdd = 0x6B;
constexpr uint16_t kSubtract = 0x6D;
constexpr uint16_t kDecimal = 0x6E;
constexpr uint16_t kDivide = 0x6F;
constexpr uint16_t kF1 = 0x70;  // F1-F24: 0x70-0x87
constexpr uint16_t kF2 = 0x71;
constexpr uint16_t kF3 = 0x72;
constexpr uint16_t kF4 = 0x73;
constexpr uint16_t kF10 = 0x79;
constexpr uint16_t kF12 = 0x7B;
constexpr uint16_t kOemPlus = 0xBB;   // the = and + key of the main keyboard
constexpr uint16_t kOemMinus = 0xBD;  // the - and _ key of the main keyboard

}  // namespace sys::vk
