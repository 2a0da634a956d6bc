/*
 * Keeps a distance mask for each shape or vector-symbol object and paints the passes of its effect
 * list over that mask. The constructor sets first mask bounds from the rectangle and calls Update.
 * Update and SetEffectList drop a mask whose margin no longer fits the effects' reach. Draw and
 * PrepareDraw rebuild the mask through RasteriseMask only when it is missing or unfit, then
 * PaintPasses draws the wanted passes. RasteriseShape computes closed-form shapes through
 * FillShapeMask, and TFreeObject renders its symbol's contours, while PlanDraw and
 * MaskCellsToBuild estimate the same build without doing it.
 */
#include "document/objects/shape_objects.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/saturate.h"
#include "engine/core/text_exception.h"
#include "engine/masks/distance_builder.h"
#include "engine/masks/glyph_mask_batch.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

constexpr std::int16_t kStartingExtent = 8;
// Halves beyond this give grids no heap can hold; capping them keeps every
// bound and width within 32 bits.
constexpr std::int64_t kMaxHalf = std::int64_t{1} << 29;

// The distance from the low edge to the centre plus the inset, clamped to 1..kMaxHalf; e.g. centre
// 60, low edge 10, inset 2 gives 52.
std::int64_t Half(std::int64_t centre, std::int64_t low_edge, std::int64_t inset) {
  return std::clamp<std::int64_t>(centre - low_edge + inset, 1, kMaxHalf);
}

// 1 when the span is odd, which adds the middle column or row to the grid; e.g. left 0, right 101
// gives 1.
std::int32_t Parity(std::int64_t low, std::int64_t high) {
  return static_cast<std::int32_t>((high - low) & 1);
}

// A mask built with margin m stays usable while the needed extent e keeps e <= m <= 2e; with m =
// 9, extents 5 to 9 fit, while 4 (2 * 4 < 9) and 10 force a rebuild.
bool MarginFits(const MaskInfo& mask) {
  return mask.needed_extent <= mask.margin && mask.margin <= 2 * mask.needed_extent;
}

// A shape's drawing of one clip with its mask built: the passes of its
// effect list over the mask.
class PreparedShape final : public PreparedDraw {
 public:
  // Holds a reference to the shape, so the shape must outlive this object; the passes are fixed
  // when it is prepared.
  PreparedShape(const TGraphObject& shape, const ReferenceRects& rects, std::uint32_t passes)
      : shape_(shape), rects_(rects), passes_(passes) {}

  void Paint(std::span<Pixel32> pixels, const Rect& buffer, const Rect& part) const override {
    shape_.PaintPasses(pixels, buffer, part, rects_, passes_);
  }

 private:
  const TGraphObject& shape_;
  ReferenceRects rects_;
  std::uint32_t passes_;
};

}  // namespace

// --- TGraphObject -------------------------------------------------------------

TGraphObject::TGraphObject(std::int32_t type, const Rect& rect) : TGObject(type, rect) {
  const std::int64_t width = std::int64_t{rect.right} - rect.left;
  const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
  mask_.needed_extent = kStartingExtent;
  mask_.margin = 0;
  mask_.advance = SaturateToInt16(width);
  // Provisional bounds with an inset of 2; the odd part of the width and height goes to the right
  // and bottom edges only.
  const std::int64_t h = Half(CentreX(), rect.left, 2);
  const std::int64_t v = Half(CentreY(), rect.top, 2);
  mask_.left = SaturateToInt32(-h);
  mask_.top = SaturateToInt32(-v);
  mask_.right = SaturateToInt32(h + (width & 1));
  mask_.bottom = SaturateToInt32(v + (height & 1));
  // Fetches the needed extent and effect bounds from the effect list; no mask exists yet, so the
  // first Draw builds one.
  TGraphObject::Update();
}

TGraphObject::~TGraphObject() = default;

void TGraphObject::RecomputeExtents() {
  effect_bounds_ = EffectListHolder()->GetExtents(mask_).painted;
}

void TGraphObject::Update() {
  RecomputeExtents();
  if (mask_.HasMask() && !MarginFits(mask_)) {
    mask_.FreeMask();  // the next Draw builds it again
  }
}

