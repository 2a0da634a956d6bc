/*
 * Tests for the export render path: turning premultiplied pixels with a transparency top byte into
 * straight colour, the alpha image, band sizes, banded rendering, and blending the region's
 * background colour under the objects. RegionExportTest renders through RenderRegionObjects with
 * the flags each band receives. Its results are checked against one whole pass made with
 * render_flag::kClear, the same flag the band test expects.
 */
#include "document/export/export_render.h"

#include <gtest/gtest.h>

#include "document/export/straight_color.h"
#include "engine/core/errors.h"
#include "engine/effects/effect_kind_registry.h"
#include "tests/document/manager/object_manager_fixture.h"

namespace captrix {
namespace {

using testing::ObjectManagerTest;

TEST(StraightColorTest, Table) {
  const struct {
    const char* name;
    Pixel32 pixel;
    Pixel32 straight;
  } cases[] = {
      // a = 0: nothing painted; the colour stays, the opacity is 0.
      {"Clear", 0xFF123456, 0x00123456},
      // a = 255: opaque, unchanged.
      {"Opaque", 0x00123456, 0xFF123456},
      // a = 128: (64 * 256 + 64) / 128 = 128, (10 * 256 + 64) / 128 = 20.
      {"Half", 0x7F40400A, 0x80808014},
      // (200 * 256 + 64) / 128 = 400, capped.
      {"Capped", 0x7FC84000, 0x80FF8000},
      // a = 1: any colour above 0 caps.
      {"AlmostClear", 0xFE010000, 0x01FF0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // a is 255 minus the top byte. Each channel becomes (c x 256 + a / 2) / a, capped at 255, and
    // the top byte becomes a itself.
    EXPECT_EQ(StraightColor(c.pixel), c.straight);
    Pixel32 pixels[] = {c.pixel, c.pixel};
    UnpremultiplyForExport(pixels);
    EXPECT_EQ(pixels[1], c.straight);
  }
}

TEST(StraightColorTest, AlphaImageIsTheOpacityInEveryByte) {
  Pixel32 pixels[] = {0x00123456, 0xFF123456, 0x7F102030};
  AlphaForExport(pixels);
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[1], 0x00000000u);
  EXPECT_EQ(pixels[2], 0x80808080u);
}

TEST(ExportBandsTest, BandsHoldAtMostTwoMegabytesAndAtLeastOneRow) {
  EXPECT_EQ(ExportBandRows(720), 728);  // 2097152 / 720 = 2912, / 4
  EXPECT_EQ(ExportBandRows(1), 524288);
  EXPECT_EQ(ExportBandRows(524288), 1);
  EXPECT_EQ(ExportBandRows(10'000'000), 1);
  EXPECT_EQ(ExportBandRows(0), 1);
}

TEST(ExportBandsTest, EveryRowIsRenderedOnceInBandsFromTheTop) {
  const Rect rect{0, 0, 600'000, 3};
  std::vector<Pixel32> pixels(static_cast<std::size_t>(rect.Width()) * 3);
  std::vector<Rect> clips;
  RenderForExport(
      [&clips](std::span<Pixel32>, const Rect& buffer, const Rect& clip, std::uint32_t flags) {
        EXPECT_EQ(buffer, (Rect{0, 0, 600'000, 3}));
        // Every band is asked to clear before drawing. The whole-image pass below passes this same
        // flag so that the two renders can match.
        EXPECT_EQ(flags, render_flag::kClear);
        clips.push_back(clip);
        return true;
      },
      pixels, rect);
  const std::vector<Rect> expected{Rect{0, 0, 600'000, 1}, Rect{0, 1, 600'000, 2},
                                   Rect{0, 2, 600'000, 3}};
  EXPECT_EQ(clips, expected);
}

TEST(ExportBandsTest, TooSmallABufferIsRefused) {
  std::vector<Pixel32> pixels(10);
  bool called = false;
  const RegionRenderer render = [&called](std::span<Pixel32>, const Rect&, const Rect&,
                                          std::uint32_t) { return called = true; };
  try {
    // 12 pixels are needed for 4 x 3 and only 10 are given, so the call throws kBadParameter
    // without rendering.
    RenderForExport(render, pixels, Rect{0, 0, 4, 3});
    FAIL() << "no error";
  } catch (const Errors& error) {
    EXPECT_EQ(error.Code(), Errors::kBadParameter);
  }
  EXPECT_FALSE(called);
}

TEST(BackgroundBlendTest, FollowsTheFormula) {
  // One clear pixel, one half-painted, one opaque; the colour half clear.
  const Rect rect{0, 0, 3, 1};
  std::vector<Pixel32> pixels{0xFF000000, 0x80402010, 0x00FFFFFF};
  // Top byte 0x7F: the colour is 128 opaque, so k = 128 x 256 = 32768 in the formula below.
  const std::uint32_t color = 0x7F00C864;
  EXPECT_TRUE(BlendBackgroundColor(pixels, rect, rect, color));
  const auto blend = [color](Pixel32 pixel) {
    // The lambda restates the blend: k measures the colour's opacity and t is the pixel's
    // transparency. The remaining transparency is (65536 - k) x t / 65536, and each channel gains
    // colour x k x t / 2^24.
    const std::uint64_t k = (255 - (color >> 24)) * 256ull;
    const std::uint64_t t = pixel >> 24;
    // For the first pixel, t = 255 gives (32768 x 255) >> 16 = 127, so half of a clear pixel stays
    // transparent.
    Pixel32 result = static_cast<Pixel32>(((65536 - k) * t) >> 16) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
      result |= static_cast<Pixel32>(((pixel >> shift) & 0xFF) +
                                     ((((color >> shift) & 0xFF) * k * t) >> 24))
                << shift;
    }
    return result;
  };
  EXPECT_EQ(pixels[0], blend(0xFF000000));
  EXPECT_EQ(pixels[1], blend(0x80402010));
  // An opaque pixel has t = 0, so it gains nothing and stays as it was.
  EXPECT_EQ(pixels[2], 0x00FFFFFFu);
  // An opaque colour leaves nothing transparent; a clear one changes nothing.
  std::vector<Pixel32> clear{0xFF000000};
  // With an opaque colour, k = 65280 and t = 255 leave transparency (256 x 255) >> 16 = 0. This
  // call returns false, while both calls that leave some transparency return true.
  EXPECT_FALSE(BlendBackgroundColor(clear, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, 0x00102030));
  // K = 255 * 256: each byte gains byte * 255 / 256, truncated.
  EXPECT_EQ(clear[0], 0x000F1F2Fu);
  std::vector<Pixel32> untouched{0xFF000000};
  // A fully clear colour gives k = 0, so the pixel is neither coloured nor made less transparent.
  EXPECT_TRUE(BlendBackgroundColor(untouched, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, 0xFF102030));
  EXPECT_EQ(untouched[0], 0xFF000000u);
}

class RegionExportTest : public ObjectManagerTest {
 protected:
  // The region's whole image, rendered for export.
  std::vector<Pixel32> Export() {
    const Rect rect{0, 0, region_.Width(), region_.Height()};
    std::vector<Pixel32> pixels(static_cast<std::size_t>(rect.Width()) *
                                static_cast<std::size_t>(rect.Height()));
    RenderForExport(
        [this](std::span<Pixel32> band, const Rect& buffer, const Rect& clip, std::uint32_t flags) {
          // Each band goes straight to RenderRegionObjects with the flags RenderForExport passes,
          // so any clearing is done by that function.
          return RenderRegionObjects(*manager_, band, buffer, clip, flags);
        },
        pixels, rect);
    return pixels;
  }
};

TEST_F(RegionExportTest, AlphaOfAnOpaqueRegionIsWhiteAndOfAnEmptyOneBlack) {
  region_.SetSize(7, 5);
  Build("");
  // With no objects built, the alpha image comes only from the background colour: top byte 0 gives
  // all white, 255 gives all black, over 7 x 5 = 35 pixels.
  region_.SetBackgroundColor(0x00336699);  // opaque
  std::vector<Pixel32> opaque = Export();
  AlphaForExport(opaque);
  EXPECT_EQ(opaque, std::vector<Pixel32>(35, 0xFFFFFFFF));

  region_.SetBackgroundColor(0xFF336699);  // clear
  std::vector<Pixel32> empty = Export();
  AlphaForExport(empty);
  EXPECT_EQ(empty, std::vector<Pixel32>(35, 0x00000000));
}

TEST_F(RegionExportTest, BandedRenderEqualsOnePass) {
  // 4000 pixels wide: bands of 131 rows, so the objects cross band edges.
  region_.SetSize(4000, 300);
  // A half-transparent background, so the background blend also has to give the same result
  // whether or not it is done in bands.
  region_.SetBackgroundColor(0x80102030);
  rects_["A"] = Rect{10, 100, 3990, 170};
  rects_["B"] = Rect{500, 0, 700, 300};
  rects_["C"] = Rect{3000, 125, 3200, 280};
  Build("A B C");
  const EffectListRef red = List(effect_kind::kFillColor, 0xFF0000);
  const EffectListRef blue = List(effect_kind::kFillColor, 0x0000FF);
  Object("A")->SetEffectList(red.get());
  Object("B")->SetEffectList(blue.get());
  Object("C")->SetEffectList(red.get());
  ASSERT_EQ(ExportBandRows(4000), 131);

  const std::vector<Pixel32> banded = Export();
  PixelBuffer32 whole(Rect{0, 0, 4000, 300});
  // The one-pass reference uses the same kClear flag that each band gets, so the only difference
  // left is the band split.
  RenderRegionObjects(*manager_, whole.Pixels(), whole.Bounds(), whole.Bounds(),
                      render_flag::kClear);
  ASSERT_TRUE(std::ranges::equal(banded, whole.Pixels()));
  // Something was drawn: the objects' colours show.
  EXPECT_NE(whole.At(600, 130), whole.At(5, 5));
  EXPECT_NE(whole.At(3100, 200), whole.At(5, 5));
}

}  // namespace
}  // namespace captrix
