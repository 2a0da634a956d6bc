#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace captrix {

// The glyph heap: a bounded allocator for the cells of distance masks (of
// glyphs and of shapes). When an allocation does not fit, the installed
// evictor frees one glyph mask at a time until it fits or nothing is left to
// evict. Used from one thread at a time.

inline constexpr std::size_t kDefaultGlyphHeapLimit = 16 * 1024 * 1024;

// Cells for `count` 16-bit values, or null when the heap cannot hold them
// even after evicting.
std::int16_t* GlyphHeapAlloc(std::size_t count);
// Returns cells to the heap; null is ignored.
void GlyphHeapFree(std::int16_t* cells);

// Bytes the heap holds now, its blocks' bookkeeping included.
std::size_t GlyphHeapBytesInUse();
// The most the heap may hold (16 MiB unless changed).
std::size_t GlyphHeapLimit();
void SetGlyphHeapLimit(std::size_t bytes);

// Frees one glyph mask; false when no glyph holds a mask.
using GlyphEvictor = bool (*)();
void SetGlyphEvictor(GlyphEvictor evictor);

// Owner of cells taken from the glyph heap.
struct GlyphHeapDeleter {
  void operator()(std::int16_t* cells) const { GlyphHeapFree(cells); }
};
using MaskCells = std::unique_ptr<std::int16_t[], GlyphHeapDeleter>;

// GlyphHeapAlloc, owned.
inline MaskCells AllocateMaskCells(std::size_t count) {
  return MaskCells(GlyphHeapAlloc(count));
}

}  // namespace captrix
