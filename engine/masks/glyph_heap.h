#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace captrix {

// The glyph heap: a bounded allocator for the cells of distance masks (of
// glyphs and of shapes). When an allocation does not fit, the installed
// evictor frees one glyph mask at a time until it fits or nothing is left to
// evict. Any thread may use it: it holds the glyph cache lock.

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

// The lock of the glyph cache: the fonts and their glyph records, and the
// glyph heap. Renders on several threads look glyphs up and build masks
// under it. Recursive: a look-up that builds a mask allocates from the heap,
// which may evict another glyph's mask.
std::recursive_mutex& GlyphCacheLock();

// Held shared by a render while it paints from the glyph records it looked
// up (under the cache lock) before, and alone, after the cache lock, by
// whatever frees or replaces a glyph record's mask: so a mask never goes
// while another thread paints with it. Never taken alone by a thread that
// holds it shared.
std::shared_mutex& GlyphPaintLock();

// Evictions made so far: a render that must not lose a mask it looked up
// compares the count before and after.
std::uint64_t GlyphHeapEvictions();

// The heap bytes an allocation of `count` cells takes, its bookkeeping
// included.
std::size_t GlyphHeapBlockBytes(std::size_t count);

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
