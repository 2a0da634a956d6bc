#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace captrix {

// An open file or stream that records are read from in sequence.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `buffer.size()` bytes; returns how many were read (fewer
  // only at the end of the data or on a failure).
  virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
};

// An open file or stream that records are written to in sequence.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes `bytes`; returns how many were written (fewer only on a failure).
  virtual std::size_t Write(std::span<const std::uint8_t> bytes) = 0;
};

// Reads from bytes in memory, which must outlive it.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Read(std::span<std::uint8_t> buffer) override;
  std::size_t Position() const { return position_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// Appends to a byte vector in memory, which must outlive it.
class VectorByteSink final : public ByteSink {
 public:
  explicit VectorByteSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  std::size_t Write(std::span<const std::uint8_t> bytes) override;

 private:
  std::vector<std::uint8_t>& bytes_;
};

}  // namespace captrix
