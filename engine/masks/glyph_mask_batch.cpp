#include "engine/masks/glyph_mask_batch.h"

#include <algorithm>
#include <new>

#include "engine/core/text_exception.h"
#include "engine/core/worker_pool.h"
#include "engine/masks/font.h"
#include "engine/support/resource_strings.h"
#include "platform/services/wait_cursor.h"
#include "resources/string_ids.h"

namespace captrix {

// A wanted mask: its builder between fetching the outline and building the
// grid, then what was built.
struct GlyphMaskBatch::Wanted {
  TLFont* font = nullptr;
  std::unique_ptr<Symbol> builder;
  bool has_outline = false;
  BuiltGlyphMask result;
};

GlyphMaskBatch::GlyphMaskBatch() = default;
GlyphMaskBatch::~GlyphMaskBatch() = default;

void GlyphMaskBatch::Want(TLFont& font, std::uint16_t code, std::int32_t mode) {
  const std::optional<std::int16_t> margin = font.MarginToBuild(code, mode);
  if (!margin) {
    return;
  }
  // Only the first look-up of a glyph builds it; the later ones find it.
  const bool wanted = std::any_of(wanted_.begin(), wanted_.end(), [&](const auto& other) {
    return other->font == &font && other->result.code == code;
  });
  if (wanted) {
    return;
  }
  auto entry = std::make_unique<Wanted>();
  entry->font = &font;
  entry->result.font = &font;
  entry->result.code = code;
  entry->result.margin = *margin;
  wanted_.push_back(std::move(entry));
}

void GlyphMaskBatch::Build(WorkerPool& pool) {
  if (wanted_.empty()) {
    return;
  }
  const WaitCursor wait;
  // A failure is kept as its message, which the look-up shows as a build
  // of its own would.
  const auto fail = [](BuiltGlyphMask& result, std::string message) {
    result.built = false;
    result.failure = std::move(message);
    result.cells.clear();
  };
  for (const auto& entry : wanted_) {
    BuiltGlyphMask& result = entry->result;
    try {
      entry->builder =
          std::make_unique<Symbol>(Symbol::kInsideCap, result.margin, Symbol::kTolerance);
      entry->has_outline = entry->builder->PlaceGlyphOrBlank(*entry->font->device_, result.code,
                                                             entry->font->matrix_);
    } catch (const TextException& failure) {
      entry->builder.reset();
      fail(result, failure.Message());
    } catch (const std::bad_alloc&) {
      entry->builder.reset();
      fail(result, LoadResString(ids::kNotEnoughMemory));
    }
  }
  pool.ForEach(wanted_.size(), [this, &fail](std::size_t index) {
    Wanted& entry = *wanted_[index];
    if (entry.builder == nullptr) {
      return;
    }
    BuiltGlyphMask& result = entry.result;
    try {
      entry.builder->BuildGlyphOrBlank(entry.has_outline);
      result.cells.resize(entry.builder->MaskCellCount());
      entry.builder->ConvertToMask(result.cells);
      result.advance = entry.builder->Advance();
      result.box = entry.builder->BlackBox();
      result.built = true;
    } catch (const TextException& failure) {
      fail(result, failure.Message());
    } catch (const std::bad_alloc&) {
      fail(result, LoadResString(ids::kNotEnoughMemory));
    }
    // The grid is large beside the mask; it goes as soon as it is read.
    entry.builder.reset();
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

const BuiltGlyphMask* GlyphMaskBatch::Find(const TLFont& font, std::uint16_t code,
                                           std::int16_t margin) const {
  for (const auto& entry : wanted_) {
    const BuiltGlyphMask& result = entry->result;
    if (result.font == &font && result.code == code && result.margin == margin) {
      return &result;
    }
  }
  return nullptr;
}

}  // namespace captrix
