/*
 * Packs 12-byte pixel groups page by page so that no group crosses a 4096-byte boundary, and
 * allocates page-aligned buffers to hold them. Pack walks the layout once: AppendFieldGroups first
 * runs it with no-op callbacks to find the end, then runs it again to copy the groups and zero the
 * gaps.
 */
#include "board/older/field_packing.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace captrix {
namespace {

// 341 groups fill 4092 bytes of each page, which leaves a 4-byte gap.
constexpr std::size_t kGroupsPerPage = kFieldPageSize / kFieldGroupSize;
constexpr std::size_t kPageData = kGroupsPerPage * kFieldGroupSize;

// The length after appending `bytes` of groups at `length`, with where the
// bytes go through `place(from, to, count)` and each gap through
// `gap(at, count)`.
template <typename Place, typename Gap>
std::size_t Pack(std::size_t length, std::size_t bytes, Place place, Gap gap) {
  std::size_t copied = 0;
  while (copied < bytes) {
    // room is what is left of the current page; when it cannot take a whole group, the rest of the
    // page becomes gap.
    const std::size_t room = kFieldPageSize - length % kFieldPageSize;
    const std::size_t fitting = room / kFieldGroupSize * kFieldGroupSize;
    if (fitting == 0) {
      gap(length, room);
      length += room;
      continue;
    }
    const std::size_t count = std::min(fitting, bytes - copied);
    place(copied, length, count);
    copied += count;
    length += count;
  }
  return length;
}

}  // namespace

std::size_t PackedFieldLength(std::size_t data_bytes) {
  const std::size_t pages = data_bytes / kPageData;
  const std::size_t rest = data_bytes % kPageData;
  // A page's trailing gap counts only when data follows it: 4092 bytes give 4096 - 4 = 4092, while
  // 4104 bytes give 4096 + 12 = 4108.
  return pages * kFieldPageSize + rest - (rest == 0 && pages > 0 ? kFieldPageSize - kPageData : 0);
}

std::size_t AppendFieldGroups(std::span<std::uint8_t> field, std::size_t length,
                              std::span<const std::uint8_t> groups) {
  // A trailing partial group in groups is ignored.
  const std::size_t bytes = groups.size() / kFieldGroupSize * kFieldGroupSize;
  const std::size_t end = Pack(
      length, bytes, [](std::size_t, std::size_t, std::size_t) {}, [](std::size_t, std::size_t) {});
  if (end > field.size()) {
    throw std::length_error("field buffer too short for its groups");
  }
  return Pack(
      length, bytes,
      [&](std::size_t from, std::size_t to, std::size_t count) {
        std::memcpy(field.data() + to, groups.data() + from, count);
      },
      [&](std::size_t at, std::size_t count) { std::memset(field.data() + at, 0, count); });
}

// With nothrow, a failed allocation leaves data_ null, which IsEmpty reports and Bytes turns into
// an empty span.
FieldBuffer::FieldBuffer(std::size_t size)
    : data_(static_cast<std::uint8_t*>(
          ::operator new (size, std::align_val_t{kFieldPageSize}, std::nothrow))),
      size_(size) {}

// The deletion has to pass the same alignment as the aligned operator new in the constructor.
void FieldBuffer::PageFree::operator()(std::uint8_t* data) const {
  ::operator delete (data, std::align_val_t{kFieldPageSize});
}

}  // namespace captrix
