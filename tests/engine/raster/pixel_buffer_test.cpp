/*
 * Checks the 32-bit pixel routines, whose top byte counts transparency (0x00 opaque, 0xFF clear):
 * compositing over a checker grid, clearing a rectangle, scaling by whole factors inside a
 * caller's block, and painting one buffer under another. The grid colours and cell size are
 * settings kept between calls, read back through getters and loaded from a settings store, so the
 * grid fixture resets them before each test. Every routine takes a span plus the rectangle it
 * covers, and must refuse a span too short for that rectangle before writing anything.
 */
#include "engine/raster/pixel_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

// The two grid colours the fixture installs; seen through a clear pixel each loses one unit per
// byte, 0xFF becoming 0xFE and 0xD4 becoming 0xD3.
constexpr Pixel32 kFirst = 0xFFFFFF;
constexpr Pixel32 kSecond = 0xD4D4D4;

class GridTest : public ::testing::Test {
 protected:
  // Other suites change the cell size and colours and leave them changed, so each grid test starts
  // again from these values.
  void SetUp() override {
    SetGridColors(kFirst, kSecond);
    SetCheckerSize(8);
  }
};

TEST_F(GridTest, ClearPixelShowsTheGridColourLessAtMostOneUnit) {
  PixelBuffer32 buffer(Rect{0, 0, 1, 1}, kTransparentPixel);
  // Cell size 0 draws the first colour everywhere, so one pixel is enough: 0xFF * 0xFF >> 8 = 0xFE
  // per byte, and the top byte ends as 0.
  CompositeOverChecker(buffer.Pixels(), buffer.Bounds(), 0);
  // c + g * 255 / 256 for each byte, opaque afterwards.
  EXPECT_EQ(buffer.At(0, 0), 0x00FEFEFEu);
}

TEST_F(GridTest, OpaquePixelStaysAsItIs) {
  PixelBuffer32 buffer(Rect{0, 0, 2, 2}, 0x00123456);
  // A top byte of 0 lets none of the grid through, whatever the cell size.
  CompositeOverChecker(buffer.Pixels(), buffer.Bounds(), 8);
  for (const Pixel32 pixel : buffer.Pixels()) {
    EXPECT_EQ(pixel, 0x00123456u);
  }
}

TEST_F(GridTest, HalfTransparentPixelAddsHalfTheGrid) {
  PixelBuffer32 buffer(Rect{0, 0, 1, 1}, 0x80102030);
  CompositeOverChecker(buffer.Pixels(), buffer.Bounds(), 0);
  // 0x10 + (0xFF * 0x80 >> 8) = 0x10 + 0x7F.
  EXPECT_EQ(buffer.At(0, 0), 0x008F9FAFu);
}

TEST_F(GridTest, CellsAlternateByRowAndColumn) {
  PixelBuffer32 buffer(Rect{0, 0, 24, 16}, kTransparentPixel);
  CompositeOverChecker(buffer.Pixels(), buffer.Bounds(), 8);
  const Pixel32 first = 0xFEFEFE;   // the first colour seen through a clear pixel
  const Pixel32 second = 0xD3D3D3;  // the second
  // With 8-pixel cells, (0, 0) lies in a second-colour square; the colour flips at x = 8 and 16
  // and at y = 8, and comes back at (8, 8) where both flip.
  EXPECT_EQ(buffer.At(0, 0), second);
  EXPECT_EQ(buffer.At(7, 0), second);
  EXPECT_EQ(buffer.At(8, 0), first);
  EXPECT_EQ(buffer.At(15, 0), first);
  EXPECT_EQ(buffer.At(16, 0), second);
  EXPECT_EQ(buffer.At(0, 7), second);
  EXPECT_EQ(buffer.At(0, 8), first);
  EXPECT_EQ(buffer.At(8, 8), second);
}

