#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "engine/core/errors.h"

namespace captrix {

// The little-endian values at `bytes`, for fixed headers whose size the
// caller has checked.
constexpr std::uint32_t LoadLittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}
constexpr void StoreLittleEndian16(std::uint8_t* bytes, std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}
constexpr void StoreLittleEndian32(std::uint8_t* bytes, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Reads the little-endian fields of a stored record from the bytes it may
// read. Asking for more than is left throws Errors::kBadFormat (bad format or size),
// so a short or truncated record never reads past its data.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Remaining() const { return bytes_.size() - position_; }

  // Throws Errors::kBadFormat unless `count` more bytes are there.
  void Require(std::size_t count) const {
    if (count > Remaining()) {
      throw Errors(Errors::kBadFormat);
    }
  }

  std::uint8_t U8() { return Take(1)[0]; }
  std::uint32_t U32() { return LoadLittleEndian32(Take(4).data()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }
  std::span<const std::uint8_t> Bytes(std::size_t count) { return Take(count); }
  // Everything not read yet.
  std::span<const std::uint8_t> Rest() { return Take(Remaining()); }

 private:
  std::span<const std::uint8_t> Take(std::size_t count) {
    Require(count);
    const auto part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// Writes the little-endian fields of a record into a buffer sized for it by
// the record's size operation; overrunning it is a fault of the caller.
class FieldWriter {
 public:
  explicit FieldWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Written() const { return position_; }

  void U8(std::uint8_t value) { Take(1)[0] = value; }
  void U32(std::uint32_t value) { StoreLittleEndian32(Take(4).data(), value); }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
  void Bytes(std::span<const std::uint8_t> value) {
    std::copy(value.begin(), value.end(), Take(value.size()).begin());
  }
  // The part not written yet, for a nested record to fill.
  std::span<std::uint8_t> Rest() { return bytes_.subspan(position_); }

 private:
  std::span<std::uint8_t> Take(std::size_t count) {
    if (count > bytes_.size() - position_) {
      throw std::out_of_range("record buffer too small");
    }
    const auto part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
  }

  std::span<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace captrix
