// The painting side of the effect bases: clipping an effect's area, the
// pixel kernels of fills, bands, glows and rings, and their reach.
#include "engine/effects/effect_kernels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/saturate.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_tables.h"

namespace captrix {
namespace {

// Index constants are held within this bound, beyond which every mask value
// gives the same coverage, so that per-pixel sums stay in 32 bits.
constexpr std::int64_t kIndexBound = 1 << 20;

// The result stays in -1048576..1048576, so adding an int16 mask cell to it cannot overflow 32
// bits. For example, an offset plus bias of 3000000 becomes 1048576.
std::int32_t BoundIndex(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp(value, -kIndexBound, kIndexBound));
}

// Each edge is computed in 64 bits and then saturated on its own. For example, {0,0,10,10} with dx
// 5, dy 0 and grow 2 gives {3,-2,17,12}. A negative grow shrinks the rectangle.
Rect MovedRect(const Rect& rect, std::int64_t dx, std::int64_t dy, std::int64_t grow) {
  return Rect{SaturateToInt32(rect.left + dx - grow), SaturateToInt32(rect.top + dy - grow),
              SaturateToInt32(rect.right + dx + grow), SaturateToInt32(rect.bottom + dy + grow)};
}

// Coverage of one pixel before the colour's opacity (0 to 65536) and the
// distance handed to r and r-phi colour functions.
struct Cover {
  std::int32_t amount;
  std::int32_t r;
};

// No bounds check is made here. The shapes only pass indices from 1 to edge.full.
std::int32_t Profile(const EdgeProfile& edge, std::int32_t index) {
  return edge.coverage[static_cast<std::size_t>(index)];
}

// A fill: k = dist + offset + bias.
struct FillShape {
  const EdgeProfile& edge;
  std::int32_t k_base;

  // The index k is the mask cell plus offset and bias. With full 32 and k_base 10: a cell of 5
  // gives k 15 and Profile(15); a cell of 30 gives k 40 and full cover; a cell of -12 gives k -2
  // and no cover. The reported r is k in every case.
  Cover operator()(std::int32_t dist) const {
    const std::int32_t k = dist + k_base;
    if (k <= 0) {
      return {0, k};
    }
    return {k >= edge.full ? 65536 : Profile(edge, k), k};
  }
};

// A band: its outer edge as a fill's, its inner edge W further in.
struct StripeShape {
  const EdgeProfile& edge;
  std::int32_t k_base;   // offset + bias
  std::int32_t k2_base;  // W - offset - bias + full

  // Here k2 equals W + full - k. The band ramps up for k below full, is solid while k2 is at least
  // full, and ramps down until k reaches W + full. With full 32 and W 64: k 10 gives Profile(10),
  // k 50 gives 65536, k 80 gives Profile(16), and k 96 gives 0.
  Cover operator()(std::int32_t dist) const {
    const std::int32_t k = dist + k_base;
    if (k <= 0) {
      return {0, k};
    }
    if (k < edge.full) {
      return {Profile(edge, k), k};
    }
    const std::int32_t k2 = k2_base - dist;
    if (k2 <= 0) {
      return {0, k};
    }
    return {k2 >= edge.full ? 65536 : Profile(edge, k2), k};
  }
};

// The glow strength d / 32 pixels beyond the glow's inner edge, 0 < d < W.
std::int32_t Falloff(const TLGlowEffect::FalloffTable& table, std::int32_t d) {
  // Linear interpolation between whole-pixel entries, rounded. For example, d 80 gives i 2 and f
  // 16; with entries 40000 and 30000 the result is 40000 - 5000 = 35000. Entry i + 1 is read, so d
  // must stay below the table's reach.
  const auto i = static_cast<std::size_t>(d >> 5);
  const std::int32_t f = d & 31;
  return table[i] - (((table[i] - table[i + 1]) * f + 15) >> 5);
}

// A glow that fills the whole inside of its inner edge: d = -o - dist.
struct GlowShape {
  const TLGlowEffect::FalloffTable& table;
  std::int32_t d_base;
  std::int32_t width;

