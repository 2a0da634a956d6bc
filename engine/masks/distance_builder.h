#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/masks/distance_grid.h"
#include "engine/masks/glyph_heap.h"
#include "engine/masks/glyph_outline.h"
#include "engine/masks/outline_contours.h"
#include "platform/fonts/font_types.h"
#include "platform/fonts/glyph_device.h"

namespace captrix {

class AISymbol;
class FloatContour;

// Builds the exact signed distance map of a shape given as closed contours:
// a glyph's outline or a vector symbol. The grid covers the shape with a
// border of margin + 2 cells; each lattice point gets its distance to the
// nearest edge, capped at the inside cap inside and at the margin (the
// outside cap) outside. One builder serves one build (a glyph builder may
// build again; the earlier grid and contours go first).
//
// Failures are raised as TextException: "Not enough memory", "Can not work
// with this font", or an empty message for a scan-conversion fault. The grid
// is then incomplete and must not be converted.
class Symbol {
 public:
  // Caps and tolerance the system builds glyphs and vector symbols with.
  static constexpr std::int16_t kInsideCap = 1023;
  static constexpr std::int16_t kPreviewInsideCap = 2;
  static constexpr std::int16_t kPreviewMargin = 2;
  static constexpr std::uint16_t kTolerance = 3;  // 1/32 pixel

  // `tolerance`: flattening tolerance in 1/32 pixel.
  Symbol(std::int16_t inside_cap, std::int16_t margin, std::uint16_t tolerance);
  Symbol(const Symbol&) = delete;
  Symbol& operator=(const Symbol&) = delete;

  // Builds the glyph of `code` in the device's font, transformed by
  // `matrix`. False, with the grid left unbuilt, when the character has no
  // outline.
  bool RenderGlyph(GlyphDevice& device, GlyphKey code, const MAT2& matrix);
  // As RenderGlyph; a character without an outline gives a 5 x 5 grid of
  // outside cells at the outside cap (a 1 x 1 mask).
  void RenderGlyphOrBlank(GlyphDevice& device, GlyphKey code, const MAT2& matrix);
  // As RenderGlyphOrBlank, with the mask converted into cells of the glyph
  // heap. The cells are taken before the distances are built, so that a
  // mask the heap cannot hold is refused ("Not enough memory") unbuilt.
  MaskCells RenderGlyphMaskOrBlank(GlyphDevice& device, GlyphKey code, const MAT2& matrix);
  // RenderGlyphOrBlank in two steps, so that many glyphs can be built at
  // once: the first needs the device, which serves one thread at a time,
  // and tells whether the character has an outline; the second builds the
  // grid from what the first fetched, on any thread.
  bool PlaceGlyphOrBlank(GlyphDevice& device, GlyphKey code, const MAT2& matrix);
  void BuildGlyphOrBlank(bool has_outline);
  // The cells of the mask of the placed grid: the grid less two cells on
  // each side.
  std::size_t MaskCellCount() const;

  // Builds `symbol` drawn at width x height pixels, centred on the origin.
  void RenderAISymbol(const AISymbol& symbol, std::int32_t width, std::int32_t height);
  // As RenderAISymbol, with the mask converted into cells of the glyph heap,
  // taken before the distances are built, so that a mask the heap cannot
  // hold is refused ("Not enough memory") unbuilt.
  MaskCells RenderAISymbolMask(const AISymbol& symbol, std::int32_t width, std::int32_t height);

  // The build's parts, in the order the renders run them.

  // Fetches the outline of `code` into the outline buffer and places the
  // grid around its transformed black box. False when there is none (the
  // advance is then the device's, unscaled, and the grid placement 1 x 1).
  bool FetchGlyphOutline(GlyphDevice& device, GlyphKey code, const MAT2& matrix);
  // Contours from the outline buffer, one per polygon.
  void ContoursFromOutline();
  // Contours from a vector symbol's contours, scaled by the x and y scale.
  void ContoursFromAISymbol(const FloatContour* first);
  // Gives every cell its flag and cap (see ScanConvert in scan_converter.h).
  void ScanConvert();

  // Results.
  std::int32_t Advance() const { return advance_; }
  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t Border() const { return border_; }
  std::int16_t Margin() const { return margin_; }
  // The box the grid was placed around (the transformed black box of a
  // glyph), y upwards: the grid placement less the border.
  GlyphBox BlackBox() const;
  const DistanceGrid& Grid() const { return grid_; }
  const OutlineContours& Contours() const { return contours_; }
  std::span<const std::byte> OutlineBuffer() const { return outline_; }

  // The mask is the grid less its two outermost cells on each side:
  // (Width() - 4) x (Height() - 4) values, top row first, relative to the
  // grid's lattice point (Left() + 2, Top() - 3).
  std::int32_t MaskWidth() const { return grid_.MaskWidth(); }
  std::int32_t MaskHeight() const { return grid_.MaskHeight(); }
  void ConvertToMask(std::span<std::int16_t> mask) const { grid_.ConvertToMask(mask); }
  // The mask in cells of the glyph heap. Throws TextException("Not enough
  // memory") when the heap cannot hold them.
  MaskCells ConvertToHeapMask() const;

 private:
  // Places the grid of `symbol` drawn at width x height pixels.
  void PlaceAISymbol(const AISymbol& symbol, std::int32_t width, std::int32_t height);

  void PlaceGrid(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  void BuildDistances();

  std::int32_t advance_ = 0;
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  DistanceGrid grid_;
  std::vector<std::byte> outline_;
  OutlineContours contours_;
  double inside_cap_;
  double outside_cap_;
  double x_scale_ = 1;
  double y_scale_ = 1;
  std::uint16_t tolerance_;
  std::int16_t margin_;
  std::int16_t border_;
};

}  // namespace captrix
