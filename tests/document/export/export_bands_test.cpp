/*
 * Tests for the export helpers and the banded export render. StraightColor and
 * UnpremultiplyForExport turn a pixel whose top byte is transparency (0 opaque, 255 clear) into
 * straight colour with an opacity byte. ExportBandRows picks how many rows fit in one band.
 * RenderForExport calls a renderer once per band from the top and rejects a buffer that is too
 * small. The region test checks that rendering in bands gives the same pixels as one whole pass.
 */
#include "document/export/export_bands.h"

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
    // The same value must come from the single-pixel function and from the span version. Only the
    // second element of the span is compared.
    EXPECT_EQ(StraightColor(c.pixel), c.straight);
    Pixel32 pixels[] = {c.pixel, c.pixel};
    UnpremultiplyForExport(pixels);
    EXPECT_EQ(pixels[1], c.straight);
  }
}

TEST(StraightColorTest, ForTheBoardTheTransparencyMayStay) {
  struct Case {
    Pixel32 in;
    bool store;
    Pixel32 out;
  };
  for (const Case& c : {
           // Opacity 128, blue 64: (64 x 256 + 64) / 128 = 128.
           Case{0x7F000040, false, 0x7F000080},
           Case{0x7F000040, true, 0x80000080},
           // Overflow is held at 255: (100 x 256 + 50) / 100 = 256.
           Case{0x9B646464, false, 0x9BFFFFFF},
           // Opaque and fully transparent pixels keep their colour.
           Case{0x00123456, false, 0x00123456},
           Case{0x00123456, true, 0xFF123456},
           Case{0xFF000000, false, 0xFF000000},
           Case{0xFF000000, true, 0x00000000},
       }) {
    Pixel32 pixel = c.in;
    UnpremultiplyForBoard(std::span<Pixel32>(&pixel, 1), c.store);
    EXPECT_EQ(pixel, c.out) << std::hex << c.in;
  }
}

TEST(StraightColorTest, AlphaImageIsTheOpacityInEveryByte) {
  Pixel32 pixels[] = {0x00123456, 0xFF123456, 0x7F102030};
  AlphaForExport(pixels);
  // Transparency 0x00 gives opacity 255 in every byte, 0xFF gives 0, and 0x7F gives 255 - 127 =
  // 128 = 0x80.
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[1], 0x00000000u);
  EXPECT_EQ(pixels[2], 0x80808080u);
}

TEST(ExportBandsTest, BandsHoldAtMostTwoMegabytesAndAtLeastOneRow) {
  EXPECT_EQ(ExportBandRows(720), 728);  // 2097152 / 720 = 2912, / 4
  // One-pixel rows: 2097152 / 4 = 524288 rows. Any width of 524288 pixels or more gives 0 by
  // division and is raised to 1, and so is width 0.
  EXPECT_EQ(ExportBandRows(1), 524288);
  EXPECT_EQ(ExportBandRows(524288), 1);
  EXPECT_EQ(ExportBandRows(10'000'000), 1);
  EXPECT_EQ(ExportBandRows(0), 1);
}

TEST(ExportBandsTest, EveryRowIsRenderedOnceInBandsFromTheTop) {
  // At 600000 pixels wide a band holds only one row, so a 3-row image takes three one-row clips
  // over the same full buffer.
  const Rect rect{0, 0, 600'000, 3};
  std::vector<Pixel32> pixels(static_cast<std::size_t>(rect.Width()) * 3);
  std::vector<Rect> clips;
  RenderForExport(
      [&clips](std::span<Pixel32>, const Rect& buffer, const Rect& clip, std::uint32_t flags) {
        EXPECT_EQ(buffer, (Rect{0, 0, 600'000, 3}));
        EXPECT_EQ(flags, kExportRenderFlags);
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
    // 4 x 3 needs 12 pixels but only 10 are given. The error is thrown before the renderer is ever
    // called.
    RenderForExport(render, pixels, Rect{0, 0, 4, 3});
    FAIL() << "no error";
  } catch (const Errors& error) {
    EXPECT_EQ(error.Code(), Errors::kBadParameter);
  }
  EXPECT_FALSE(called);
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
          // The transparent fill happens before drawing, so each band starts from the same cleared
          // state whatever the buffer held before.
          if ((flags & kExportRenderFlags) != 0) {
            FillRectTransparent(band, buffer, clip);
          }
          manager_->DrawObjects(band, buffer, clip);
          return true;
        },
        pixels, rect);
    return pixels;
  }
};

TEST_F(RegionExportTest, BandedRenderEqualsOnePass) {
  // 4000 pixels wide: bands of 131 rows, so the objects cross band edges.
  region_.SetSize(4000, 300);
  rects_["A"] = Rect{10, 100, 3990, 170};
  rects_["B"] = Rect{500, 0, 700, 300};
  rects_["C"] = Rect{3000, 125, 3200, 280};
  Build("A B C");
  const EffectListRef red = List(effect_kind::kFillColor, 0xFF0000);
  const EffectListRef blue = List(effect_kind::kFillColor, 0x0000FF);
  Object("A")->SetEffectList(red.get());
  Object("B")->SetEffectList(blue.get());
  Object("C")->SetEffectList(red.get());
  // 2097152 / (4000 x 4) = 131.07, so the bands are 131 rows. Band edges at 131 and 262 then cut
  // through A, B and C.
  ASSERT_EQ(ExportBandRows(4000), 131);

  const std::vector<Pixel32> banded = Export();
  PixelBuffer32 whole(Rect{0, 0, 4000, 300});
  manager_->DrawObjects(whole.Pixels(), whole.Bounds(), whole.Bounds());
  ASSERT_TRUE(std::ranges::equal(banded, whole.Pixels()));
  // Something was drawn: the objects' colours show.
  EXPECT_NE(whole.At(600, 130), whole.At(5, 5));
  EXPECT_NE(whole.At(3100, 200), whole.At(5, 5));
}

}  // namespace
}  // namespace captrix
