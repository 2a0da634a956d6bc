#include "engine/masks/glyph_mask_batch.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/text_exception.h"
#include "engine/core/worker_pool.h"
#include "engine/masks/font.h"
#include "engine/support/resource_strings.h"
#include "platform/services/wait_cursor.h"
#include "resources/string_ids.h"

namespace captrix {

// A wanted mask: its font, then what was built.
struct GlyphMaskBatch::Wanted {
  TLFont* font = nullptr;
  // What building it may cost: the area of the mask from the glyph's
  // metrics, when the font knows them; 0 otherwise.
  std::int64_t cost = 0;
  BuiltGlyphMask result;
};

GlyphMaskBatch::GlyphMaskBatch() = default;
GlyphMaskBatch::~GlyphMaskBatch() = default;

void GlyphMaskBatch::Want(TLFont& font, GlyphKey key, std::int32_t mode,
                          std::int16_t needed_extent) {
  const std::optional<std::int16_t> margin = font.MarginToBuild(key, mode, needed_extent);
  if (!margin) {
    return;
  }
  // Only the first look-up of a mask builds it; the later ones find it.
  const bool wanted = std::any_of(wanted_.begin(), wanted_.end(), [&](const auto& other) {
    const BuiltGlyphMask& result = other->result;
    return result.font == &font && result.key == key && result.margin == *margin;
  });
  if (wanted) {
    return;
  }
  auto entry = std::make_unique<Wanted>();
  entry->font = &font;
  entry->result.font = &font;
  entry->result.key = key;
  entry->result.margin = *margin;
  if (const MaskInfo* known = font.PeekGlyph(key)) {
    const std::int64_t border = 2 * std::int64_t{*margin};
    entry->cost = (known->Width() + border) * (known->Height() + border);
  }
  wanted_.push_back(std::move(entry));
}

void GlyphMaskBatch::Build(WorkerPool& pool) {
  if (wanted_.empty()) {
    return;
  }
  const WaitCursor wait;
  // A font's device serves one thread at a time: each fetch of an outline
  // holds its font's lock, while other glyphs' distances are built.
  std::map<const TLFont*, std::mutex> devices;
  for (const auto& entry : wanted_) {
    devices[entry->font];
  }
  // The dearest first, so that the last build to end is a cheap one that
  // started late rather than a dear one that did.
  std::vector<Wanted*> order;
  order.reserve(wanted_.size());
  for (const auto& entry : wanted_) {
    order.push_back(entry.get());
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Wanted* a, const Wanted* b) { return a->cost > b->cost; });
  pool.ForEach(order.size(), [&order, &devices](std::size_t index) {
    Wanted& entry = *order[index];
    BuiltGlyphMask& result = entry.result;
    // A failure is kept as its message, which the look-up shows as a build
    // of its own would.
    const auto fail = [&result](std::string message) {
      result.built = false;
      result.failure = std::move(message);
      result.cells.clear();
    };
    try {
      Symbol builder(Symbol::kInsideCap, result.margin, Symbol::kTolerance);
      bool has_outline = false;
      {
        const std::lock_guard device(devices.at(entry.font));
        has_outline =
            builder.PlaceGlyphOrBlank(*entry.font->device_, result.key, entry.font->matrix_);
      }
      builder.BuildGlyphOrBlank(has_outline);
      result.cells.resize(builder.MaskCellCount());
      builder.ConvertToMask(result.cells);
      result.advance = builder.Advance();
      result.box = builder.BlackBox();
      result.built = true;
    } catch (const TextException& failure) {
      fail(failure.Message());
    } catch (const std::bad_alloc&) {
      fail(LoadResString(ids::kNotEnoughMemory));
    }
  });
}

std::size_t GlyphMaskBatch::HeapBytes() const {
  std::size_t bytes = 0;
  for (const auto& entry : wanted_) {
    if (entry->result.built) {
      bytes += GlyphHeapBlockBytes(entry->result.cells.size());
    }
  }
  return bytes;
}

const BuiltGlyphMask* GlyphMaskBatch::Find(const TLFont& font, GlyphKey key,
                                           std::int16_t margin) const {
  for (const auto& entry : wanted_) {
    const BuiltGlyphMask& result = entry->result;
    if (result.font == &font && result.key == key && result.margin == margin) {
      return &result;
    }
  }
  return nullptr;
}

}  // namespace captrix
