#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "document/objects/graphic_object.h"
#include "document/objects/shape_masks.h"
#include "engine/masks/mask_info.h"
#include "engine/vector/ai_symbol.h"

namespace captrix {

// A graphic object painted from a distance mask of its own: the shapes and
// vector symbols. The mask is built with a margin one pixel above the reach
// the effects need and kept while that reach stays between half the margin
// and the margin, so most effect changes do not rebuild it.
class TGraphObject : public TGObject {
 public:
  ~TGraphObject() override;
  const ClassRecord& ClassId() const override { return classes::TGraphObject; }

  // Builds the mask when it is missing or unfit, then paints pass 0 and
  // every other pass (0 to 25) that an effect of the list asks for, in
  // ascending order.
  void Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
            const ReferenceRects& rects) override;
  // The mask's heap bytes when Draw would build it.
  std::size_t PlanDraw(const Rect& clip, GlyphMaskBatch& batch) const override;
  std::unique_ptr<PreparedDraw> PrepareDraw(const Rect& clip, const ReferenceRects& rects,
                                            const GlyphMaskBatch& batch) override;
  // The centre plus the effect bounds.
  Rect GetBounds() const override;
  // Recomputes the effects' reach; drops a mask that no longer fits it.
  void Update() override;
  // Rebuilds the mask when the size changes.
  void SetSize(std::int32_t width, std::int32_t height) override;
  void SetEffectList(TLNEffectList* list) override;

  // The shape container: the effect list's number (and the symbol's).
  void WriteStream(RecordWriter& writer) const override;
  void ReadStream(RecordReader& reader, std::int32_t length) override;
  // The same numbers in the oldest class record's tags.
  void ReadOldMmio(RecordReader& reader, std::int32_t length) override;
  void CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                        UsedList<AISymbol>& symbols) const override;

  // Builds the mask afresh for the current size and effect list. Without
  // memory for it the mask stays absent and the object draws nothing.
  virtual void RasteriseMask() = 0;
  // The cells RasteriseMask would take from the glyph heap now.
  virtual std::size_t MaskCellsToBuild() const;

  // Pass 0 and every pass (0 to 25) an effect of the list asks for.
  std::uint32_t PassesInUse() const;
  // Paints `passes` of the effect list over the mask as it is into `clip`.
  void PaintPasses(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                   const ReferenceRects& rects, std::uint32_t passes) const;

  const MaskInfo& Mask() const { return mask_; }
  // Gives the mask's memory back; the next Draw builds it again.
  void FreeMask() { mask_.FreeMask(); }
  // What the effects paint around the mask, relative to the centre.
  const Rect& EffectBounds() const { return effect_bounds_; }

 protected:
  TGraphObject(std::int32_t type, const Rect& rect);

  // Sets the needed extent and the effect bounds from the effect list.
  void RecomputeExtents();
  // The needed extent RecomputeExtents would set, leaving the mask alone.
  std::int16_t NeededExtentNow() const;

  // The mask of a shape in closed form.
  void RasteriseShape(MaskShape shape);
  // The grid RasteriseShape makes for the needed extent `extent`.
  ShapeGrid ShapeGridFor(std::int16_t extent) const;
  MaskInfo& MaskRecord() { return mask_; }

 private:
  MaskInfo mask_;
  Rect effect_bounds_;
};

class TRectObject final : public TGraphObject {
 public:
  explicit TRectObject(const Rect& rect) : TGraphObject(object_type::kRectangle, rect) {}
  const ClassRecord& ClassId() const override { return classes::TRectObject; }
  void RasteriseMask() override { RasteriseShape(MaskShape::kRectangle); }
};

// A rectangle whose effects reaching outside it have rounded corners.
class TRoundRectObject final : public TGraphObject {
 public:
  explicit TRoundRectObject(const Rect& rect) : TGraphObject(object_type::kRoundRectangle, rect) {}
  const ClassRecord& ClassId() const override { return classes::TRoundRectObject; }
  void RasteriseMask() override { RasteriseShape(MaskShape::kRoundRectangle); }
};

// A circle in a square, else a band closed by two half circles.
class TOvalObject final : public TGraphObject {
 public:
  explicit TOvalObject(const Rect& rect) : TGraphObject(object_type::kOval, rect) {}
  const ClassRecord& ClassId() const override { return classes::TOvalObject; }
  void RasteriseMask() override { RasteriseShape(MaskShape::kOval); }
};

// A bar as thick as the object is high; its effects end square.
class THLineObject final : public TGraphObject {
 public:
  explicit THLineObject(const Rect& rect) : TGraphObject(object_type::kHorizontalLine, rect) {}
  const ClassRecord& ClassId() const override { return classes::THLineObject; }
  void RasteriseMask() override { RasteriseShape(MaskShape::kHorizontalLine); }
};

// A bar as thick as the object is wide; its effects end square.
class TVLineObject final : public TGraphObject {
 public:
  explicit TVLineObject(const Rect& rect) : TGraphObject(object_type::kVerticalLine, rect) {}
  const ClassRecord& ClassId() const override { return classes::TVLineObject; }
  void RasteriseMask() override { RasteriseShape(MaskShape::kVerticalLine); }
};

// A vector symbol drawn over the object's rectangle. Holds one reference
// to its symbol, which clones share.
class TFreeObject final : public TGraphObject {
 public:
  // Takes a reference to `symbol` (null allowed: the object then has no
  // mask and draws nothing).
  TFreeObject(const Rect& rect, AISymbol* symbol);

  const ClassRecord& ClassId() const override { return classes::TFreeObject; }
  GObjectRef Clone() const override;
  // The exact distance map of the symbol's contours at the object's size.
  // A failure is shown in the status bar; the object stays without mask.
  void RasteriseMask() override;
  std::size_t MaskCellsToBuild() const override;

  // Writing fails with hr::kFail without a symbol: the reader refuses a
  // vector symbol that names none.
  void WriteStream(RecordWriter& writer) const override;
  // The effect list's number, then the symbol's, which must resolve.
  void ReadStream(RecordReader& reader, std::int32_t length) override;
  void ReadOldMmio(RecordReader& reader, std::int32_t length) override;
  void CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                        UsedList<AISymbol>& symbols) const override;

  AISymbol* Symbol() const { return symbol_.get(); }

 private:
  // The two numbers, in the records `list_tag` and `symbol_tag`.
  void ReadSymbolRecords(RecordReader& reader, std::int32_t length, std::uint32_t list_tag,
                         std::uint32_t symbol_tag);

  AISymbolRef symbol_;
};

}  // namespace captrix
