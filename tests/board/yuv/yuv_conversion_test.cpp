/*
 * Checks the RGB to YUV row converters and the board smoothing filter against floating-point
 * reference formulas that are computed here one pixel at a time. A pair of pixels becomes Cb, Y,
 * Cr, Y, optionally with one opacity byte per pixel, and a group of four becomes twelve board
 * bytes in a fixed interleaved order. Within each pair the lumas and the opacities are pulled
 * within a limit first; chroma is then taken from the limited luma and averaged over the pair.
 * Rows are tested whole, split into their pairs and groups, and at random. Smoothing is checked as
 * a vertical pass over the input followed by a horizontal pass over its results.
 */
#include "board/yuv/yuv_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "board/yuv/board_smoothing.h"

namespace captrix {
namespace {

// An opaque pixel of red, green and blue.
constexpr Pixel32 Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // Red goes in bits 16..23, green in 8..15 and blue in 0..7. The top byte stays 0, which counts
  // as fully opaque because opacity is taken as 255 minus that byte.
  return (r << 16) | (g << 8) | b;
}

// Results are clipped to 0..255, as 300 and -3 show. A value just above a half rounds up, while
// 0.5 itself stays down.
TEST(YuvConversionTest, ByteConversionRoundsWithItsBias) {
  EXPECT_EQ(YuvByte(0.49), 0);
  EXPECT_EQ(YuvByte(0.5), 0);  // trunc(0.999)
  EXPECT_EQ(YuvByte(0.501), 1);
  EXPECT_EQ(YuvByte(76.275), 76);
  EXPECT_EQ(YuvByte(254.49), 254);
  EXPECT_EQ(YuvByte(254.5), 255);
  EXPECT_EQ(YuvByte(300.0), 255);
  EXPECT_EQ(YuvByte(-3.0), 0);
}

// The luma formula as written, in floating point.
std::uint8_t FormulaLuma(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // The weights add to 0.9999997, so white gives about 254.9999 and comes out 255. Pure red gives
  // 0.2991197 * 255 = 76.275, which becomes 76.
  return YuvByte(0.2991197 * r + 0.584945 * g + 0.115935 * b);
}

TEST(YuvConversionTest, LumaIsTheFloatingPointFormula) {
  // Every red and green with blues across the range, and the two colours
  // whose luma lies exactly on a rounding threshold (k - 0.499).
  for (const std::uint32_t b : {0u, 1u, 33u, 127u, 156u, 254u, 255u}) {
    // Seven blues times every red and green make 458752 colours; ASSERT stops at the first
    // mismatch and prints its channels.
    for (std::uint32_t r = 0; r < 256; ++r) {
      for (std::uint32_t g = 0; g < 256; ++g) {
        ASSERT_EQ(LumaOf(Rgb(r, g, b)), FormulaLuma(r, g, b)) << r << " " << g << " " << b;
      }
    }
  }
  // For Rgb(100, 215, 33) the formula gives 29.912 + 125.763 + 3.826 = 159.501.
  EXPECT_EQ(LumaOf(Rgb(100, 215, 33)), FormulaLuma(100, 215, 33));
  EXPECT_EQ(LumaOf(Rgb(200, 160, 156)), FormulaLuma(200, 160, 156));
  // A row holding a threshold colour converts like the others.
  const std::array<Pixel32, 2> row = {Rgb(100, 215, 33), Rgb(200, 160, 156)};
  std::array<std::uint8_t, 4> yuv{};
  // RgbaToYuv writes two bytes per pixel, as Cb, Y, Cr, Y for each pair, so the two lumas land at
  // indices 1 and 3.
  RgbaToYuv(row, 2, yuv);
  EXPECT_EQ(yuv[1], FormulaLuma(100, 215, 33));
  EXPECT_EQ(yuv[3], FormulaLuma(200, 160, 156));
}

TEST(YuvConversionTest, WhiteBlackAndRed) {
  struct Case {
    Pixel32 pixel;
    int y, cb, cr;
  };
  const Case cases[] = {
      {Rgb(255, 255, 255), 255, 128, 128},
      {Rgb(0, 0, 0), 0, 128, 128},
      // Chroma from the byte luma 76: (255 - 76) / 1.375 + 128 is 258, clipped.
      {Rgb(255, 0, 0), 76, 84, 255},
  };
  for (const Case& c : cases) {
    const std::array<Pixel32, 2> row = {c.pixel, c.pixel};
    std::array<std::uint8_t, 4> yuv{};
    RgbaToYuv(row, 2, yuv);
    // Both pixels of the pair are equal, so the averaged chroma equals each pixel's own. For red,
    // Cb is (0 - 76) / 1.734375 + 128, about 84.2, which gives 84.
    EXPECT_EQ(yuv[0], c.cb);
    EXPECT_EQ(yuv[1], c.y);
    EXPECT_EQ(yuv[2], c.cr);
    EXPECT_EQ(yuv[3], c.y);
  }
}

TEST(YuvConversionTest, PairsArePulledTogether) {
  std::int32_t p = 0;
  std::int32_t q = 255;
  // A gap of 255 is narrowed by moving both ends inward by the same amount: 63 for luma here and
  // 79 for the opacity pair below. A luma gap of 128 is left alone.
  LimitPair(p, q, kLumaPairLimit);
  EXPECT_EQ(p, 63);
  EXPECT_EQ(q, 192);
  p = 255;
  q = 0;
  LimitPair(p, q, kAlphaPairLimit);
  EXPECT_EQ(p, 176);
  EXPECT_EQ(q, 79);
  p = 10;
  q = 138;  // exactly at the limit: kept
  LimitPair(p, q, kLumaPairLimit);
  EXPECT_EQ(p, 10);
  EXPECT_EQ(q, 138);

  // Black beside white, fully clear beside opaque, through the converter.
  const std::array<Pixel32, 2> row = {0xFF000000, Rgb(255, 255, 255)};
  std::array<std::uint8_t, 4> yuv{};
  std::array<std::uint8_t, 2> alpha{};
  // The alpha buffer takes one byte per pixel. The clear pixel's opacity of 0 is raised to 79 and
  // white's 255 is lowered to 176, by the same pair limiting.
  RgbaToYuvWithAlpha(row, 2, yuv, alpha);
  EXPECT_EQ(yuv[1], 63);
  EXPECT_EQ(yuv[3], 192);
  EXPECT_EQ(alpha[0], 79);
  EXPECT_EQ(alpha[1], 176);
  // Chroma of the limited lumas: (0 - 63) / 1.734375 + 128 and (255 - 192)
  // / 1.734375 + 128 average to 128; likewise red.
  EXPECT_EQ(yuv[0], (CbOf(0xFF000000, 63) + CbOf(Rgb(255, 255, 255), 192)) >> 1);
  EXPECT_EQ(yuv[2], (CrOf(0xFF000000, 63) + CrOf(Rgb(255, 255, 255), 192)) >> 1);
}

TEST(YuvConversionTest, WidthSixGivesOneBoardGroupAndThreePairs) {
  std::vector<Pixel32> row(6, Rgb(255, 255, 255));
  // 0xEE marks bytes the converter must not touch. The board takes three bytes per pixel, so six
  // pixels need 18 bytes.
  std::vector<std::uint8_t> board(18, 0xEE);
  RgbaToBoardYuv(row, 6, board);
  // White gives luma and opacity 255 and chroma 128, laid out in the group order of
  // FormulaBoardGroups: Cb01, Y0, A0, Y3, Cr01, Y1, Cr23, A1, Cb23, Y2, A2, A3.
  const std::uint8_t group[12] = {128, 255, 255, 255, 128, 255, 128, 255, 128, 255, 255, 255};
  EXPECT_TRUE(std::equal(group, group + 12, board.begin()));
  EXPECT_TRUE(std::all_of(board.begin() + 12, board.end(), [](auto b) { return b == 0xEE; }))
      << "the last two pixels are not converted";

  std::vector<std::uint8_t> yuv(14, 0xEE);
  std::vector<std::uint8_t> alpha(8, 0xEE);
  // Six pixels make three pairs, so twelve yuv bytes and six alpha bytes are written and the bytes
  // after them keep their marker.
  RgbaToYuvWithAlpha(row, 6, yuv, alpha);
  EXPECT_EQ(yuv[11], 255);
  EXPECT_EQ(yuv[12], 0xEE);
  EXPECT_EQ(alpha[5], 255);
  EXPECT_EQ(alpha[6], 0xEE);
  std::vector<std::uint8_t> plain(14, 0xEE);
  RgbaToYuv(row, 7, plain);  // an odd width drops its last pixel
  EXPECT_EQ(plain[11], 255);
  EXPECT_EQ(plain[12], 0xEE);
}

TEST(YuvConversionTest, BoardGroupOrder) {
  // Four pixels with distinct lumas and opacities, close enough that no
  // pair is limited.
  const std::array<Pixel32, 4> row = {0x00101010, 0x10202020, 0x20303030, 0x30404040};
  std::array<std::uint8_t, 12> group{};
  RgbaToBoardYuv(row, 4, group);
  const std::array<std::uint8_t, 12> expected = {128, 16,  255, 64, 128, 32,
                                                 128, 239, 128, 48, 223, 207};
  EXPECT_EQ(group, expected);
}

TEST(YuvConversionTest, ALongRowConvertsAsItsPartsDo) {
  // Longer than the converters' runs of pixels: every pair and group is as
  // if converted alone.
  constexpr std::int32_t kWidth = 722;
  std::vector<Pixel32> row(kWidth);
  for (std::int32_t x = 0; x < kWidth; ++x) {
    // Varied pixels, alpha byte included, made from the index times a fixed constant.
    row[static_cast<std::size_t>(x)] = static_cast<Pixel32>(x) * 2654435761u;
  }
  std::vector<std::uint8_t> yuv(kWidth * 2);
  std::vector<std::uint8_t> alpha(kWidth);
  std::vector<std::uint8_t> board(kWidth * 3);
  RgbaToYuvWithAlpha(row, kWidth, yuv, alpha);
  RgbaToBoardYuv(row, kWidth, board);
  for (std::size_t x = 0; x + 1 < row.size(); x += 2) {
    std::array<std::uint8_t, 4> pair{};
    std::array<std::uint8_t, 2> pair_alpha{};
    // Each pair and each group converted alone must match the long row at the same offset: 2x in
    // yuv, x in alpha and 3x in the board.
    RgbaToYuvWithAlpha(std::span(row).subspan(x, 2), 2, pair, pair_alpha);
    ASSERT_TRUE(
        std::equal(pair.begin(), pair.end(), yuv.begin() + static_cast<std::ptrdiff_t>(2 * x)))
        << x;
    ASSERT_TRUE(std::equal(pair_alpha.begin(), pair_alpha.end(),
                           alpha.begin() + static_cast<std::ptrdiff_t>(x)));
  }
  for (std::size_t x = 0; x + 3 < row.size(); x += 4) {
    std::array<std::uint8_t, 12> group{};
    RgbaToBoardYuv(std::span(row).subspan(x, 4), 4, group);
    ASSERT_TRUE(
        std::equal(group.begin(), group.end(), board.begin() + static_cast<std::ptrdiff_t>(3 * x)))
        << x;
  }
}

// The board's groups as the formulas give them, one pixel at a time, in
// floating point.
std::vector<std::uint8_t> FormulaBoardGroups(const std::vector<Pixel32>& row) {
  std::vector<std::uint8_t> out;
  const auto luma = [](Pixel32 p) {
    return static_cast<std::int32_t>(FormulaLuma((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  };
  const auto cb = [](Pixel32 p, std::int32_t y) {
    // Cb divides blue minus the limited luma by 1.734375, Cr divides red minus it by 1.375, and
    // both are offset by 128.
    return YuvByte(static_cast<double>(static_cast<std::int32_t>(p & 0xFF) - y) / 1.734375 + 128.0);
  };
  const auto cr = [](Pixel32 p, std::int32_t y) {
    return YuvByte(static_cast<double>(static_cast<std::int32_t>((p >> 16) & 0xFF) - y) / 1.375 +
                   128.0);
  };
  // A top byte of 0 gives opacity 255, and 0xFF gives 0.
  const auto opacity = [](Pixel32 p) { return 255 - static_cast<std::int32_t>(p >> 24); };
  // Only whole groups of four produce bytes; leftover pixels add nothing.
  for (std::size_t x = 0; x + 3 < row.size(); x += 4) {
    const Pixel32* p = row.data() + x;
    std::int32_t y[4] = {luma(p[0]), luma(p[1]), luma(p[2]), luma(p[3])};
    std::int32_t a[4] = {opacity(p[0]), opacity(p[1]), opacity(p[2]), opacity(p[3])};
    // Limiting acts only within pixels 0-1 and 2-3, and it comes before chroma, so chroma sees the
    // limited lumas.
    LimitPair(y[0], y[1], kLumaPairLimit);
    LimitPair(y[2], y[3], kLumaPairLimit);
    LimitPair(a[0], a[1], kAlphaPairLimit);
    LimitPair(a[2], a[3], kAlphaPairLimit);
    const int cb01 = (cb(p[0], y[0]) + cb(p[1], y[1])) >> 1;
    const int cr01 = (cr(p[0], y[0]) + cr(p[1], y[1])) >> 1;
    const int cb23 = (cb(p[2], y[2]) + cb(p[3], y[3])) >> 1;
    const int cr23 = (cr(p[2], y[2]) + cr(p[3], y[3])) >> 1;
    for (const int value :
         {cb01, y[0], a[0], y[3], cr01, y[1], cr23, a[1], cb23, y[2], a[2], a[3]}) {
      out.push_back(static_cast<std::uint8_t>(value));
    }
  }
  return out;
}

TEST(YuvConversionTest, BoardGroupsOfRandomRowsFollowTheFormulas) {
  // Random colours, a few threshold colours and near-white among them, and
  // rows of many widths, so that whole blocks of groups and the groups
  // after them are both taken.
  std::mt19937 random(20261213);
  std::uniform_int_distribution<std::uint32_t> any;
  const Pixel32 special[] = {Rgb(100, 215, 33),  Rgb(200, 160, 156), Rgb(255, 255, 255),
                             Rgb(255, 255, 254), Rgb(254, 255, 255), 0xFF000000,
                             0x00FFFFFF};
  // Widths both with and without a multiple of four, from one group to several hundred pixels; 723
  // leaves three pixels after the last group.
  for (const std::int32_t width : {4, 8, 28, 32, 36, 64, 100, 256, 260, 723}) {
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<Pixel32> row(static_cast<std::size_t>(width));
      for (Pixel32& pixel : row) {
        // About one pixel in eight comes from the special list; the rest are fully random.
        pixel = any(random) % 8 == 0 ? special[any(random) % std::size(special)] : any(random);
      }
      const std::vector<std::uint8_t> expected = FormulaBoardGroups(row);
      std::vector<std::uint8_t> board(static_cast<std::size_t>(width) * 3, 0xEE);
      RgbaToBoardYuv(row, width, board);
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), board.begin()))
          << "width " << width << " trial " << trial;
      // Bytes past the whole groups keep their marker, so a trailing part group is never written.
      EXPECT_TRUE(std::all_of(board.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                              board.end(), [](auto b) { return b == 0xEE; }));
    }
  }
}

