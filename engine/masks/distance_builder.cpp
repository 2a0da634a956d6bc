/*
 * Turns a character into a grid of signed distances and, on request, a mask. A character comes
 * either from a font glyph's native outline or from an AI symbol's float contours. A Place step
 * sets the grid rectangle (left_, top_, width_, height_) with border_ extra cells on every side. A
 * Contours step fills contours_ in pixel units. BuildDistances then allocates the grid from that
 * rectangle, scan-converts it and computes distances bounded by the inside and outside caps, so
 * the steps must run in that order. The Render methods turn bad_alloc into the not-enough-memory
 * TextException.
 */
#include "engine/masks/distance_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "engine/core/text_exception.h"
#include "engine/masks/distance_fronts.h"
#include "engine/masks/scan_converter.h"
#include "engine/support/resource_strings.h"
#include "engine/vector/ai_symbol.h"
#include "engine/vector/float_contour.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// Outlines larger than this count as none.
constexpr std::uint32_t kMaxOutlineSize = 32000;

// Side of the grid made for a character without an outline.
constexpr std::int32_t kBlankGridSize = 5;

[[noreturn]] void ThrowNotEnoughMemory() {
  throw TextException(LoadResString(ids::kNotEnoughMemory));
}

OutlinePoint ToPixels(FixedPoint point) {
  // Native outline coordinates are 16.16 fixed point; dividing by 65536 gives pixels, so 0x18000
  // becomes 1.5.
  return OutlinePoint{point.x / 65536.0, point.y / 65536.0};
}

