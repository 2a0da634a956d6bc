#include "engine/masks/glyph_heap.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace captrix {
namespace {

// Each block starts with its size, so that freeing knows what it returns.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t bytes;
};

std::size_t g_in_use = 0;
std::size_t g_limit = kDefaultGlyphHeapLimit;
GlyphEvictor g_evictor = nullptr;

BlockHeader* HeaderOf(std::int16_t* cells) {
  return reinterpret_cast<BlockHeader*>(reinterpret_cast<unsigned char*>(cells) -
                                        sizeof(BlockHeader));
}

}  // namespace

std::int16_t* GlyphHeapAlloc(std::size_t count) {
  if (count > (g_limit - sizeof(BlockHeader)) / sizeof(std::int16_t)) {
    return nullptr;  // larger than the whole heap: no eviction can make room
  }
  const std::size_t bytes = sizeof(BlockHeader) + count * sizeof(std::int16_t);
  while (g_in_use + bytes > g_limit) {
    if (g_evictor == nullptr || !g_evictor()) {
      return nullptr;
    }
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
  BlockHeader* header = HeaderOf(cells);
  g_in_use -= header->bytes;
  std::free(header);
}

std::size_t GlyphHeapBytesInUse() {
  return g_in_use;
}

std::size_t GlyphHeapLimit() {
  return g_limit;
}

void SetGlyphHeapLimit(std::size_t bytes) {
  g_limit = std::max(bytes, sizeof(BlockHeader));
}

void SetGlyphEvictor(GlyphEvictor evictor) {
  g_evictor = evictor;
}

}  // namespace captrix