TEST_F(GridTest, EachCellSizeMakesSquaresOfItsSize) {
  struct Case {
    int cell;
    int x, y;
    bool first;
  };
  const Case cases[] = {
      {4, 0, 0, false},  {4, 3, 0, false},  {4, 4, 0, true},     {4, 8, 0, false},
      {4, 0, 4, true},   {4, 4, 4, false},  {16, 0, 0, false},   {16, 15, 15, false},
      {16, 16, 0, true}, {16, 0, 16, true}, {16, 16, 16, false}, {0, 5, 9, true},
      {0, 0, 0, true},
  };
  PixelBuffer32 buffer(Rect{0, 0, 32, 32});
  // Cells of 4 and 16 follow the same pattern at their own scale; size 0 gives the first colour at
  // every point, as the last two cases show.
  for (const Case& c : cases) {
    std::fill(buffer.Pixels().begin(), buffer.Pixels().end(), kTransparentPixel);
    CompositeOverChecker(buffer.Pixels(), buffer.Bounds(), c.cell);
    EXPECT_EQ(buffer.At(c.x, c.y), c.first ? 0xFEFEFEu : 0xD3D3D3u)
        << "cell " << c.cell << " at " << c.x << "," << c.y;
  }
}

TEST_F(GridTest, GridFollowsTheBufferLeftEdge) {
  // s = (y AND cell) XOR left: a buffer starting at x = 8 starts with the first colour.
  PixelBuffer32 buffer(Rect{8, 0, 10, 1}, kTransparentPixel);
  // (0 AND 8) XOR 8 is nonzero and selects the first colour here, where a buffer starting at x = 0
  // starts with the second.
  CompositeOverChecker(buffer.Pixels(), buffer.Bounds(), 8);
  EXPECT_EQ(buffer.At(8, 0), 0xFEFEFEu);
}

TEST_F(GridTest, CompositeOverBackgroundUsesTheCurrentSize) {
  // Size 0 makes the expected colour the same for every pixel, whichever square it would fall in.
  SetCheckerSize(0);
  PixelBuffer32 buffer(Rect{0, 0, 16, 1}, kTransparentPixel);
  CompositeOverBackground(buffer.Pixels(), buffer.Bounds());
  for (const Pixel32 pixel : buffer.Pixels()) {
    EXPECT_EQ(pixel, 0xFEFEFEu);
  }
}

TEST(CheckerSizeTest, OnlyTheKnownSizesAreKept) {
  // Only 0, 4, 8 and 16 are kept; 12, -4 and 32 fall back to 8.
  const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {8, 8}, {16, 16}, {12, 8}, {-4, 8}, {32, 8}};
  for (const auto& [set, expected] : cases) {
    SetCheckerSize(set);
    EXPECT_EQ(GetCheckerSize(), expected) << "set " << set;
  }
}

TEST(TransparencySettingsTest, ReadFromTheStoreWithDefaults) {
  testing::MemorySettingsStore store;
  // Nothing has been written to the store yet, so loading yields the defaults.
  LoadTransparencySettings();
  EXPECT_EQ(GetFirstGridColor(), 0xFFFFFFu);
  EXPECT_EQ(GetSecondGridColor(), 0xD4D4D4u);
  EXPECT_EQ(GetCheckerSize(), 8);

  // Stored colours lose their top byte (0xFF445566 reads as 0x445566), and a size of 5, not one of
  // the kept sizes, reads as 8.
  store.WriteDword("TRANSPARENCY", "WhiteGridColor", 0x00112233);
  store.WriteDword("TRANSPARENCY", "BlackGridColor", 0xFF445566);
  store.WriteDword("TRANSPARENCY", "GridSize", 5);
  LoadTransparencySettings();
  EXPECT_EQ(GetFirstGridColor(), 0x112233u);
  EXPECT_EQ(GetSecondGridColor(), 0x445566u);
  EXPECT_EQ(GetCheckerSize(), 8);
}

TEST(FillRectTransparentTest, ClearsOnlyTheRectangle) {
  PixelBuffer32 buffer(Rect{10, 20, 14, 23}, 0x00ABCDEF);
  // The third and fourth bounds are exclusive: {11, 21, 13, 22} clears x = 11 and 12 on row 21
  // only.
  FillRectTransparent(buffer.Pixels(), buffer.Bounds(), Rect{11, 21, 13, 22});
  for (int y = 20; y < 23; ++y) {
    for (int x = 10; x < 14; ++x) {
      const bool inside = x >= 11 && x < 13 && y == 21;
      EXPECT_EQ(buffer.At(x, y), inside ? kTransparentPixel : 0x00ABCDEFu) << x << "," << y;
    }
  }
}