  // Cells at or inside the inner edge (d of 0 or less) are fully covered and report r 0. Beyond
  // that, strength follows the fall-off until d reaches the glow's width, and is 0 from there on.
  Cover operator()(std::int32_t dist) const {
    const std::int32_t d = d_base - dist;
    if (d <= 0) {
      return {65536, 0};
    }
    return {d < width ? Falloff(table, d) : 0, d};
  }
};

// A ring: the glow with its inside fading out over the edge profile.
struct RingShape {
  const EdgeProfile& edge;
  const TLGlowEffect::FalloffTable& table;
  std::int32_t d_base;
  std::int32_t width;

  // Cover is nonzero only for d in (-full, width). On the inside it uses Profile(d + full), so at
  // d = 0 it reads entry full and fades to nothing at d = -full. On the outside it is the same
  // fall-off as the glow.
  Cover operator()(std::int32_t dist) const {
    const std::int32_t d = d_base - dist;
    if (d <= -edge.full || d >= width) {
      return {0, 0};
    }
    if (d <= 0) {
      return {Profile(edge, d + edge.full), 0};
    }
    return {Falloff(table, d), d};
  }
};

FillShape FillOf(const KernelArea& area, std::int32_t offset) {
  return FillShape{*area.edge, BoundIndex(std::int64_t{offset} + area.edge->bias)};
}

StripeShape StripeOf(const KernelArea& area, std::int32_t offset, std::int32_t width) {
  const EdgeProfile& edge = *area.edge;
  return StripeShape{edge, BoundIndex(std::int64_t{offset} + edge.bias),
                     BoundIndex(std::int64_t{width} - offset - edge.bias + edge.full)};
}

// The glow uses the fall-off table and the inner offset only; the area's edge profile plays no
// part.
GlowShape GlowOf(const TLGlowEffect& glow) {
  return GlowShape{glow.Falloff(), BoundIndex(-std::int64_t{glow.InnerOffset()}), glow.GlowWidth()};
}

RingShape RingOf(const KernelArea& area, const TLGlowEffect& glow) {
  return RingShape{*area.edge, glow.Falloff(), BoundIndex(-std::int64_t{glow.InnerOffset()}),
                   glow.GlowWidth()};
}

// Walks the area row by row, top to bottom, and composites every pixel that
// is not opaque yet and that the shape covers. `colour_at` (column, row in
// the area, cover) gives the colour.
template <typename Shape, typename ColourAt>
void PaintArea(const KernelArea& area, const Shape& shape, ColourAt&& colour_at) {
  // Buffer rows run from the bottom up, so area row j is buffer row first_row - j. Mask rows run
  // top down. For example, with first_row 89, area row 3 reads buffer row 86 and mask row
  // first_mask_row + 3.
  const auto buffer_width = static_cast<std::ptrdiff_t>(area.buffer_width);
  const auto mask_width = static_cast<std::ptrdiff_t>(area.mask_width);
  for (std::int32_t j = 0; j < area.height; ++j) {
    Pixel32* row = area.pixels + (area.first_row - j) * buffer_width + area.first_column;
    const std::int16_t* cells =
        area.cells + (area.first_mask_row + j) * mask_width + area.first_mask_column;
    for (std::int32_t i = 0; i < area.width; ++i) {
      // A remaining transparency of 0 means the pixel is already opaque. Later layers cannot show
      // there, so the colour is not even evaluated.
      const std::uint32_t t = row[i] >> 24;
      if (t == 0) {
        continue;
      }
      const Cover cover = shape(cells[i]);
      if (cover.amount <= 0) {
        continue;
      }
      const EffectColor colour = colour_at(i, j, cover);
      // An opacity of 256 keeps the amount as it is and 128 halves it. The result is the coverage
      // scale that CompositePixel takes.
      const auto coverage = (static_cast<std::uint32_t>(cover.amount) * ColorOpacity(colour)) >> 8;
      CompositePixel(row[i], colour, coverage);
    }
  }
}

template <typename Shape>
void PaintConst(const KernelArea& area, const Shape& shape, const TLConstColorFunction& function) {
  // Evaluated once for the whole area, since the colour does not vary with position.
  const EffectColor colour = function.Evaluate();
  if (ColorOpacity(colour) == 0) {
    return;  // a clear colour changes nothing
  }
  PaintArea(area, shape, [colour](std::int32_t, std::int32_t, const Cover&) { return colour; });
}

template <typename Shape>
void PaintXY(const KernelArea& area, const Shape& shape, XYColorPass& pass) {
  // i and j are relative to the placed area's corner. This is the same origin Draw moves the
  // reference rectangles to.
  PaintArea(area, shape,
            [&pass](std::int32_t i, std::int32_t j, const Cover&) { return pass.Evaluate(i, j); });
}

template <typename Shape>
void PaintR(const KernelArea& area, const Shape& shape, RColorPass& pass) {
  PaintArea(area, shape, [&pass](std::int32_t, std::int32_t, const Cover& cover) {
    return pass.Evaluate(cover.r);
  });
}

template <typename Shape>
void PaintRPhi(const KernelArea& area, const Shape& shape, RPhiColorPass& pass) {
  // The angle table is fetched once per area. MaskEdgeAngle gets absolute mask coordinates, so
  // neighbours outside the clipped area are still read from the mask.
  const auto& atan = AngleTable();
  PaintArea(area, shape, [&area, &pass, &atan](std::int32_t i, std::int32_t j, const Cover& cover) {
    return pass.Evaluate(
        cover.r, MaskEdgeAngle(area, area.first_mask_column + i, area.first_mask_row + j, atan));
  });
}

// The effect's area within the clip: where it lies in the buffer and in the
// mask, and its size; none when nothing of it is left.
struct PlacedArea {
  std::int32_t x0;
  std::int32_t y0;
  std::int32_t width;
  std::int32_t height;
  std::int32_t first_mask_column;
  std::int32_t first_mask_row;
};

// One axis: the mask runs from `low` to `high` (relative to the centre),
// `trim` cells are left out on each side.
struct AxisSpan {
  std::int64_t start;
  std::int64_t length;
  std::int64_t first_cell;
};

// The start is centre + low + trim and the length is high - low - 2*trim, trimmed to [clip_low,
// clip_high). For example, centre 100, low -20, high 20, trim 3 and clip 90..110 give start 83 and
// length 34. The low cut of 7 makes this start 90, first cell 10, length 27, and the high clip
// leaves length 20. The length can come out zero or negative.
AxisSpan ClipAxis(std::int64_t centre, std::int64_t low, std::int64_t high, std::int64_t trim,
                  std::int32_t clip_low, std::int32_t clip_high) {
  AxisSpan span{centre + low + trim, (high - low) - 2 * trim, trim};
  if (span.start < clip_low) {
    const std::int64_t cut = clip_low - span.start;
    span.length -= cut;
    span.first_cell += cut;
    span.start = clip_low;
  }
  if (span.start + span.length >= clip_high) {
    span.length = clip_high - span.start;
  }
  return span;
}

// The effect's shift moves the mask bounds on both axes before clipping. Placement fails when
// either axis keeps no cells.
std::optional<PlacedArea> PlaceArea(const Rect& buffer, const Rect& clip_rect, const MaskInfo& mask,
                                    std::int64_t shift_x, std::int64_t shift_y, std::int64_t trim,
                                    std::int32_t centre_x, std::int32_t centre_y) {
  // Never paint outside the buffer, whatever clip rectangle came in.
  const Rect clip = Intersect(clip_rect, buffer);
  if (clip.IsEmpty()) {
    return std::nullopt;
  }
  const AxisSpan rows =
      ClipAxis(centre_y, mask.top + shift_y, mask.bottom + shift_y, trim, clip.top, clip.bottom);
  const AxisSpan columns =
      ClipAxis(centre_x, mask.left + shift_x, mask.right + shift_x, trim, clip.left, clip.right);
  if (rows.length <= 0 || columns.length <= 0) {
    return std::nullopt;
  }
  return PlacedArea{
      static_cast<std::int32_t>(columns.start),      static_cast<std::int32_t>(rows.start),
      static_cast<std::int32_t>(columns.length),     static_cast<std::int32_t>(rows.length),
      static_cast<std::int32_t>(columns.first_cell), static_cast<std::int32_t>(rows.first_cell)};
}

KernelArea MakeKernelArea(std::span<Pixel32> pixels, const Rect& buffer, const MaskInfo& mask,
                          const PlacedArea& placed) {
  // first_row counts from the buffer's bottom row, which matches PaintArea's upward row walk.
  // Every kernel uses the current edge profile.
  return KernelArea{
      pixels.data(),         buffer.Width(), placed.x0 - buffer.left, buffer.bottom - 1 - placed.y0,
      mask.mask.get(),       mask.Width(),   mask.Height(),           placed.first_mask_column,
      placed.first_mask_row, placed.width,   placed.height,           &CurrentEdgeProfile()};
}

bool BufferHolds(std::span<const Pixel32> pixels, const Rect& buffer) {
  // An empty buffer, or a span shorter than width times height pixels, stops drawing before any
  // pointer arithmetic.
  return !buffer.IsEmpty() && pixels.size() >= static_cast<std::size_t>(buffer.Width()) *
                                                   static_cast<std::size_t>(buffer.Height());
}

Rect GrownMaskRect(const MaskInfo& mask, std::int64_t grow) {
  return MovedRect(Rect{mask.left, mask.top, mask.right, mask.bottom}, 0, 0, grow);
}

void RaiseNeededExtent(MaskInfo& mask, std::int64_t extent) {
  // This only ever raises the value, and stores at most INT16_MAX. A smaller extent leaves the
  // stored one unchanged.
  if (extent >= mask.needed_extent) {
    mask.needed_extent = static_cast<std::int16_t>(std::min<std::int64_t>(extent, INT16_MAX));
  }
}

}  // namespace

