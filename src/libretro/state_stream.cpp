/*
 * Reads claim their bytes through Take, and a failure sticks: later reads give zero, empty text or
 * the range's low end, so a caller can read a whole record and check Ok once.
 */
#include "libretro/state_stream.h"

namespace libretro {

void StateWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void StateWriter::U64(uint64_t v) {
  U32(static_cast<uint32_t>(v));
  U32(static_cast<uint32_t>(v >> 32));
}

void StateWriter::FixedText(const std::string& text, uint32_t room) {
  const std::string kept = text.substr(0, room);
  U32(static_cast<uint32_t>(kept.size()));
  bytes_.insert(bytes_.end(), kept.begin(), kept.end());
  bytes_.insert(bytes_.end(), room - kept.size(), 0);
}

bool StateReader::Take(size_t n) {
  // at_ never passes size_, so this subtraction cannot wrap, while at_ + n could.
  if (!ok_ || size_ - at_ < n) {
    ok_ = false;
    return false;
  }
  return true;
}

uint8_t StateReader::U8() {
  if (!Take(1)) return 0;
  return data_[at_++];
}

uint32_t StateReader::U32() {
  if (!Take(4)) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[at_++]) << (8 * i);
  return v;
}

uint64_t StateReader::U64() {
  // The low half needs its own statement: the operands of | have no set order of evaluation.
  const uint64_t low = U32();
  return low | static_cast<uint64_t>(U32()) << 32;
}

std::string StateReader::FixedText(uint32_t room) {
  const uint32_t n = U32();
  // Failing here makes Take refuse, so n never reads past the room.
  if (n > room) Fail();
  if (!Take(room)) return {};
  std::string text(reinterpret_cast<const char*>(data_ + at_), n);
  at_ += room;
  return text;
}

int32_t StateReader::Ranged(int32_t low, int32_t high) {
  const int32_t v = I32();
  if (v < low || v > high) Fail();
  return ok_ ? v : low;
}

}  // namespace libretro