TEST(YuvConversionTest, EveryChromaDifferenceMatchesItsFormula) {
  // Pixels whose blue and red differ from their luma by every amount
  // -255..255: a grey of the luma's level beside a colour, in board groups.
  for (std::int32_t level : {0, 255}) {
    for (std::int32_t channel = 0; channel < 256; ++channel) {
      const auto c = static_cast<std::uint32_t>(channel);
      const auto l = static_cast<std::uint32_t>(level);
      std::vector<Pixel32> row(32);
      for (std::size_t x = 0; x < row.size(); x += 4) {
        row[x] = Rgb(c, l, c);
        row[x + 1] = Rgb(c, l, c);
        row[x + 2] = Rgb(c, l, l);
        row[x + 3] = Rgb(l, l, c);
      }
      std::vector<std::uint8_t> board(row.size() * 3);
      RgbaToBoardYuv(row, static_cast<std::int32_t>(row.size()), board);
      // 32 pixels make eight whole groups, so the comparison covers every byte of the board.
      ASSERT_EQ(board, FormulaBoardGroups(row)) << level << " " << channel;
    }
  }
}

TEST(YuvConversionTest, ShortBuffersAreRefused) {
  const std::array<Pixel32, 4> row{};
  std::array<std::uint8_t, 7> small{};
  // Seven bytes falls short of the eight needed for four pixels of yuv and the twelve for one
  // board group. The last call also has only two pixels for a width of four.
  EXPECT_THROW(RgbaToYuv(row, 4, small), std::length_error);
  EXPECT_THROW(RgbaToBoardYuv(row, 4, small), std::length_error);
  EXPECT_THROW(RgbaToYuv(std::span(row).first(2), 4, small), std::length_error);
}