TEST(ScaleBufferByFactorTest, EnlargeRepeatsEachPixelInASquare) {
  // A 2 x 1 buffer and room for its 6 x 3 result.
  std::vector<Pixel32> block(2 + 18, 0);
  block[0] = 0x11111111;
  block[1] = 0x22222222;
  // The result is placed in the block right after the source, at block + 2, and each source pixel
  // becomes a 3 x 3 square.
  const auto result = ScaleBufferByFactor(block, Rect{0, 0, 2, 1}, 3, true);
  ASSERT_EQ(result.size(), 18u);
  EXPECT_EQ(result.data(), block.data() + 2);
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 6; ++column) {
      EXPECT_EQ(result[row * 6 + column], column < 3 ? 0x11111111u : 0x22222222u);
    }
  }
}

TEST(ScaleBufferByFactorTest, EnlargeKeepsTheRowOrder) {
  std::vector<Pixel32> block(2 + 8, 0);
  block[0] = 1;  // bottom row
  block[1] = 2;  // top row
  // Memory row 0 stays the bottom row: the 1 x 2 source scaled by 2 gives two rows of 1s, then two
  // rows of 2s.
  const auto result = ScaleBufferByFactor(block, Rect{0, 0, 1, 2}, 2, true);
  EXPECT_EQ(std::vector<Pixel32>(result.begin(), result.end()),
            (std::vector<Pixel32>{1, 1, 1, 1, 2, 2, 2, 2}));
}

TEST(ScaleBufferByFactorTest, ReduceAveragesEachByteTruncated) {
  // 4 x 4 source; the bottom-left 2 x 2 square holds 1, 2, 2, 2 in every byte.
  std::vector<Pixel32> block(16 + 4, 0);
  block[0] = 0x01010101;
  block[1] = 0x02020202;
  block[4] = 0x02020202;
  block[5] = 0x02020202;
  block[2] = block[3] = block[6] = block[7] = 0xFF000010;
  // Each byte of the first square averages (1 + 2 + 2 + 2) / 4 = 1.75, truncated to 1; the second
  // square is uniform and stays 0xFF000010; the upper two squares are zero.
  const auto result = ScaleBufferByFactor(block, Rect{0, 0, 4, 4}, 2, false);
  ASSERT_EQ(result.size(), 4u);
  EXPECT_EQ(result[0], 0x01010101u);
  EXPECT_EQ(result[1], 0xFF000010u);
  EXPECT_EQ(result[2], 0u);
  EXPECT_EQ(result[3], 0u);
}

TEST(ScaleBufferByFactorTest, FactorOneReturnsTheSource) {
  std::vector<Pixel32> block(4, 7);
  // Factor 1 writes nothing and returns the source span itself, so the block needs no room after
  // it.
  const auto result = ScaleBufferByFactor(block, Rect{0, 0, 2, 2}, 1, true);
  EXPECT_EQ(result.data(), block.data());
  EXPECT_EQ(result.size(), 4u);
}

TEST(ScaleBufferByFactorTest, RefusesABlockWithoutRoom) {
  // A 2 x 2 source scaled by 2 needs 4 + 16 = 20 pixels; 19 is one short.
  std::vector<Pixel32> block(4 + 15, 0);
  EXPECT_THROW(ScaleBufferByFactor(block, Rect{0, 0, 2, 2}, 2, true), std::length_error);
}

// Room is counted without overflow: a result of 2^64 pixels is not taken
// for none, and a rectangle wider than 2^31 pixels is measured as it is.
TEST(ScaleBufferByFactorTest, RefusesAResultBeyondAnyMemory) {
  std::vector<Pixel32> block(16 + 16, 0);
  // 1 x 2^30 by 16 x 2^30 is 2^64 pixels, which wraps to 0 in 64 bits; the extreme rectangle below
  // is 2^32 - 1 wide, past any int32, for both a reduce by 2 and factor 1.
  EXPECT_THROW(ScaleBufferByFactor(block, Rect{0, 0, 1, 16}, 1 << 30, true), std::length_error);
  EXPECT_THROW(ScaleBufferByFactor(block, Rect{INT32_MIN, 0, INT32_MAX, 1}, 2, false),
               std::length_error);
  EXPECT_THROW(ScaleBufferByFactor(block, Rect{INT32_MIN, 0, INT32_MAX, 1}, 1, false),
               std::length_error);
}

