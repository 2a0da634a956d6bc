// Each effect kind's declaration that it paints alike wherever its line
// lies (TLBaseEffect::MovesWithItsLine), checked by painting it around one
// shape on two lines: a window moves the pixels of a kind that declares
// it, so its second line must be its first moved down, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/effects/effect.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_tables.h"
#include "engine/masks/mask_info.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {
namespace {

constexpr int kShape = kEffectPreviewSize;
constexpr int kWidth = 2 * kShape;
constexpr int kHeight = 5 * kShape;
// The two lines' tops, and how far apart they lie.
constexpr int kFirstLine = kShape;
constexpr int kMoved = 2 * kShape + 7;

// The round shape the kinds' previews show.
MaskInfo RoundShape() {
  MaskInfo mask;
  const auto cells = static_cast<std::size_t>(kShape) * kShape;
  mask.mask = AllocateMaskCells(cells);
  FillRadialDistanceMask(std::span(mask.mask.get(), cells), kShape, kShape);
  mask.needed_extent = 1;
  mask.margin = 1;
  mask.advance = 1;
  mask.right = kShape;
  mask.bottom = kShape;
  return mask;
}

// `effect` painted around the shape on the line whose top is `top`, in a
// region (and a text box) of kWidth x kHeight: the line's and the
// character's rectangles move with the line, the region's and the box's
// stay. Rows top-down.
std::vector<Pixel32> PaintedOnLine(const TLBaseEffect& effect, const MaskInfo& shape, int top) {
  const Rect whole{0, 0, kWidth, kHeight};
  const int left = kShape / 2;
  const Rect line{8, top - 4, kWidth - 8, top + kShape + 4};
  const Rect character{left, top, left + kShape, top + kShape};
  std::vector<Pixel32> pixels(static_cast<std::size_t>(kWidth) * kHeight, kTransparentPixel);
  effect.Draw(pixels, whole, whole, ReferenceRects{whole, whole, line, character}, left, top,
              shape);
  // The buffer's rows run bottom-up.
  std::vector<Pixel32> top_down(pixels.size());
  for (int y = 0; y < kHeight; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(kHeight - 1 - y) * kWidth, kWidth,
                top_down.begin() + static_cast<std::ptrdiff_t>(y) * kWidth);
  }
  return top_down;
}

// Whether `effect` paints on the second line exactly what it paints on the
// first, moved down; a kind that paints nothing there does not count.
bool PaintsAlikeOnBothLines(const TLBaseEffect& effect, const MaskInfo& shape) {
  const std::vector<Pixel32> first = PaintedOnLine(effect, shape, kFirstLine);
  const std::vector<Pixel32> second = PaintedOnLine(effect, shape, kFirstLine + kMoved);
  std::vector<Pixel32> moved(first.size(), kTransparentPixel);
  for (int y = kMoved; y < kHeight; ++y) {
    std::copy_n(first.begin() + static_cast<std::ptrdiff_t>(y - kMoved) * kWidth, kWidth,
                moved.begin() + static_cast<std::ptrdiff_t>(y) * kWidth);
  }
  const bool painted = std::any_of(first.begin(), first.end(),
                                   [](Pixel32 pixel) { return pixel != kTransparentPixel; });
  return painted && moved == second;
}

TEST(MovesWithItsLineTest, EveryKindDeclaresWhetherItPaintsAlikeWhereverItsLineLies) {
  const MaskInfo shape = RoundShape();
  ASSERT_TRUE(shape.HasMask());
  // The vertical halves of the placement word: the region's, the box's,
  // the line's and the character's rows.
  const std::uint8_t placements[] = {0x12, 0x22, 0x42, 0x82};
  for (int row = 0; row < EffectKindCount(); ++row) {
    const std::uint32_t code = EffectKindCode(row);
    // A kind with a placement keeps the word it is given.
    std::unique_ptr<TLBaseEffect> probe = CreateEffectByKind(code);
    ASSERT_NE(probe, nullptr) << code;
    probe->SetPlacement(0x42);
    const bool placed = probe->GetPlacement() == 0x42;
    for (const std::uint8_t placement : placements) {
      std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(code);
      effect->SetPlacement(placement);
      const bool declared = effect->MovesWithItsLine();
      const bool alike = PaintsAlikeOnBothLines(*effect, shape);
      SCOPED_TRACE(::testing::Message()
                   << EffectKindName(row) << ", placement 0x" << std::hex << int{placement});
      // A kind that declares it must paint alike: its pixels are moved.
      if (declared) {
        EXPECT_TRUE(alike);
      }
      if (placed) {
        // Its colour image laid over rows decides: over the line's or the
        // character's rows it moves with them, else it is painted again.
        EXPECT_EQ(declared, placement == 0x42 || placement == 0x82);
      } else {
        // A kind without placement that paints alike declares it, or its
        // lines are painted again for nothing.
        EXPECT_EQ(declared, alike);
      }
    }
  }
}

}  // namespace
}  // namespace captrix