void PaintMaskWhite(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                    std::int32_t centre_x, std::int32_t centre_y, const MaskInfo& mask) {
  if (!mask.HasMask() || !BufferHolds(pixels, buffer)) {
    return;
  }
  // Margin cells beyond two are never painted. A margin of 2 or less trims nothing.
  const std::int64_t trim = std::max(mask.margin - 2, 0);
  const auto placed = PlaceArea(buffer, clip, mask, 0, 0, trim, centre_x, centre_y);
  if (!placed) {
    return;
  }
  const KernelArea area = MakeKernelArea(pixels, buffer, mask, *placed);
  PaintArea(area, FillShape{*area.edge, 15},
            [](std::int32_t, std::int32_t, const Cover&) { return kWhite; });
}

// --- TLBaseEffect -----------------------------------------------------------

void TLBaseEffect::Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                        const ReferenceRects& rects, std::int32_t centre_x, std::int32_t centre_y,
                        const MaskInfo& mask) const {
  TLColorFunction* function = color_function_.get();
  // With no colour function, no mask or a short buffer, nothing is drawn.
  if (function == nullptr || !mask.HasMask() || !BufferHolds(pixels, buffer)) {
    return;
  }
  // The arithmetic shift floors: offset 100 gives grow 3, and -40 gives -2. The further the effect
  // reaches out, the fewer margin cells are trimmed.
  const std::int64_t grow = offset_ >> 5;
  const std::int64_t trim = std::max<std::int64_t>(mask.margin - grow - 2, 0);
  const auto placed = PlaceArea(buffer, clip, mask, shift_x_, shift_y_, trim, centre_x, centre_y);
  if (!placed) {
    return;
  }
  const std::int64_t x0 = placed->x0;
  const std::int64_t y0 = placed->y0;
  // The region is only moved to the area's origin. The object, string and symbol rectangles are
  // also shifted by the effect's shift and grown by its reach, so colour functions see them in the
  // same coordinates as PaintXY's i and j.
  const ReferenceRects moved{MovedRect(rects.region, -x0, -y0, 0),
                             MovedRect(rects.object, shift_x_ - x0, shift_y_ - y0, grow),
                             MovedRect(rects.string, shift_x_ - x0, shift_y_ - y0, grow),
                             MovedRect(rects.symbol, shift_x_ - x0, shift_y_ - y0, grow)};
  const KernelArea area = MakeKernelArea(pixels, buffer, mask, *placed);

  // The pass is this draw's own: bands of one render draw one effect on
  // several threads at once.
  const PlacementRecord record = GetPlacementRecord(moved, placed->width, placed->height);
  // The first class test that matches picks the drawing path. A typed pass that fails to start
  // paints nothing.
  if (function->IsA(classes::TLConstColorFunction)) {
    DrawConst(area, static_cast<const TLConstColorFunction&>(*function));
  } else if (function->IsA(classes::TLXYFunction)) {
    if (const auto pass = static_cast<TLXYFunction&>(*function).StartXYPass(record)) {
      DrawXY(area, *pass);
    }
  } else if (function->IsA(classes::TLRFunction)) {
    if (const auto pass = static_cast<TLRFunction&>(*function).StartRPass(record)) {
      DrawR(area, *pass);
    }
  } else if (function->IsA(classes::TLRPhiFunction)) {
    if (const auto pass = static_cast<TLRPhiFunction&>(*function).StartRPhiPass(record)) {
      DrawRPhi(area, *pass);
    }
  } else {
    const std::unique_ptr<ColorPass> pass = function->StartPass(record);
  }
}

