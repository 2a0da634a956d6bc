// Rectangles made from sums of any size stay within 32 bits, their width
// and height included.
#include "engine/core/geometry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

namespace captrix {
namespace {

// The 32-bit limits that the expected rectangles are clamped to.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One table row: name labels failures and, sanitized, becomes the generated test name; made is
// what the function under test returned.
struct RectCase {
  const char* name;
  Rect made;
  Rect expected;
};

class GeometryTest : public ::testing::TestWithParam<RectCase> {};

// Width and height must also equal the 64-bit edge differences, so a span that wrapped round fails
// even when the edges match; in the "edges beyond 32 bits" row, -1 minus kMin is exactly kMax.
TEST_P(GeometryTest, RectanglesKeepTheirWidthAndHeightWithin32Bits) {
  const RectCase& c = GetParam();
  EXPECT_EQ(c.made, c.expected) << c.name;
  // Computed wide, the sizes are what the 32-bit ones say.
  EXPECT_EQ(std::int64_t{c.made.right} - c.made.left, c.made.Width()) << c.name;
  EXPECT_EQ(std::int64_t{c.made.bottom} - c.made.top, c.made.Height()) << c.name;
}

// Where a span would exceed 32 bits, the expected rectangle has an edge pulled in: inflating
// {-10,-10,10,10} by kMax expects left kMin and right -1, a width of exactly kMax.
INSTANTIATE_TEST_SUITE_P(
    Table, GeometryTest,
    ::testing::Values(RectCase{"ordinary", SaturatedRect(10, 20, 110, 70), Rect{10, 20, 110, 70}},
                      RectCase{"edges beyond 32 bits", SaturatedRect(-5000000000, 0, 5000000000, 1),
                               Rect{kMin, 0, -1, 1}},
                      RectCase{"a span wider than 32 bits", SaturatedRect(-1, -2, kMax, kMax),
                               Rect{-1, -2, kMax - 1, kMax - 2}},
                      RectCase{"inverted stays inverted", SaturatedRect(1000, 1000, -1000, -1000),
                               Rect{1000, 1000, -1000, -1000}},
                      RectCase{"union of far rectangles",
                               Union(Rect{kMin, 0, kMin + 1, 1}, Rect{kMax - 1, 0, kMax, 1}),
                               Rect{kMin, 0, -1, 1}},
                      RectCase{"inflated to the limits", Inflate(Rect{-10, -10, 10, 10}, kMax),
                               Rect{kMin, kMin, -1, -1}},
                      RectCase{"moved past the limit", Offset(Rect{-100, 0, 100, 10}, kMax, 0),
                               Rect{kMax - 100, 0, kMax, 10}}),
    [](const auto& param) {
      std::string name = param.param.name;
      for (char& c : name) {
        // Test names may hold only letters, digits and underscores, so "edges beyond 32 bits"
        // becomes "edges_beyond_32_bits"; the cast keeps isalnum from being given a negative char.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

}  // namespace
}  // namespace captrix