TEST(BoardSmoothingTest, FilterWeightsAndBias) {
  // Each byte is (2 * centre + first + second + 2) >> 2, alpha included. For example, (0 + 0 + 255
  // + 2) >> 2 = 64 = 0x40, and three 255s give 1022 >> 2 = 255. For the lone 0x01020304, byte 4
  // gives (8 + 2) >> 2 = 2 and byte 1 gives (2 + 2) >> 2 = 1.
  EXPECT_EQ(SmoothedPixel(0x00000000, 0x00000000, 0xFFFFFFFF), 0x40404040u);
  EXPECT_EQ(SmoothedPixel(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(SmoothedPixel(0x01020304, 0x00000000, 0x00000000), 0x01010202u);
}

TEST(BoardSmoothingTest, OneRowOfEqualPixelsKeepsItsValues) {
  std::vector<Pixel32> row(5, 0x80402010);
  // With one row, the vertical neighbours fall back on the pixel itself, and (4v + 2) >> 2 is v
  // for every byte.
  SmoothImageForBoard(row, 5, 1);
  EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](Pixel32 p) { return p == 0x80402010; }));
}

TEST(BoardSmoothingTest, AOnePixelLineSpreadsOverThreeLines) {
  // A white line on row 2 of a black 3 x 5 image.
  std::vector<Pixel32> image(15, 0);
  for (int x = 0; x < 3; ++x) {
    image[2 * 3 + x] = 0x00FFFFFF;
  }
  // Edge rows take themselves as their outer neighbour, so rows 0 and 4 stay black. The horizontal
  // pass over rows of equal pixels changes nothing.
  SmoothImageForBoard(image, 3, 5);
  const Pixel32 quarter = 0x00404040;  // (255 + 2) >> 2
  const Pixel32 half = 0x00808080;     // (510 + 2) >> 2
  const std::vector<Pixel32> expected = {
      0, 0, 0, quarter, quarter, quarter, half, half, half, quarter, quarter, quarter, 0, 0, 0};
  EXPECT_EQ(image, expected);
}