EffectExtents TLBaseEffect::ExtentsForOffset(MaskInfo& mask, std::int32_t offset) const {
  // Division truncates toward zero, so an offset of -40 gives q -1 here. The needed extent becomes
  // q + 2.
  const std::int64_t q = offset / 32;
  RaiseNeededExtent(mask, q + 2);
  EffectExtents extents;
  // For example, mask {-50,-20,50,20} with margin 4 and offset 96 gives q 3 and growth 1, so
  // painted is {-51,-21,51,21}. With a nonzero width-to-cell, the pads are 4 and the extents above
  // and below are 20. Otherwise the pads are 1 and both extents are 17.
  extents.painted = GrownMaskRect(mask, q + 2 - mask.margin);
  if (width_to_cell_ != 0) {
    extents.horizontal_pad = SaturateToInt32(q + 1);
    extents.vertical_pad = SaturateToInt32(q + 1);
    extents.extent_above = SaturateToInt32(-std::int64_t{extents.painted.top} - 1);
    extents.extent_below = SaturateToInt32(std::int64_t{extents.painted.bottom} - 1);
  } else {
    extents.horizontal_pad = 1;
    extents.vertical_pad = 1;
    extents.extent_above = 1 - mask.top - mask.margin;
    extents.extent_below = mask.bottom + 1 - mask.margin;
  }
  // Only the painted rectangle follows the effect's shift. The pads and extents do not.
  extents.painted = MovedRect(extents.painted, shift_x_, shift_y_, 0);
  return extents;
}

