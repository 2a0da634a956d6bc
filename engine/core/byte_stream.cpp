/*
 * Reads copy bytes forward from a moving position and stop at the end of the data; writes append
 * and report every byte as written.
 */
#include "engine/core/byte_stream.h"

#include <algorithm>

namespace captrix {

std::size_t MemoryByteSource::Read(std::span<std::uint8_t> buffer) {
  // At the end this returns 0.
  const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
  position_ += count;
  return count;
}

std::size_t VectorByteSink::Write(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return bytes.size();
}

}  // namespace captrix
