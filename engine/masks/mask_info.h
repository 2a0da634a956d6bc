#pragma once

#include <cstdint>

#include "engine/masks/glyph_heap.h"
#include "platform/fonts/glyph_key.h"

namespace captrix {

// A signed distance mask and the record around it: for a glyph, a record of
// the font cache (a character's metrics, or one of its masks); for a shape,
// its rasterised mask.
//
// Cells hold, for each pixel, the distance from its sample point to the
// edge in 1/32 pixel, positive inside and negative outside (no lower than
// -(margin * 32)), rows from top to bottom. The rectangle is relative to the
// glyph's pen position on the baseline (or the shape's centre), x to the
// right and y downwards; its width and height are the mask's.
struct MaskInfo {
  std::int32_t use_count = 0;      // text characters holding a glyph: on its metrics record
  std::uint32_t stamp = 0;         // use counter at the last look-up; 0 after eviction
  GlyphKey key;                    // the glyph: a character code or a letter
  std::int16_t needed_extent = 0;  // pixels the effects paint beyond the edge
  std::int16_t margin = 0;         // outside reach the mask was built with
  std::int16_t advance = 0;        // glyph advance; a shape's width when rasterised
  MaskCells mask;                  // null while there is no mask
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool HasMask() const { return mask != nullptr; }

  // Returns the cells to the glyph heap and clears the stamp.
  void FreeMask() {
    stamp = 0;
    mask.reset();
  }
};

}  // namespace captrix