EffectExtents TLBaseEffect::GetExtents(MaskInfo& mask) const {
  return ExtentsForOffset(mask, ReachOffset());
}

// --- Fills ------------------------------------------------------------------

void TLFillEffect::DrawConst(const KernelArea& area, const TLConstColorFunction& function) const {
  PaintConst(area, FillOf(area, TLBaseEffect::GetOffset()), function);
}

void TLFillEffect::DrawXY(const KernelArea& area, XYColorPass& pass) const {
  PaintXY(area, FillOf(area, TLBaseEffect::GetOffset()), pass);
}

// --- Bands ------------------------------------------------------------------

void TLStripeEffect::DrawConst(const KernelArea& area, const TLConstColorFunction& function) const {
  PaintConst(area, StripeOf(area, TLBaseEffect::GetOffset(), band_width_), function);
}

void TLStripeEffect::DrawXY(const KernelArea& area, XYColorPass& pass) const {
  PaintXY(area, StripeOf(area, TLBaseEffect::GetOffset(), band_width_), pass);
}

void TLStripeEffect::DrawR(const KernelArea& area, RColorPass& pass) const {
  PaintR(area, StripeOf(area, TLBaseEffect::GetOffset(), band_width_), pass);
}

void TLStripeEffect::DrawRPhi(const KernelArea& area, RPhiColorPass& pass) const {
  PaintRPhi(area, StripeOf(area, TLBaseEffect::GetOffset(), band_width_), pass);
}

