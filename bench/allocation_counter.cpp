/*
 * Routes global new and delete through a header that stores each block's size, so the running byte
 * count and its peak follow every allocation and free.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_bytes_now{0};
std::atomic<std::size_t> g_bytes_peak{0};

void* Allocate(std::size_t size) {
  // Each block remembers its size just before what it hands out.
  void* block = std::malloc(size + sizeof(std::max_align_t));
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = g_bytes_now += size;
  std::size_t peak = g_bytes_peak.load();
  // A failed compare_exchange_weak reloads peak; the loop ends once the peak is at least now.
  while (now > peak && !g_bytes_peak.compare_exchange_weak(peak, now)) {
  }
  return static_cast<std::max_align_t*>(block) + 1;
}

void Free(void* memory) {
  if (memory == nullptr) {
    return;
  }
  void* block = static_cast<std::max_align_t*>(memory) - 1;
  g_bytes_now -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* memory) noexcept {
  Free(memory);
}
void operator delete[](void* memory) noexcept {
  Free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  Free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  Free(memory);
}

namespace captrix::bench {

std::size_t BytesAllocatedNow() {
  return g_bytes_now.load();
}

std::size_t AllocationPeak() {
  return g_bytes_peak.load();
}

void ResetAllocationPeak() {
  // E.g. peak 500, held 120: the next peak starts from 120.
  g_bytes_peak.store(g_bytes_now.load());
}

}  // namespace captrix::bench