// The compositing calls refuse a span that does not hold its rectangle,
// before touching a pixel.
TEST(PixelSpanTest, SpansShorterThanTheirRectanglesAreRefused) {
  std::vector<Pixel32> three(3, kTransparentPixel);
  std::vector<Pixel32> four(4, kTransparentPixel);
  const Rect square{0, 0, 2, 2};
  // INT32_MAX - INT32_MIN does not fit an int32; measured as 2^32 - 1 per row, it far exceeds
  // three pixels.
  const Rect huge{INT32_MIN, 0, INT32_MAX, 2};
  for (const Rect& rect : {square, huge}) {
    EXPECT_THROW(FillRectTransparent(three, rect, square), std::length_error);
    EXPECT_THROW(CompositeOverChecker(three, rect, 8), std::length_error);
    EXPECT_THROW(CompositeUnder(three, rect, four, square, square), std::length_error);
    EXPECT_THROW(CompositeUnder(four, square, three, rect, square), std::length_error);
  }
  EXPECT_EQ(three, std::vector<Pixel32>(3, kTransparentPixel));
  EXPECT_EQ(four, std::vector<Pixel32>(4, kTransparentPixel));
  // A span that holds its rectangle is enough, whatever follows it.
  std::vector<Pixel32> five(5, 0x00FFFFFF);
  CompositeUnder(five, square, four, square, square);
  // The last of the four destination pixels turns opaque, so the whole 2 x 2 area was composited
  // from the five-pixel span.
  EXPECT_EQ(four[3] >> 24, 0u);
}

TEST(CompositeUnderTest, PaintsUnderWhatIsThere) {
  struct Case {
    Pixel32 source;
    Pixel32 destination;
    Pixel32 expected;
  };
  const Case cases[] = {
      // Opaque destination: unchanged.
      {0x00FFFFFF, 0x00102030, 0x00102030},
      // Fully transparent source: ignored.
      {0xFF123456, 0x80102030, 0x80102030},
      // Opaque source under a clear destination: the source, each byte * 255 / 256.
      {0x00804020, 0xFF000000, 0x007F3F1F},
      // Half-transparent destination over an opaque source.
      {0x00FF0000, 0x80000010, 0x007F0010},
  };
  // Each case uses one-pixel spans over the same rectangle, so the common area is that pixel. In
  // the last case the destination's clear half takes 0xFF * 0x80 >> 8 = 0x7F of the source red,
  // keeps its own blue 0x10, and ends opaque.
  for (const Case& c : cases) {
    Pixel32 destination = c.destination;
    CompositeUnder(std::span<const Pixel32>(&c.source, 1), Rect{0, 0, 1, 1},
                   std::span<Pixel32>(&destination, 1), Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1});
    EXPECT_EQ(destination, c.expected) << std::hex << c.source << " under " << c.destination;
  }
}

TEST(CompositeUnderTest, WorksOnTheCommonAreaOnly) {
  PixelBuffer32 source(Rect{0, 0, 4, 4}, 0x00FFFFFF);
  PixelBuffer32 destination(Rect{2, 2, 6, 6}, kTransparentPixel);
  // Source x 0..3, destination x 2..5 and clip x 0..2 share column 2; in y, the source ends the
  // common area after rows 2 and 3.
  CompositeUnder(source.Pixels(), source.Bounds(), destination.Pixels(), destination.Bounds(),
                 Rect{0, 0, 3, 10});
  EXPECT_EQ(destination.At(2, 2) >> 24, 0u);
  EXPECT_EQ(destination.At(2, 3) >> 24, 0u);
  EXPECT_EQ(destination.At(3, 2), kTransparentPixel);  // outside the clip
  EXPECT_EQ(destination.At(2, 4), kTransparentPixel);  // outside the source
}

TEST(CompositeUnderTest, EmptyIntersectionDoesNothing) {
  PixelBuffer32 source(Rect{0, 0, 2, 2}, 0x00FFFFFF);
  PixelBuffer32 destination(Rect{5, 5, 7, 7}, kTransparentPixel);
  // Source x and y 0..1 and destination 5..6 share no pixel, so even the large clip changes
  // nothing.
  CompositeUnder(source.Pixels(), source.Bounds(), destination.Pixels(), destination.Bounds(),
                 Rect{0, 0, 100, 100});
  for (const Pixel32 pixel : destination.Pixels()) {
    EXPECT_EQ(pixel, kTransparentPixel);
  }
}

}  // namespace
}  // namespace captrix
