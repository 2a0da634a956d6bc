/*
 * Checks how a region's canvas draws its background: blending a solid colour under pixels, placing
 * an image along one direction, tiling it into a buffer, and rendering a whole region. In these
 * pixels the top byte is how much still shows through: 0x00 blocks everything and 0xFF passes
 * everything. The blend and render calls report whether the result still lets something through,
 * and the cases check that beside the pixels.
 */
#include "editor/canvas/region_render.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/region/region_model.h"
#include "editor/background/background_image.h"
#include "editor/background/background_placement.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

// Rows bottom-up: the first two pixels are row y 1.
std::vector<Pixel32> TwoByTwo() {
  return {0xFF000000, 0x00112233, 0x80402010, 0x01FFFFFF};
}

TEST(BackgroundBlendTest, TheColourGoesUnderWhatStillLetsThrough) {
  struct Case {
    std::uint32_t color;
    std::vector<Pixel32> result;
    bool transparent;
  };
  // An opaque colour (top byte 0x00) fills in what shows through and returns false. A half
  // see-through one halves each channel, so 0xFF becomes 0x7E. A fully see-through one changes
  // nothing.
  const Case cases[] = {
      {0xFF123456, TwoByTwo(), true},
      {0x00FF8040, {0x00FD7F3F, 0x00112233, 0x00BF5F2F, 0x00FFFFFF}, false},
      {0x80FF8040, {0x807E3F1F, 0x00112233, 0x407F3F1F, 0x00FFFFFF}, true},
  };
  for (const Case& c : cases) {
    std::vector<Pixel32> pixels = TwoByTwo();
    EXPECT_EQ(BlendBackgroundColor(pixels, Rect{0, 0, 2, 2}, Rect{0, 0, 2, 2}, c.color),
              c.transparent);
    EXPECT_EQ(pixels, c.result) << std::hex << c.color;
  }
  std::vector<Pixel32> pixels = TwoByTwo();
  BlendBackgroundColor(pixels, Rect{0, 0, 2, 2}, Rect{0, 0, 1, 1}, 0x00FF8040);
  EXPECT_EQ(pixels[2], 0x00BF5F2FU) << "only the clip: x 0, y 0 is the third pixel";
  EXPECT_EQ(pixels[0], 0xFF000000U);
}

TEST(BackgroundPlacementTest, CopiesAlongOneDirection) {
  struct Case {
    std::uint32_t code;
    std::int32_t image;
    std::int32_t start;
    std::int32_t end;
    std::optional<TileRun> run;
  };
  // A region 100 long.
  const Case cases[] = {
      {placement_code::kStart, 30, 0, 100, TileRun{0, 1}},
      {placement_code::kCentre, 30, 0, 100, TileRun{35, 1}},
      {placement_code::kCentre, 31, 0, 100, TileRun{34, 1}},
      {placement_code::kCentre, 150, 0, 100, TileRun{-25, 1}},
      {placement_code::kEnd, 30, 0, 100, TileRun{70, 1}},
      {placement_code::kScale, 100, 0, 100, TileRun{0, 1}},
      {placement_code::kTile, 30, 45, 130, TileRun{30, 4}},
      {placement_code::kTile, 30, -10, 20, TileRun{-30, 2}},
      {placement_code::kTile, 30, 60, 90, TileRun{60, 1}},
      {0, 30, 0, 100, std::nullopt},
      {6, 30, 0, 100, std::nullopt},
  };
  // Centring a 31 long image in 100 gives (100 - 31) / 2 = 34. Tiling the span 45 to 130 with 30
  // long copies starts at 30, the multiple below 45, and needs 4 copies to pass 130. Codes 0 and 6
  // give no run.
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceAlong(c.code, 100, c.image, c.start, c.end), c.run)
        << c.code << " " << c.image << " " << c.start;
  }
}

TEST(BackgroundPlacementTest, ATiledImageFillsAnOffsetBufferAndNoCodeDrawsNothing) {
  // A 2 x 2 opaque image: rows bottom-up, so (0, 0) is the third pixel.
  const std::vector<Pixel32> image{0x00300000, 0x00400000, 0x00100000, 0x00200000};
  const Rect buffer_rect{3, 1, 8, 4};
  std::vector<Pixel32> buffer(15, kTransparentPixel);
  DrawBackgroundImage(image, 2, 2, 0x44000000, Point{10, 10}, buffer, buffer_rect, buffer_rect);
  for (std::int32_t y = buffer_rect.top; y < buffer_rect.bottom; ++y) {
    for (std::int32_t x = buffer_rect.left; x < buffer_rect.right; ++x) {
      // Image pixel (x mod 2, y mod 2): 0x10, 0x20, 0x30, 0x40 in red.
      const Pixel32 source = static_cast<Pixel32>(1 + (x & 1) + 2 * (y & 1)) << 20;
      // Each copied pixel is expected as it looks put under an empty, see-through pixel.
      const Pixel32 expected = CompositePixelUnder(source, kTransparentPixel);
      // Rows are five pixels wide and stored bottom-up: x 3, y 3 is index 0, and x 7, y 1 is index
      // 14.
      const Pixel32 got = buffer[static_cast<std::size_t>((buffer_rect.bottom - 1 - y) * 5 +
                                                          (x - buffer_rect.left))];
      EXPECT_EQ(got, expected) << x << ", " << y;
    }
  }
  std::vector<Pixel32> untouched(15, kTransparentPixel);
  DrawBackgroundImage(image, 2, 2, 0x40000000, Point{10, 10}, untouched, buffer_rect, buffer_rect);
  EXPECT_EQ(untouched, std::vector<Pixel32>(15, kTransparentPixel)) << "vertical code 0";
}

TEST(RegionRenderTest, TheBackgroundColourAloneAndLeftOut) {
  testing::MemorySettingsStore settings;
  RegionModel region(4, 4);
  region.SetBackgroundColor(0x00102030);
  const BackgroundImage none;
  std::vector<Pixel32> pixels(16, 0x12345678);
  // The colour is opaque, so nothing is left see-through, and each byte is scaled down: 0x10
  // becomes 0x0F.
  EXPECT_FALSE(
      RenderRegion(region, none, pixels, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, render_flag::kClear));
  EXPECT_EQ(pixels, std::vector<Pixel32>(16, 0x000F1F2F)) << "(byte x 65280 x 255) >> 24";
  // With kNoBackground the cleared pixels stay see-through, so the call returns true.
  EXPECT_TRUE(RenderRegion(region, none, pixels, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4},
                           render_flag::kClear | render_flag::kNoBackground));
  EXPECT_EQ(pixels, std::vector<Pixel32>(16, kTransparentPixel));
}

}  // namespace
}  // namespace captrix
