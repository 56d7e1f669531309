#pragma once
// The bytes of a save state: fixed-width little-endian integers one after another, written and
// read in the same order. A reader that runs past its end, or finds a value out of its range,
// fails from then on and the state is refused whole, so a damaged state never half-loads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace libretro {

class StateWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void U32(uint32_t v);
  void U64(uint64_t v);
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  // A text in a fixed room of `room` bytes (its length, then the text padded with zeros), so that
  // a state is always as long: front ends keep their rewind buffer at one size. A longer text
  // is cut, and will then fail to load.
  void FixedText(const std::string& text, uint32_t room);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class StateReader {
 public:
  StateReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  uint8_t U8();
  bool Bool() { return U8() != 0; }
  uint32_t U32();
  uint64_t U64();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  std::string FixedText(uint32_t room);
  // An integer from `low` to `high`; anything else fails the read.
  int32_t Ranged(int32_t low, int32_t high);
  void Fail() { ok_ = false; }
  bool Ok() const { return ok_; }

 private:
  bool Take(size_t n);
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace libretro
