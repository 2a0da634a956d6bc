// Every form of the global operator new and delete, on malloc and free, so
// that the sanitizers see one allocator whichever form a caller takes.
#include "tests/support/allocation_probe.h"

#include <cstdlib>
#include <new>

namespace captrix::testing {
namespace {

bool g_armed = false;
std::size_t g_largest = 0;

// Records the size as asked, before any rounding, and only while a probe is armed. A zero-byte
// request takes one byte, so a successful call never returns null for it. Alignment 0, as the
// plain forms pass, or any alignment up to max_align_t goes to malloc.
void* Take(std::size_t size, std::size_t alignment) {
  if (g_armed && size > g_largest) {
    g_largest = size;
  }
  const std::size_t bytes = size == 0 ? 1 : size;
  // Larger alignments use aligned_alloc with the size rounded up to a multiple of the alignment:
  // 40 bytes at alignment 64 become (40 + 63) / 64 * 64 = 64.
  if (alignment <= alignof(std::max_align_t)) {
    return std::malloc(bytes);
  }
  // aligned_alloc wants a multiple of the alignment.
  return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

// The throwing forms of operator new go through here, turning a null from Take into
// std::bad_alloc; the nothrow forms call Take directly and return null instead.
void* TakeOrThrow(std::size_t size, std::size_t alignment) {
  void* memory = Take(size, alignment);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  return memory;
}

}  // namespace

// Clears the maximum before arming, so a probe reports only requests made during its own lifetime,
// not those left by an earlier probe.
AllocationProbe::AllocationProbe() {
  g_largest = 0;
  g_armed = true;
}

AllocationProbe::~AllocationProbe() {
  g_armed = false;
}

std::size_t AllocationProbe::Largest() const {
  return g_largest;
}

}  // namespace captrix::testing

using captrix::testing::Take;
using captrix::testing::TakeOrThrow;

// Zero alignment here selects the malloc branch of Take.
void* operator new(std::size_t size) {
  return TakeOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
  return TakeOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Take(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Take(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return TakeOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return TakeOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Take(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Take(size, static_cast<std::size_t>(alignment));
}

// Every form releases with free and ignores the size and alignment it is given, since blocks from
// malloc and aligned_alloc are both released by free; a null pointer does nothing.
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}
