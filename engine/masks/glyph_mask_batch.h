#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/masks/distance_builder.h"

namespace captrix {

class TLFont;
class WorkerPool;

// A glyph mask built away from the font cache: its cells, or why it could
// not be built.
struct BuiltGlyphMask {
  const TLFont* font = nullptr;
  GlyphKey key;
  std::int16_t margin = 0;  // the margin it was built with
  bool built = false;
  std::string failure;  // the message of a failed build
  std::vector<std::int16_t> cells;
  std::int32_t advance = 0;  // the builder's advance, before kerning
  GlyphBox box{};            // the transformed black box
};

// The glyph masks that one render needs and the font cache lacks, built
// together on the worker pool and handed to the cache one by one as the
// render looks the glyphs up: the cache then holds, bounds, stamps and
// evicts exactly what building them one at a time would have made it,
// whatever the number of threads.
//
// A render wants the masks in the order it will look them up, builds them,
// and then looks every glyph up again with the batch (TLFont::GetGlyph),
// which takes a built mask wherever it would build one. Wanting and
// looking up hold the glyph cache lock; the build runs under it too.
class GlyphMaskBatch {
 public:
  GlyphMaskBatch();
  ~GlyphMaskBatch();
  GlyphMaskBatch(const GlyphMaskBatch&) = delete;
  GlyphMaskBatch& operator=(const GlyphMaskBatch&) = delete;

  // Notes the look-up of `key` in `font` with `mode` (a TLFont::GetGlyph
  // mode) and `needed_extent`: when it would build a mask and no earlier
  // look-up of the batch builds that mask, the mask is wanted.
  void Want(TLFont& font, GlyphKey key, std::int32_t mode, std::int16_t needed_extent);
  bool IsEmpty() const { return wanted_.empty(); }
  std::size_t Count() const { return wanted_.size(); }

  // Builds every wanted mask on `pool`: the outlines of one font one at a
  // time (a font's device serves one thread at a time), the distances all
  // at once. Shows the wait cursor meanwhile.
  void Build(WorkerPool& pool);

  // Glyph heap bytes the built masks take.
  std::size_t HeapBytes() const;

  // The mask of `key` in `font` built with `margin`; null when the batch
  // has none.
  const BuiltGlyphMask* Find(const TLFont& font, GlyphKey key, std::int16_t margin) const;

 private:
  struct Wanted;

  std::vector<std::unique_ptr<Wanted>> wanted_;
};

}  // namespace captrix