std::uint32_t TGraphObject::PassesInUse() const {
  // Bit n is set for pass n; an effect whose pass lies outside 0..kLastPass is ignored, and
  // repeated passes set the same bit, so passes 3, 3 and -1 give 0b1001.
  std::uint32_t passes = 1;  // pass 0 shows an object without effects
  for (const TLBaseEffect* effect = HeldEffectList()->Effects().First(); effect != nullptr;
       effect = effect->Next()) {
    const std::int32_t pass = effect->PassNumber();
    if (pass >= 0 && pass <= kLastPass) {
      passes |= std::uint32_t{1} << pass;
    }
  }
  return passes;
}

void TGraphObject::PaintPasses(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                               const ReferenceRects& rects, std::uint32_t passes) const {
  const TLNEffectList& list = *HeldEffectList();
  const std::int32_t cx = CentreX();
  const std::int32_t cy = CentreY();
  // Ascending order, so a higher pass paints over a lower one.
  for (std::int32_t pass = 0; pass <= kLastPass; ++pass) {
    if ((passes >> pass) & 1) {
      list.Draw(pixels, buffer, clip, rects, cx, cy, mask_, pass);
    }
  }
}

void TGraphObject::Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                        const ReferenceRects& rects) {
  const std::uint32_t passes = PassesInUse();
  if (!mask_.HasMask() || !MarginFits(mask_)) {
    RasteriseMask();
  }
  PaintPasses(pixels, buffer, clip, rects, passes);
}

// The same fitness test as Draw, so 0 means Draw will reuse the mask and allocate nothing.
std::size_t TGraphObject::PlanDraw(const Rect&, GlyphMaskBatch&) const {
  if (mask_.HasMask() && MarginFits(mask_)) {
    return 0;
  }
  return GlyphHeapBlockBytes(MaskCellsToBuild());
}

// The mask is built here rather than in Paint, so the PreparedShape only reads it.
std::unique_ptr<PreparedDraw> TGraphObject::PrepareDraw(const Rect&, const ReferenceRects& rects,
                                                        const GlyphMaskBatch&) {
  const std::uint32_t passes = PassesInUse();
  if (!mask_.HasMask() || !MarginFits(mask_)) {
    RasteriseMask();
  }
  return std::make_unique<PreparedShape>(*this, rects, passes);
}

Rect TGraphObject::GetBounds() const {
  const std::int64_t cx = CentreX();
  const std::int64_t cy = CentreY();
  // Sums are taken in 64 bits and saturated, so a far-off centre cannot overflow the bounds.
  return SaturatedRect(cx + effect_bounds_.left, cy + effect_bounds_.top, cx + effect_bounds_.right,
                       cy + effect_bounds_.bottom);
}

void TGraphObject::SetSize(std::int32_t width, std::int32_t height) {
  const Rect before = Rectangle();
  TGObject::SetSize(width, height);
  // Comparing rectangles, not the arguments, keeps the mask when the call leaves the rectangle as
  // it was.
  if (Rectangle() != before) {
    RasteriseMask();
  }
}

void TGraphObject::SetEffectList(TLNEffectList* list) {
  // The new list is had before the old one goes, so that the object never
  // stands without one.
  EffectListRef replacement =
      list != nullptr ? EffectListRef::Share(list) : TLNEffectList::AcquireEmpty();
  // Without either list the old one stays and nothing is recomputed.
  if (!replacement) {
    return;
  }
  EffectListHolder() = std::move(replacement);
  // The new effects may need a reach the current margin no longer covers; Update then frees the
  // mask.
  Update();
}

std::int16_t TGraphObject::NeededExtentNow() const {
  // GetExtents writes its needed extent into this copy, leaving mask_ and effect_bounds_
  // untouched, so const planning can ask for it.
  MaskInfo scratch;
  scratch.margin = mask_.margin;
  scratch.left = mask_.left;
  scratch.top = mask_.top;
  scratch.right = mask_.right;
  scratch.bottom = mask_.bottom;
  HeldEffectList()->GetExtents(scratch);
  return scratch.needed_extent;
}

ShapeGrid TGraphObject::ShapeGridFor(std::int16_t extent) const {
  // margin = extent + 1, as RasteriseShape sets it; e.g. extent 8 gives margin 9 and inset 11, and
  // a rectangle 0..100 with centre 50 gets half_width 61 and a width of 122.
  const std::int16_t margin = SaturateToInt16(std::int64_t{extent} + 1);
  const std::int32_t inset = margin + 2;
  const Rect& rect = Rectangle();
  ShapeGrid grid;
  grid.inset = inset;
  grid.odd_x = Parity(rect.left, rect.right);
  grid.odd_y = Parity(rect.top, rect.bottom);
  grid.half_width = Half(CentreX(), rect.left, inset);
  grid.half_height = Half(CentreY(), rect.top, inset);
  return grid;
}

