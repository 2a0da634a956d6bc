#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace captrix {

// The board reads a field in 4096-byte pages and a 12-byte group of four
// pixels must lie within one page: groups are packed page by page, and the
// few bytes left before each page boundary are a zeroed gap.
inline constexpr std::size_t kFieldPageSize = 4096;
inline constexpr std::size_t kFieldGroupSize = 12;

// Bytes of packed field data for `data_bytes` bytes of whole groups: the
// groups plus one gap per page boundary they cross.
std::size_t PackedFieldLength(std::size_t data_bytes);

// Appends `groups` (whole 12-byte groups) to `field` at `length`, moving on
// to the next page boundary, with the skipped bytes zeroed, whenever the
// next group would straddle one; handles any number of boundaries. Returns
// the new length. Throws std::length_error, before writing, when `field`
// cannot hold the result.
std::size_t AppendFieldGroups(std::span<std::uint8_t> field, std::size_t length,
                              std::span<const std::uint8_t> groups);

// A field buffer starting on a page boundary, freed at its end.
class FieldBuffer {
 public:
  // An empty buffer when `size` bytes cannot be had.
  explicit FieldBuffer(std::size_t size);
  std::span<std::uint8_t> Bytes() { return {data_.get(), data_ ? size_ : 0}; }
  std::uint8_t* Data() { return data_.get(); }
  bool IsEmpty() const { return data_ == nullptr; }

 private:
  struct PageFree {
    void operator()(std::uint8_t* data) const;
  };
  std::unique_ptr<std::uint8_t, PageFree> data_;
  std::size_t size_;
};

}  // namespace captrix
