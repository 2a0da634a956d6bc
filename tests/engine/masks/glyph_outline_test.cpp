/*
 * Tests the 16.16 fixed-point helpers, the transforms of points, boxes and whole outlines through
 * a MAT2, and the parser of native glyph outline buffers. NativeOutlineWriter builds the buffers
 * as polygons of TT_PRIM curves. Every malformed buffer must raise TextException with one message,
 * both from ParseNativeOutline and from Symbol::RenderGlyph reading it through FakeGlyphDevice. A
 * seeded fuzz loop damages a good outline and relies on the sanitizers to catch any read past the
 * buffer.
 */
#include "engine/masks/glyph_outline.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "engine/core/text_exception.h"
#include "engine/masks/distance_builder.h"
#include "tests/support/fake_glyph_device.h"
#include "tests/support/native_outline_writer.h"

namespace captrix {
namespace {

using ::captrix::testing::FakeGlyphDevice;
using ::captrix::testing::NativeOutlineWriter;

// 1.0 in 16.16 fixed point.
constexpr std::int32_t kOne = 65536;

// Takes raw 16.16 integers, so Matrix(kOne, 0, 0, kOne) is the identity.
MAT2 Matrix(std::int32_t m11, std::int32_t m12, std::int32_t m21, std::int32_t m22) {
  return MAT2{FIXED::FromInt32(m11), FIXED::FromInt32(m12), FIXED::FromInt32(m21),
              FIXED::FromInt32(m22)};
}

// 3 * 5 / 2 is 7.5, and every sign combination of it truncates to magnitude 7, never rounding to 8
// or flooring to -8.
TEST(MulDivTruncTest, TruncatesTowardZero) {
  EXPECT_EQ(MulDivTrunc(3, 5, 2), 7);
  EXPECT_EQ(MulDivTrunc(-3, 5, 2), -7);
  EXPECT_EQ(MulDivTrunc(3, -5, 2), -7);
  EXPECT_EQ(MulDivTrunc(-3, -5, -2), -7);
  // 16.16 products need the 64-bit intermediate.
  EXPECT_EQ(MulDivTrunc(100 * kOne, kOne + kOne / 2, kOne), 150 * kOne);
  // -1 * 32768 / 65536 is -0.5, which truncates to 0, not the -1 that flooring would give.
  EXPECT_EQ(MulDivTrunc(-1, kOne / 2, kOne), 0);
}

TEST(FixedTest, SplitsAndJoinsSixteenSixteenValues) {
  // The integer part is floored and the fraction stays non-negative: -0.5 splits into value -1
  // plus fract 0x8000 (half of 65536).
  EXPECT_EQ(FIXED::FromInt32(-kOne / 2).value, -1);
  EXPECT_EQ(FIXED::FromInt32(-kOne / 2).fract, 0x8000);
  EXPECT_EQ((FIXED{0x8000, -1}).ToInt32(), -kOne / 2);
  EXPECT_EQ(kIdentityMatrix, Matrix(kOne, 0, 0, kOne));
}

TEST(TransformTest, FixedPointsGoThroughTheMatrix) {
  // Width 150 %, slant 0.25.
  const MAT2 matrix = Matrix(kOne * 3 / 2, 0, kOne / 4, kOne);
  // The point maps to (m11*x + m21*y, m12*x + m22*y): 1.5*2 + 0.25*4 = 4 and 0*2 + 1*4 = 4.
  EXPECT_EQ(TransformFixedPoint({2 * kOne, 4 * kOne}, matrix), (FixedPoint{4 * kOne, 4 * kOne}));
  EXPECT_EQ(TransformFixedPoint({-kOne, 0}, matrix), (FixedPoint{-kOne * 3 / 2, 0}));
}

TEST(TransformTest, IntegerPointsAreFlooredNotTruncated) {
  const MAT2 half = Matrix(kOne / 2, 0, 0, kOne / 2);
  // (-1, -3) halves to (-0.5, -1.5), which floors to (-1, -2). Truncation would give (0, -1).
  const POINT negative = TransformIntPoint({-1, -3}, half);
  EXPECT_EQ(negative.x, -1);  // -0.5
  EXPECT_EQ(negative.y, -2);  // -1.5
  const POINT positive = TransformIntPoint({1, 3}, half);
  EXPECT_EQ(positive.x, 0);
  EXPECT_EQ(positive.y, 1);
}

TEST(TransformTest, ABoxBecomesTheBoxOfItsTransformedCorners) {
  const MAT2 slant = Matrix(kOne, 0, kOne / 2, kOne);  // x' = x + y / 2
  // x spans 0 to 4 and y spans -2 to 10. x + y/2 is least at corner (0, -2), giving -1, and
  // greatest at (4, 10), giving 9; y is unchanged.
  const GlyphBox box = TransformBox(GlyphBox{0, 10, 4, -2}, slant);
  EXPECT_EQ(box, (GlyphBox{-1, 10, 9, -2}));
}

TEST(TransformTest, TheIdentityLeavesTheOutlineUnwalked) {
  // Not an outline at all: only a walk would notice.
  std::vector<std::byte> garbage(7, std::byte{0xAB});
  // The identity returns before parsing, so seven junk bytes pass. Any other matrix walks them and
  // refuses them.
  EXPECT_NO_THROW(TransformOutline(garbage, kIdentityMatrix));
  EXPECT_THROW(TransformOutline(garbage, Matrix(2 * kOne, 0, 0, kOne)), TextException);
}

TEST(TransformTest, EveryPointOfEveryPolygonIsTransformed) {
  std::vector<std::byte> outline = NativeOutlineWriter()
                                       .Polygon(1, 2)
                                       .Curve(TT_PRIM_LINE, {{3, 2}, {3, 4}})
                                       .Polygon(-1, -1)
                                       .Curve(TT_PRIM_QSPLINE, {{0, -3}, {1, -1}})
                                       .Bytes();
  // x doubles and y flips: start (1, 2) becomes (2, -2), and (0, -3) becomes (0, 3).
  TransformOutline(outline, Matrix(2 * kOne, 0, 0, -kOne));
  const auto polygons = ParseNativeOutline(outline);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(ReadPointFx(outline, polygons[0].start_offset), (FixedPoint{2 * kOne, -2 * kOne}));
  // Points lie 8 bytes apart, so +8 reads the line's second point, (3, 4), which becomes (6, -4).
  EXPECT_EQ(ReadPointFx(outline, polygons[0].curves[0].points_offset + 8),
            (FixedPoint{6 * kOne, -4 * kOne}));
  EXPECT_EQ(ReadPointFx(outline, polygons[1].curves[0].points_offset), (FixedPoint{0, 3 * kOne}));
}

struct MalformedCase {
  std::string name;
  std::vector<std::byte> outline;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case carries one defect on an otherwise well-formed buffer. with_tail is a valid single
// polygon followed by five zero bytes from resize, so the parser has to account for every byte of
// the buffer.
std::vector<MalformedCase> MalformedOutlines() {
  std::vector<std::byte> with_tail =
      NativeOutlineWriter().Polygon(0, 0).Curve(TT_PRIM_LINE, {{1, 0}, {1, 1}}).Bytes();
  with_tail.resize(with_tail.size() + 5);
  return {
      {"TruncatedHeader", NativeOutlineWriter().Raw({24, 0, 0, 0, 24, 0, 0, 0, 0, 0}).Bytes()},
      {"PolygonOfHeaderOnly", NativeOutlineWriter().Polygon(0, 0).Bytes()},
      {"PolygonLongerThanTheBuffer",
       NativeOutlineWriter().Polygon(0, 0).Curve(TT_PRIM_LINE, {{1, 0}}).ForceSize(64).Bytes()},
      {"CurveHeaderCutShort", NativeOutlineWriter().Polygon(0, 0).Raw({1, 0}).Bytes()},
      {"CurvePointsPastThePolygon",
       NativeOutlineWriter().Polygon(0, 0).CurveHeader(TT_PRIM_LINE, 100).Points({{1, 0}}).Bytes()},
      {"CurveTypeZero", NativeOutlineWriter().Polygon(0, 0).Curve(0, {{1, 0}, {1, 1}}).Bytes()},
      {"CurveTypeFour", NativeOutlineWriter().Polygon(0, 0).Curve(4, {{1, 0}, {1, 1}}).Bytes()},
      {"SplineOfOnePointInside", NativeOutlineWriter()
                                     .Polygon(0, 0)
                                     .Curve(TT_PRIM_QSPLINE, {{1, 1}})
                                     .Curve(TT_PRIM_LINE, {{0, 2}})
                                     .Bytes()},
      {"LastSplineWithoutPoints",
       NativeOutlineWriter().Polygon(0, 0).Curve(TT_PRIM_LINE, {{2, 0}}).CurveHeader(2, 0).Bytes()},
      {"CubicOfTwoPointsInside", NativeOutlineWriter()
                                     .Polygon(0, 0)
                                     .Curve(TT_PRIM_CSPLINE, {{1, 1}, {2, 1}})
                                     .Curve(TT_PRIM_LINE, {{0, 2}})
                                     .Bytes()},
      {"LastCubicOfOnePoint",
       NativeOutlineWriter().Polygon(0, 0).Curve(TT_PRIM_CSPLINE, {{1, 1}}).Bytes()},
      {"BytesLeftOverInThePolygon", NativeOutlineWriter()
                                        .Polygon(0, 0)
                                        .Curve(TT_PRIM_LINE, {{1, 0}, {1, 1}})
                                        .Raw({0, 0})
                                        .Bytes()},
      {"BytesLeftOverAfterThePolygons", with_tail},
  };
}

class MalformedOutlineTest : public ::testing::TestWithParam<MalformedCase> {};

// Both the parse and the render must fail with exactly this message for every case.
TEST_P(MalformedOutlineTest, CanNotWorkWithThisFont) {
  const std::vector<std::byte>& outline = GetParam().outline;
  try {
    ParseNativeOutline(outline);
    FAIL() << "parsed";
  } catch (const TextException& e) {
    EXPECT_EQ(e.Message(), "Can not work with this font");
  }
  // The glyph build reports it the same way, with or without a transform.
  FakeGlyphDevice device;
  device.outline = outline;
  device.metrics.gmBlackBoxX = 4;
  device.metrics.gmBlackBoxY = 4;
  // The identity skips TransformOutline, so the parse alone must catch the defect. The slant also
  // sends the damaged buffer through the transform's walk first.
  for (const MAT2& matrix : {kIdentityMatrix, Matrix(kOne, 0, kOne / 3, kOne)}) {
    Symbol symbol(Symbol::kInsideCap, 8, Symbol::kTolerance);
    try {
      symbol.RenderGlyph(device, 'A', matrix);
      FAIL() << "rendered";
    } catch (const TextException& e) {
      EXPECT_EQ(e.Message(), "Can not work with this font");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedOutlineTest, ::testing::ValuesIn(MalformedOutlines()),
                         [](const auto& param) { return param.param.name; });

// A quadratic spline that ends a polygon may give one point, closing on the start point (0, 0). A
// closing cubic may give two, with (10, 0) as its end.
TEST(NativeOutlineTest, ASplineClosingOnTheStartPointNeedsOnlyOnePoint) {
  const std::vector<std::byte> outline = NativeOutlineWriter()
                                             .Polygon(0, 0)
                                             .Curve(TT_PRIM_LINE, {{4, 0}})
                                             .Curve(TT_PRIM_QSPLINE, {{4, 4}})
                                             .Polygon(10, 0)
                                             .Curve(TT_PRIM_CSPLINE, {{12, 2}, {14, 2}, {16, 0}})
                                             .Curve(TT_PRIM_CSPLINE, {{14, -2}, {12, -2}})
                                             .Bytes();
  const auto polygons = ParseNativeOutline(outline);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].curves.size(), 2u);
  // The counts are the points as written; the implied closing start point is not added to them.
  EXPECT_EQ(polygons[1].curves[0].count, 3u);
  EXPECT_EQ(polygons[1].curves[1].count, 2u);
}

// Random damage to a good outline either parses or is refused; nothing is
// read past the buffer (the sanitizers watch).
TEST(NativeOutlineTest, DamagedOutlinesNeverReadPastTheBuffer) {
  // Two polygons using all three curve types, inside the fake's 10 by 10 box with origin (0, 10).
  const std::vector<std::byte> good = NativeOutlineWriter()
                                          .Polygon(1, 1)
                                          .Curve(TT_PRIM_LINE, {{9, 1}, {9, 3}})
                                          .Curve(TT_PRIM_QSPLINE, {{9, 9}, {5, 9}, {1, 9}})
                                          .Polygon(3, 3)
                                          .Curve(TT_PRIM_CSPLINE, {{4, 5}, {6, 5}, {7, 3}})
                                          .Curve(TT_PRIM_LINE, {{5, 2}})
                                          .Bytes();
  // A fixed seed keeps the 2000 rounds the same on every run, so a failure can be reproduced.
  std::mt19937 random(12345);
  int refused = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::byte> outline = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) {
      const std::size_t at = random() % outline.size();
      // One write in four stores 0xFF; the rest store 0 to 39, small enough to pass as plausible
      // counts, types or sizes and so reach deeper checks.
      outline[at] = static_cast<std::byte>(random() % 4 == 0 ? 0xFF : random() % 40);
    }
    if (random() % 8 == 0) {
      // One round in eight also truncates the buffer to a random shorter length, possibly to
      // nothing.
      outline.resize(random() % outline.size());
    }
    FakeGlyphDevice device;
    device.outline = outline;
    device.metrics.gmBlackBoxX = 10;
    device.metrics.gmBlackBoxY = 10;
    device.metrics.gmptGlyphOrigin = {0, 10};
    Symbol symbol(Symbol::kInsideCap, 4, Symbol::kTolerance);
    try {
      symbol.RenderGlyph(device, 'x', kIdentityMatrix);
    } catch (const TextException&) {
      ++refused;
    }
  }
  // More than 100 refusals show that the damage actually reaches the checks instead of always
  // landing in harmless coordinate bytes.
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace captrix