TEST(BoardSmoothingTest, TheHorizontalPassReadsTheLeftNeighbourAfterTheVerticalPass) {
  // One row 0, 255, 0 (blue only): reading the rewritten left value would
  // give (510 + 64 + 2) >> 2 = 144 in the middle, not 128.
  std::vector<Pixel32> row = {0, 255, 0};
  SmoothImageForBoard(row, 3, 1);
  EXPECT_EQ(row[0], 64u);   // (0 + 0 + 255 + 2) >> 2
  EXPECT_EQ(row[1], 128u);  // (510 + 0 + 0 + 2) >> 2
  EXPECT_EQ(row[2], 64u);
}

// The smoothing as described: every byte down the rows from the unfiltered
// image, then along each row from those values.
std::vector<Pixel32> FormulaSmoothing(const std::vector<Pixel32>& image, std::int32_t width,
                                      std::int32_t height) {
  // Gives the index of column x in row y of a row-major image.
  const auto at = [width](std::int32_t x, std::int32_t y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  };
  std::vector<Pixel32> vertical(image.size());
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // Rows past the top or bottom clamp to the edge row, and all reads come from the untouched
      // input.
      vertical[at(x, y)] = SmoothedPixel(image[at(x, y)], image[at(x, std::max(y - 1, 0))],
                                         image[at(x, std::min(y + 1, height - 1))]);
    }
  }
  std::vector<Pixel32> out(image.size());
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // This pass reads only from vertical, never from out, so no value it writes is read again.
      // Columns clamp at the edges as rows do.
      out[at(x, y)] = SmoothedPixel(vertical[at(x, y)], vertical[at(std::max(x - 1, 0), y)],
                                    vertical[at(std::min(x + 1, width - 1), y)]);
    }
  }
  return out;
}