std::size_t TGraphObject::MaskCellsToBuild() const {
  const ShapeGrid grid = ShapeGridFor(NeededExtentNow());
  // The same count RasteriseShape allocates.
  return static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Height());
}

void TGraphObject::RasteriseShape(MaskShape shape) {
  // Brings the needed extent up to date before the margin is derived from it.
  RecomputeExtents();
  mask_.FreeMask();
  mask_.margin = SaturateToInt16(std::int64_t{mask_.needed_extent} + 1);
  const ShapeGrid grid = ShapeGridFor(mask_.needed_extent);
  const Rect& rect = Rectangle();
  mask_.advance = SaturateToInt16(std::int64_t{rect.right} - rect.left);
  mask_.left = SaturateToInt32(-grid.half_width);
  mask_.top = SaturateToInt32(-grid.half_height);
  mask_.right = SaturateToInt32(grid.half_width + grid.odd_x);
  mask_.bottom = SaturateToInt32(grid.half_height + grid.odd_y);

  const auto count =
      static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Height());
  MaskCells cells = AllocateMaskCells(count);
  // When allocation fails the mask stays absent and the object draws nothing; the next Draw tries
  // again.
  if (cells != nullptr) {
    FillShapeMask(shape, grid, std::span<std::int16_t>(cells.get(), count));
    mask_.mask = std::move(cells);
  }
  // The mask's margin and bounds have changed, so the effect bounds are taken again against the
  // new record.
  RecomputeExtents();
}

// --- TFreeObject --------------------------------------------------------------

TFreeObject::TFreeObject(const Rect& rect, AISymbol* symbol)
    : TGraphObject(object_type::kVectorSymbol, rect), symbol_(AISymbolRef::Share(symbol)) {}

GObjectRef TFreeObject::Clone() const {
  return CloneThrough(symbol_.get());
}

std::size_t TFreeObject::MaskCellsToBuild() const {
  if (symbol_ == nullptr) {
    return 0;
  }
  // The symbol's grid has a border of margin + 2 around the object; the
  // mask leaves out its two outermost cells on every side.
  const std::int64_t border = std::int64_t{NeededExtentNow()} + 1 + 2;
  const Rect& rect = Rectangle();
  const std::int64_t width = std::int64_t{rect.right} - rect.left + 2 * border - 4;
  const std::int64_t height = std::int64_t{rect.bottom} - rect.top + 2 * border - 4;
  // e.g. extent 8 gives border 11, and a 100 x 40 rectangle needs 118 x 58 cells; a negative side
  // counts as 0.
  return static_cast<std::size_t>(std::max<std::int64_t>(width, 0)) *
         static_cast<std::size_t>(std::max<std::int64_t>(height, 0));
}

void TFreeObject::RasteriseMask() {
  RecomputeExtents();
  MaskInfo& mask = MaskRecord();
  // Freed first, so a null symbol or a failed render leaves no stale mask and the next Draw tries
  // again.
  mask.FreeMask();
  mask.margin = SaturateToInt16(std::int64_t{mask.needed_extent} + 1);
  if (symbol_ != nullptr) {
    try {
      captrix::Symbol builder(captrix::Symbol::kInsideCap, mask.margin,
                              captrix::Symbol::kTolerance);
      const Rect& rect = Rectangle();
      MaskCells cells = builder.RenderAISymbolMask(
          *symbol_, SaturateToInt32(std::int64_t{rect.right} - rect.left),
          SaturateToInt32(std::int64_t{rect.bottom} - rect.top));
      // The mask leaves out the map's two outermost cells on every side.
      mask.advance = SaturateToInt16(std::int64_t{builder.Width()} - 4);
      mask.left = builder.Left() + 2;
      mask.right = builder.Left() + builder.Width() - 2;
      mask.top = 2 - builder.Top();
      mask.bottom = builder.Height() - builder.Top() - 2;
      mask.mask = std::move(cells);
    } catch (const TextException& failure) {
      SetStatusText("%s: %s", LoadResString(ids::kError), failure.Message());
    }
  }
  RecomputeExtents();
}

}  // namespace captrix
