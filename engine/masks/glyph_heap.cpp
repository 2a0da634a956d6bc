/*
 * Bounded allocator for 16-bit mask cells. Each block is taken from malloc with a header in front
 * that records the block's byte size, so freeing can subtract exactly what allocating added to the
 * running total. When a block would push the total past the limit, allocation calls the installed
 * evictor until it fits, counting each eviction, and gives up with null once the evictor reports
 * nothing left. Every piece of shared state is read and changed under the recursive glyph cache
 * lock, so an evictor called from inside an allocation can free blocks on the same thread.
 */
#include "engine/masks/glyph_heap.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace captrix {
namespace {

// Each block starts with its size, so that freeing knows what it returns.
struct alignas(std::max_align_t) BlockHeader {
  // The alignment makes the cells that follow the header as aligned as malloc's own result.
  std::size_t bytes;
};

// Guarded by the glyph cache lock.
std::size_t g_in_use = 0;
std::size_t g_limit = kDefaultGlyphHeapLimit;
GlyphEvictor g_evictor = nullptr;
std::uint64_t g_evictions = 0;

// Undoes the step GlyphHeapAlloc takes past the header, so it is only valid for pointers that
// GlyphHeapAlloc returned.
BlockHeader* HeaderOf(std::int16_t* cells) {
  return reinterpret_cast<BlockHeader*>(reinterpret_cast<unsigned char*>(cells) -
                                        sizeof(BlockHeader));
}

}  // namespace

std::recursive_mutex& GlyphCacheLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::shared_mutex& GlyphPaintLock() {
  static std::shared_mutex lock;
  return lock;
}

std::size_t GlyphHeapBlockBytes(std::size_t count) {
  return sizeof(BlockHeader) + count * sizeof(std::int16_t);
}

std::int16_t* GlyphHeapAlloc(std::size_t count) {
  const std::lock_guard hold(GlyphCacheLock());
  // Dividing rather than multiplying keeps count * 2 from overflowing. SetGlyphHeapLimit keeps
  // g_limit at or above the header size, so the subtraction cannot wrap.
  if (count > (g_limit - sizeof(BlockHeader)) / sizeof(std::int16_t)) {
    return nullptr;  // larger than the whole heap: no eviction can make room
  }
  const std::size_t bytes = GlyphHeapBlockBytes(count);
  // Each successful eviction frees a block through GlyphHeapFree, which lowers g_in_use. The
  // recursive lock lets that happen while this thread still holds it.
  while (g_in_use + bytes > g_limit) {
    if (g_evictor == nullptr || !g_evictor()) {
      return nullptr;
    }
    ++g_evictions;
  }
  void* memory = std::malloc(bytes);
  if (memory == nullptr) {
    return nullptr;
  }
  auto* header = new (memory) BlockHeader{bytes};
  g_in_use += bytes;
  return reinterpret_cast<std::int16_t*>(header + 1);
}

void GlyphHeapFree(std::int16_t* cells) {
  if (cells == nullptr) {
    return;
  }
  const std::lock_guard hold(GlyphCacheLock());
  BlockHeader* header = HeaderOf(cells);
  g_in_use -= header->bytes;
  std::free(header);
}

std::size_t GlyphHeapBytesInUse() {
  const std::lock_guard hold(GlyphCacheLock());
  return g_in_use;
}

std::size_t GlyphHeapLimit() {
  const std::lock_guard hold(GlyphCacheLock());
  return g_limit;
}

void SetGlyphHeapLimit(std::size_t bytes) {
  const std::lock_guard hold(GlyphCacheLock());
  g_limit = std::max(bytes, sizeof(BlockHeader));
}

void SetGlyphEvictor(GlyphEvictor evictor) {
  const std::lock_guard hold(GlyphCacheLock());
  g_evictor = evictor;
}

std::uint64_t GlyphHeapEvictions() {
  const std::lock_guard hold(GlyphCacheLock());
  return g_evictions;
}

}  // namespace captrix