// A rectangle that does not fit in 32 bits is reported as out of memory.
std::int32_t CheckedInt32(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    ThrowNotEnoughMemory();
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

// The contour tolerance is tolerance squared over 1024: a tolerance of 64 gives 4.0. The outside
// cap is the margin, and the border is two cells more than the margin.
Symbol::Symbol(std::int16_t inside_cap, std::int16_t margin, std::uint16_t tolerance)
    : contours_(static_cast<double>(tolerance) * tolerance / 1024),
      inside_cap_(inside_cap),
      outside_cap_(margin),
      tolerance_(tolerance),
      margin_(margin),
      border_(static_cast<std::int16_t>(margin + 2)) {}

// Strips the border again. Y grows upward here: top is above bottom.
GlyphBox Symbol::BlackBox() const {
  return GlyphBox{left_ + border_, top_ - border_, left_ + width_ - border_,
                  top_ - height_ + border_};
}

bool Symbol::FetchGlyphOutline(GlyphDevice& device, GlyphKey code, const MAT2& matrix) {
  GLYPHMETRICS metrics;
  // With an empty buffer, only the size and the metrics are fetched.
  const std::uint32_t size = device.OutlineOf(code, metrics, {});
  // No outline, or one over the limit: a 1 by 1 rectangle at the origin, with the advance left
  // unscaled by the matrix.
  if (size == 0 || size > kMaxOutlineSize) {
    outline_.clear();
    left_ = 0;
    top_ = 0;
    width_ = 1;
    height_ = 1;
    advance_ = metrics.gmCellIncX;
    return false;
  }
  try {
    outline_.assign(size, std::byte{0});
  } catch (const std::bad_alloc&) {
    ThrowNotEnoughMemory();
  }
  // The advance is scaled by the matrix's eM11 and divided by 65536, truncating.
  advance_ = MulDivTrunc(metrics.gmCellIncX, matrix.eM11.ToInt32(), 65536);
  const GlyphBox box = TransformBox(
      GlyphBox{metrics.gmptGlyphOrigin.x, metrics.gmptGlyphOrigin.y,
               metrics.gmptGlyphOrigin.x + static_cast<std::int32_t>(metrics.gmBlackBoxX),
               metrics.gmptGlyphOrigin.y - static_cast<std::int32_t>(metrics.gmBlackBoxY)},
      matrix);
  // The grid is the transformed black box plus border_ on each side. A box 10 wide with border 4
  // gives width 18, with left_ 4 cells left of the box.
  left_ = box.left - border_;
  top_ = box.top + border_;
  width_ = box.right - box.left + 2 * border_;
  height_ = box.top - box.bottom + 2 * border_;
  // The second call fills the buffer. A zero result, one over the limit or one larger than the
  // buffer counts as a bad font. A smaller result trims the buffer.
  const std::uint32_t fetched = device.OutlineOf(code, metrics, outline_);
  if (fetched == 0 || fetched > kMaxOutlineSize || fetched > outline_.size()) {
    ThrowBadFont();
  }
  outline_.resize(fetched);
  TransformOutline(outline_, matrix);
  return true;
}

void Symbol::ContoursFromOutline() {
  contours_.Clear();
  std::vector<OutlinePoint> points;
  // Each polygon becomes one closed contour. Its points are converted to pixels curve by curve.
  for (const OutlinePolygonView& polygon : ParseNativeOutline(outline_)) {
    const OutlinePoint start = ToPixels(ReadPointFx(outline_, polygon.start_offset));
    contours_.BeginContour(start);
    for (std::size_t c = 0; c < polygon.curves.size(); ++c) {
      const OutlineCurveView& curve = polygon.curves[c];
      points.clear();
      for (std::size_t i = 0; i < curve.count; ++i) {
        points.push_back(
            ToPixels(ReadPointFx(outline_, curve.points_offset + i * sizeof(POINTFX))));
      }
      // The last curve closes the polygon on its start point.
      if (c + 1 == polygon.curves.size()) {
        points.push_back(start);
      }
      switch (curve.type) {
        case TT_PRIM_LINE:
          contours_.AddPolyline(points);
          break;
        case TT_PRIM_QSPLINE:
          contours_.AddQSpline(points);
          break;
        case TT_PRIM_CSPLINE:
          contours_.AddCSpline(points);
          break;
        default:
          // An unknown curve type aborts the whole glyph as a bad font.
          ThrowBadFont();
      }
    }
    // The start point again, which the contour already begins with.
    contours_.RemoveLastNode();
    contours_.FinishContour();
  }
}

void Symbol::ContoursFromAISymbol(const FloatContour* first) {
  contours_.Clear();
  // Scaled coordinates are single precision, as the symbol's own are.
  const auto scale_x = [this](float v) {
    const auto scaled = static_cast<float>(static_cast<double>(v) * x_scale_);
    if (!std::isfinite(scaled)) {
      // A non-finite scaled value stops the build with a TextException whose message is empty, not
      // the memory one.
      throw TextException("");
    }
    return scaled;
  };
  const auto scale_y = [this](float v) {
    const auto scaled = static_cast<float>(static_cast<double>(v) * y_scale_);
    if (!std::isfinite(scaled)) {
      throw TextException("");
    }
    return scaled;
  };
  // Contours and their nodes are linked lists. Nodes that are neither a line nor a curve are
  // skipped.
  for (const FloatContour* contour = first; contour != nullptr; contour = contour->next.get()) {
    contours_.BeginContour(OutlinePoint{static_cast<double>(scale_x(contour->start_x)),
                                        static_cast<double>(scale_y(contour->start_y))});
    for (const FloatNode* node = contour->first.get(); node != nullptr; node = node->next.get()) {
      if (node->kind == FloatNode::kLine) {
        const auto& line = static_cast<const FloatVector&>(*node);
        contours_.AddVectorNode(scale_x(line.x), scale_y(line.y));
      } else if (node->kind == FloatNode::kCurve) {
        const auto& curve = static_cast<const FloatBezier&>(*node);
        contours_.AddBezierNode(scale_x(curve.x1), scale_y(curve.y1), scale_x(curve.x2),
                                scale_y(curve.y2), scale_x(curve.x3), scale_y(curve.y3));
      }
    }
    contours_.FinishContour();
  }
}

void Symbol::ScanConvert() {
  captrix::ScanConvert(contours_, grid_, inside_cap_, outside_cap_);
}

void Symbol::BuildDistances() {
  // The grid takes the rectangle set by the Place step. Scan conversion marks it before distances
  // are computed from it.
  grid_.Allocate(left_, top_, width_, height_);
  ScanConvert();
  ComputeDistances(contours_, grid_, inside_cap_, outside_cap_);
}

bool Symbol::RenderGlyph(GlyphDevice& device, GlyphKey code, const MAT2& matrix) {
  try {
    // Cleared first, so a glyph without an outline leaves an empty grid and empty contours behind.
    grid_.Clear();
    contours_.Clear();
    if (!FetchGlyphOutline(device, code, matrix)) {
      return false;
    }
    ContoursFromOutline();
    BuildDistances();
    return true;
  } catch (const std::bad_alloc&) {
    // Only bad_alloc is translated; bad-font and other TextExceptions pass through unchanged.
    ThrowNotEnoughMemory();
  }
}

// Only sets the rectangle. RenderGlyphMaskOrBlank allocates the mask between this and
// BuildGlyphOrBlank, sized from the rectangle set here.
bool Symbol::PlaceGlyphOrBlank(GlyphDevice& device, GlyphKey code, const MAT2& matrix) {
  grid_.Clear();
  contours_.Clear();
  if (FetchGlyphOutline(device, code, matrix)) {
    return true;
  }
  // Left and top stay 0 from the failed fetch. A 5 by 5 grid gives a 1 by 1 mask.
  width_ = kBlankGridSize;
  height_ = kBlankGridSize;
  return false;
}

void Symbol::BuildGlyphOrBlank(bool has_outline) {
  if (has_outline) {
    ContoursFromOutline();
    BuildDistances();
    return;
  }
  grid_.Allocate(left_, top_, width_, height_);
  // A blank character lies outside everywhere: every cell holds the outside cap, and no contours
  // are needed.
  std::fill(grid_.Distance().begin(), grid_.Distance().end(), outside_cap_);
}

void Symbol::RenderGlyphOrBlank(GlyphDevice& device, GlyphKey code, const MAT2& matrix) {
  try {
    BuildGlyphOrBlank(PlaceGlyphOrBlank(device, code, matrix));
  } catch (const std::bad_alloc&) {
    ThrowNotEnoughMemory();
  }
}

MaskCells Symbol::RenderGlyphMaskOrBlank(GlyphDevice& device, GlyphKey code, const MAT2& matrix) {
  try {
    const bool has_outline = PlaceGlyphOrBlank(device, code, matrix);
    // The mask is sized from the rectangle before the grid is built. A null result counts as out
    // of memory.
    MaskCells cells = AllocateMaskCells(MaskCellCount());
    if (cells == nullptr) {
      ThrowNotEnoughMemory();
    }
    BuildGlyphOrBlank(has_outline);
    ConvertToMask(std::span<std::int16_t>(cells.get(), MaskCellCount()));
    return cells;
  } catch (const std::bad_alloc&) {
    ThrowNotEnoughMemory();
  }
}

// A grid 18 by 12 gives 14 times 8, or 112 cells. A side under 4 gives 0.
std::size_t Symbol::MaskCellCount() const {
  // The mask is the grid less two cells on each side.
  return static_cast<std::size_t>(std::max(width_ - 4, 0)) *
         static_cast<std::size_t>(std::max(height_ - 4, 0));
}

// Needs a grid already built. Its size comes from MaskWidth times MaskHeight rather than
// MaskCellCount.
MaskCells Symbol::ConvertToHeapMask() const {
  const auto count = static_cast<std::size_t>(MaskWidth()) * static_cast<std::size_t>(MaskHeight());
  MaskCells cells = AllocateMaskCells(count);
  if (cells == nullptr) {
    ThrowNotEnoughMemory();
  }
  ConvertToMask(std::span<std::int16_t>(cells.get(), count));
  return cells;
}

void Symbol::PlaceAISymbol(const AISymbol& symbol, std::int32_t width, std::int32_t height) {
  grid_.Clear();
  contours_.Clear();
  // Maps the symbol's own units onto the requested pixel size: a symbol 1000 wide drawn 50 wide
  // gives x_scale_ 0.05.
  x_scale_ = static_cast<double>(width) / static_cast<double>(symbol.width);
  y_scale_ = static_cast<double>(height) / static_cast<double>(symbol.height);
  advance_ = width;
  // Centred on the origin. Width 50 with border 4 gives left_ -29 and width_ 58. The sums are done
  // in 64 bits so CheckedInt32 can catch overflow.
  left_ = CheckedInt32(-std::int64_t{width / 2} - border_);
  top_ = CheckedInt32(std::int64_t{height / 2} + border_);
  width_ = CheckedInt32(std::int64_t{width} + 2 * border_);
  height_ = CheckedInt32(std::int64_t{height} + 2 * border_);
}

void Symbol::RenderAISymbol(const AISymbol& symbol, std::int32_t width, std::int32_t height) {
  try {
    PlaceAISymbol(symbol, width, height);
    ContoursFromAISymbol(symbol.contours.get());
    BuildDistances();
  } catch (const std::bad_alloc&) {
    ThrowNotEnoughMemory();
  }
}

MaskCells Symbol::RenderAISymbolMask(const AISymbol& symbol, std::int32_t width,
                                     std::int32_t height) {
  try {
    PlaceAISymbol(symbol, width, height);
    // The mask is allocated before the contours are built. A null result counts as out of memory.
    MaskCells cells = AllocateMaskCells(MaskCellCount());
    if (cells == nullptr) {
      ThrowNotEnoughMemory();
    }
    ContoursFromAISymbol(symbol.contours.get());
    BuildDistances();
    ConvertToMask(std::span<std::int16_t>(cells.get(), MaskCellCount()));
    return cells;
  } catch (const std::bad_alloc&) {
    ThrowNotEnoughMemory();
  }
}

}  // namespace captrix
