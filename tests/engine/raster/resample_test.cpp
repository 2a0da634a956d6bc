#include "engine/raster/resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace captrix {
namespace {

// A pixel with the same value in all four bytes.
Pixel32 Grey(std::uint32_t value) {
  return value * 0x01010101u;
}

std::vector<Pixel32> Greys(std::initializer_list<std::uint32_t> values) {
  std::vector<Pixel32> pixels;
  for (const std::uint32_t value : values) {
    pixels.push_back(Grey(value));
  }
  return pixels;
}

TEST(ResampleRgbaImageTest, EqualSizesCopyEveryByte) {
  const std::vector<Pixel32> source = {0x12345678, 0x9ABCDEF0, 0x00FF00FF, 0xFF00FF00};
  std::vector<Pixel32> destination(4);
  ResampleRgbaImage(destination, 2, 2, source, 2, 2);
  EXPECT_EQ(destination, source);
}

TEST(ResampleRgbaImageTest, HalvingAveragesTheSignalOverEachFootprint) {
  std::vector<Pixel32> row(2);
  ResampleRgbaImage(row, 2, 1, Greys({0, 100, 200, 255}), 4, 1);
  EXPECT_EQ(row, Greys({56, 221}));  // 56.25 and 221.25

  std::vector<Pixel32> column(2);
  ResampleRgbaImage(column, 1, 2, Greys({0, 100, 200, 255}), 1, 4);
  EXPECT_EQ(column, Greys({56, 221}));
}

TEST(ResampleRgbaImageTest, DoublingInterpolatesBetweenCentres) {
  std::vector<Pixel32> row(4);
  ResampleRgbaImage(row, 4, 1, Greys({0, 100}), 2, 1);
  EXPECT_EQ(row, Greys({0, 25, 75, 100}));

  std::vector<Pixel32> square(16);
  ResampleRgbaImage(square, 4, 4, Greys({0, 100, 0, 100}), 2, 2);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(std::vector<Pixel32>(square.begin() + y * 4, square.begin() + y * 4 + 4),
              Greys({0, 25, 75, 100}))
        << "row " << y;
  }
}

TEST(ResampleRgbaImageTest, OnePixelSpreadsEverywhere) {
  std::vector<Pixel32> destination(15);
  ResampleRgbaImage(destination, 5, 3, std::vector<Pixel32>{0x80402010}, 1, 1);
  for (const Pixel32 pixel : destination) {
    EXPECT_EQ(pixel, 0x80402010u);
  }
}

TEST(ResampleRgbaImageTest, NothingHappensWithoutSizes) {
  std::vector<Pixel32> destination(4, 7);
  ResampleRgbaImage(destination, 0, 2, Greys({1, 2}), 2, 1);
  ResampleRgbaImage(destination, 2, 2, {}, 2, 1);
  ResampleRgbaImage(destination, 2, 2, Greys({1, 2}), 0, 0);
  ResampleRgbaImage(destination, 4, 4, Greys({1, 2}), 2, 1) /* destination too small */;
  EXPECT_EQ(destination, std::vector<Pixel32>(4, 7));
}

TEST(ResampleRgbaRowTest, EndsAlignedRowsOnDemand) {
  // A 2 x 1 source stretched to 3 x 1: pixel j stands at j / 2 and averages
  // the signal over the half pixel from there (the last one past the end).
  std::vector<Pixel32> row(3);
  ResampleRgbaRow(row, 3, 1, 0, 0, Greys({0, 100}), 2, 1);
  EXPECT_EQ(row, Greys({25, 75, 100}));

  // Part of the row, from column 1.
  std::vector<Pixel32> tail(2);
  ResampleRgbaRow(tail, 3, 1, 1, 0, Greys({0, 100}), 2, 1);
  EXPECT_EQ(tail, Greys({75, 100}));
}

TEST(ResampleRgbaRowTest, BlendsTheLastTwoRows) {
  // 1 x 2 source (0 above 100) to 1 x 3: the middle row averages rows 0 and 1
  // over [0.5, 1], the last row takes the last source row.
  const std::vector<Pixel32> source = Greys({0, 100});
  const std::uint32_t expected[] = {25, 75, 100};
  for (int y = 0; y < 3; ++y) {
    std::vector<Pixel32> pixel(1);
    ResampleRgbaRow(pixel, 1, 3, 0, y, source, 1, 2);
    EXPECT_EQ(pixel[0], Grey(expected[y])) << "row " << y;
  }
}

TEST(ResampleRgbaRowTest, SizeOneSourcesAndDestinationsSampleWithoutNaN) {
  std::vector<Pixel32> row(6);
  ResampleRgbaRow(row, 6, 4, 0, 3, std::vector<Pixel32>{0x11223344}, 1, 1);
  EXPECT_EQ(row, std::vector<Pixel32>(6, 0x11223344u));

  std::vector<Pixel32> single(1);
  ResampleRgbaRow(single, 1, 1, 0, 0, Greys({10, 20, 30, 40}), 2, 2);
  EXPECT_EQ(single[0], Grey(10)) << "a single pixel takes the first sample";
}

TEST(ResampleRgbaRowTest, EqualSizesCopyTheRowPart) {
  const std::vector<Pixel32> source = {1, 2, 3, 4, 5, 6};
  std::vector<Pixel32> row(2);
  ResampleRgbaRow(row, 3, 2, 1, 1, source, 3, 2);
  EXPECT_EQ(row, (std::vector<Pixel32>{5, 6}));
}

TEST(ResampleRgbaRowTest, StaysInsideTheDestination) {
  std::vector<Pixel32> row(5, 9);
  ResampleRgbaRow(row, 3, 1, 1, 0, Greys({0, 100}), 2, 1);
  EXPECT_EQ(row, (std::vector<Pixel32>{Grey(75), Grey(100), 9, 9, 9}));
  ResampleRgbaRow(row, 3, 1, 3, 0, Greys({0, 100}), 2, 1);  // past the last column
  ResampleRgbaRow(row, 3, 1, 0, 1, Greys({0, 100}), 2, 1);  // past the last row
  EXPECT_EQ(row[0], Grey(75));
}

}  // namespace
}  // namespace captrix