TEST(BoardSmoothingTest, RandomImagesFollowTheFormula) {
  std::mt19937 random(1213);
  std::uniform_int_distribution<std::uint32_t> any;
  // The sizes include single rows and columns and odd widths, so edge clamping is met on every
  // side.
  const std::pair<std::int32_t, std::int32_t> sizes[] = {{1, 1},  {1, 7},  {2, 3},   {7, 5},
                                                         {8, 8},  {9, 4},  {17, 9},  {31, 3},
                                                         {33, 6}, {64, 2}, {100, 7}, {181, 3}};
  for (const auto& [width, height] : sizes) {
    std::vector<Pixel32> image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (Pixel32& pixel : image) {
      pixel = any(random);
    }
    const std::vector<Pixel32> expected = FormulaSmoothing(image, width, height);
    SmoothImageForBoard(image, width, height);
    EXPECT_EQ(image, expected) << width << " x " << height;
  }
}

TEST(BoardSmoothingTest, EmptyAndShortImages) {
  std::vector<Pixel32> none;
  // A 0 by 0 image with no pixels is accepted, but three pixels for a 2 by 2 image throw
  // length_error.
  SmoothImageForBoard(none, 0, 0);
  std::vector<Pixel32> three(3);
  EXPECT_THROW(SmoothImageForBoard(three, 2, 2), std::length_error);
}

}  // namespace
}  // namespace captrix