// --- Glows and rings --------------------------------------------------------

void TLGlowEffect::DrawConst(const KernelArea& area, const TLConstColorFunction& function) const {
  PaintConst(area, GlowOf(*this), function);
}

void TLGlowEffect::DrawXY(const KernelArea& area, XYColorPass& pass) const {
  PaintXY(area, GlowOf(*this), pass);
}

void TLGlowEffect::DrawR(const KernelArea& area, RColorPass& pass) const {
  // R and r-phi colourings use the ring shape, so the inside fades over the edge profile instead
  // of filling solid, and r is the distance beyond the inner edge.
  PaintR(area, RingOf(area, *this), pass);
}

void TLGlowEffect::DrawRPhi(const KernelArea& area, RPhiColorPass& pass) const {
  PaintRPhi(area, RingOf(area, *this), pass);
}

EffectExtents TLGlowEffect::GetExtents(MaskInfo& mask) const {
  EffectExtents extents = ExtentsForOffset(mask, ReachOffset());
  if (WidthToCell() != 0) {
    std::int64_t strong = 0;
    // Counts the leading whole pixels whose strength is at least half, checking at most 512
    // entries.
    while (strong < 512 && falloff_[static_cast<std::size_t>(strong)] >= 32768) {
      ++strong;
    }
    // For example, an inner offset of 64 and entries 65536, 50000, 40000, 20000 give strong 3 and
    // pad 6. With margin 4 and mask top -20, extent_above is 22. The painted rectangle from
    // ExtentsForOffset is kept.
    const std::int64_t pad = (inner_offset_ >> 5) + 1 + strong;
    extents.horizontal_pad = SaturateToInt32(pad);
    extents.vertical_pad = SaturateToInt32(pad);
    extents.extent_above = SaturateToInt32(pad - mask.margin - mask.top);
    extents.extent_below = SaturateToInt32(pad - mask.margin + mask.bottom);
  }
  return extents;
}

void TLGlowStripeEffect::DrawConst(const KernelArea& area,
                                   const TLConstColorFunction& function) const {
  PaintConst(area, RingOf(area, *this), function);
}

void TLGlowStripeEffect::DrawXY(const KernelArea& area, XYColorPass& pass) const {
  PaintXY(area, RingOf(area, *this), pass);
}

void FillGlowFalloff(TLGlowEffect::FalloffTable& table, std::int32_t kind, std::int32_t width) {
  // The width is rounded to whole pixels: 100 gives 3. Entries past count stay 0, so interpolation
  // ends at zero strength.
  std::int32_t count = std::min((width + 15) >> 5, 512);
  if (!IsKnownFalloffKind(kind)) {
    count = 0;
  }
  table.fill(0);
  table[0] = 65536;
  if (count < 2) {
    return;
  }
  // Single precision throughout, as the stored goldens were made with it.
  if (kind == 0) {
    // Starting the accumulator at width / 2 makes the division round. With width 256, entry 1 is
    // 65536 - 8192 = 57344 and entry 7 is 8192.
    std::int64_t accumulator = width >> 1;
    for (std::int32_t i = 1; i < count; ++i) {
      accumulator += 2097152;  // 65536 * 32
      table[static_cast<std::size_t>(i)] = 65536 - static_cast<std::int32_t>(accumulator / width);
    }
    return;
  }
  float p = 0.0f;
  float q = 0.0f;
  if (kind == 1) {
    p = static_cast<float>(width * 85) / 5504.0f;
    q = 65536.0f * static_cast<float>(width * 1360) / 59168.0f;
  } else {
    p = static_cast<float>(width * 255) / 49408.0f;
    q = 65536.0f * static_cast<float>(width * 7140) / 1191968.0f;
  }
  // With this base, q / p + base comes to 65536.499 at p's starting value, matching entry 0. Each
  // later entry is q / (p + i) plus the base, so it falls hyperbolically, and the 0.499 rounds the
  // truncating cast.
  const float base = 65536.0f - q / p + 0.499f;
  for (std::int32_t i = 1; i < count; ++i) {
    p += 1.0f;
    table[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(q / p + base);
  }
}

}  // namespace captrix
