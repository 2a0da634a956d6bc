#include "platform/fonts/native_outline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/masks/distance_builder.h"
#include "engine/masks/glyph_outline.h"
#include "tests/support/fake_glyph_device.h"

namespace captrix {
namespace {

constexpr FontPointKind kOn = FontPointKind::kOn;
constexpr FontPointKind kConic = FontPointKind::kConic;
constexpr FontPointKind kCubic = FontPointKind::kCubic;

// One font unit is one pixel.
constexpr FontScale kUnitScale{1, 1};
constexpr std::int32_t kOne = 65536;

struct Curve {
  std::uint16_t type;
  std::vector<FixedPoint> points;
};
struct Polygon {
  FixedPoint start;
  std::vector<Curve> curves;
};

std::vector<Polygon> Decode(const std::vector<std::byte>& bytes) {
  std::vector<Polygon> polygons;
  for (const OutlinePolygonView& view : ParseNativeOutline(bytes)) {
    Polygon polygon{ReadPointFx(bytes, view.start_offset), {}};
    for (const OutlineCurveView& curve : view.curves) {
      Curve decoded{curve.type, {}};
      for (std::size_t i = 0; i < curve.count; ++i) {
        decoded.points.push_back(ReadPointFx(bytes, curve.points_offset + i * 8));
      }
      polygon.curves.push_back(decoded);
    }
    polygons.push_back(polygon);
  }
  return polygons;
}

FixedPoint P(std::int32_t x, std::int32_t y) {
  return FixedPoint{x * kOne, y * kOne};
}

NativeOutline Encode(const std::vector<FontPoint>& points, const std::vector<std::int32_t>& ends,
                     FontScale scale = kUnitScale) {
  NativeOutline outline;
  EXPECT_TRUE(EncodeNativeOutline(points, ends, scale, outline));
  return outline;
}

TEST(NativeOutlineTest, AStraightContourIsOneLineRecordShortOfItsStart) {
  const NativeOutline outline = Encode({{0, 0, kOn}, {4, 0, kOn}, {4, 3, kOn}, {0, 3, kOn}}, {3});
  ASSERT_EQ(outline.bytes.size(), 16u + 4 + 3 * 8);
  std::uint32_t size = 0;
  std::uint32_t type = 0;
  std::memcpy(&size, outline.bytes.data(), 4);
  std::memcpy(&type, outline.bytes.data() + 4, 4);
  EXPECT_EQ(size, outline.bytes.size());
  EXPECT_EQ(type, TT_POLYGON_TYPE);
  const std::vector<Polygon> polygons = Decode(outline.bytes);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].start, P(0, 0));
  ASSERT_EQ(polygons[0].curves.size(), 1u);
  EXPECT_EQ(polygons[0].curves[0].type, TT_PRIM_LINE);
  EXPECT_EQ(polygons[0].curves[0].points, (std::vector<FixedPoint>{P(4, 0), P(4, 3), P(0, 3)}));
  EXPECT_EQ(outline.box.x_max, 4 * kOne);
  EXPECT_EQ(outline.box.y_max, 3 * kOne);
}

TEST(NativeOutlineTest, QuadraticRunsKeepTheirControlsAndStartWhereACurveEnds) {
  // A rounded shape: a line along the bottom, then two controls in a row
  // (an implied on-curve point between them) up and back to the start.
  const NativeOutline outline =
      Encode({{0, 0, kOn}, {8, 0, kOn}, {8, 8, kConic}, {0, 8, kConic}}, {3});
  const std::vector<Polygon> polygons = Decode(outline.bytes);
  ASSERT_EQ(polygons.size(), 1u);
  // The start is the point the spline ends on, so the last record keeps its
  // controls when the start point is left out.
  EXPECT_EQ(polygons[0].start, P(0, 0));
  ASSERT_EQ(polygons[0].curves.size(), 2u);
  EXPECT_EQ(polygons[0].curves[0].type, TT_PRIM_LINE);
  EXPECT_EQ(polygons[0].curves[0].points, (std::vector<FixedPoint>{P(8, 0)}));
  EXPECT_EQ(polygons[0].curves[1].type, TT_PRIM_QSPLINE);
  EXPECT_EQ(polygons[0].curves[1].points, (std::vector<FixedPoint>{P(8, 8), P(0, 8)}));
}

TEST(NativeOutlineTest, AnOnPointBetweenQuadraticRunsEndsARecord) {
  // Inside a spline record every point but the last is a control, so an
  // explicit on-curve point closes the record.
  const NativeOutline outline = Encode(
      {{0, 0, kOn}, {4, -2, kConic}, {8, 0, kOn}, {10, 4, kConic}, {8, 8, kOn}, {4, 10, kConic}},
      {5});
  const std::vector<Polygon> polygons = Decode(outline.bytes);
  EXPECT_EQ(polygons[0].start, P(0, 0));
  ASSERT_EQ(polygons[0].curves.size(), 3u);
  EXPECT_EQ(polygons[0].curves[0].points, (std::vector<FixedPoint>{P(4, -2), P(8, 0)}));
  EXPECT_EQ(polygons[0].curves[1].points, (std::vector<FixedPoint>{P(10, 4), P(8, 8)}));
  EXPECT_EQ(polygons[0].curves[2].points, (std::vector<FixedPoint>{P(4, 10)}));
  for (const Curve& curve : polygons[0].curves) {
    EXPECT_EQ(curve.type, TT_PRIM_QSPLINE);
  }
}

TEST(NativeOutlineTest, AContourOfControlsOnlyStartsHalfwayBetweenTwo) {
  const NativeOutline outline =
      Encode({{0, 10, kConic}, {10, 10, kConic}, {10, 0, kConic}, {0, 0, kConic}}, {3});
  const std::vector<Polygon> polygons = Decode(outline.bytes);
  EXPECT_EQ(polygons[0].start, P(0, 5));
  ASSERT_EQ(polygons[0].curves.size(), 1u);
  EXPECT_EQ(polygons[0].curves[0].points.size(), 4u);
}

TEST(NativeOutlineTest, CubicContoursBecomeTriplesAndAreFlattenedByTheBuilder) {
  // A circle of radius 50 in four cubic arcs, as a CFF font holds it.
  const std::int64_t k = 28;  // 50 * 0.5523, rounded
  const std::vector<FontPoint> circle = {{50, 0, kOn},  {50, k, kCubic},   {k, 50, kCubic},
                                         {0, 50, kOn},  {-k, 50, kCubic},  {-50, k, kCubic},
                                         {-50, 0, kOn}, {-50, -k, kCubic}, {-k, -50, kCubic},
                                         {0, -50, kOn}, {k, -50, kCubic},  {50, -k, kCubic}};
  const NativeOutline outline = Encode(circle, {11});
  const std::vector<Polygon> polygons = Decode(outline.bytes);
  ASSERT_EQ(polygons[0].curves.size(), 1u);
  EXPECT_EQ(polygons[0].curves[0].type, TT_PRIM_CSPLINE);
  EXPECT_EQ(polygons[0].curves[0].points.size(), 11u);  // 4 triples less the start

  ::captrix::testing::FakeGlyphDevice device;
  device.outline = outline.bytes;
  device.metrics.gmptGlyphOrigin = {-50, 50};
  device.metrics.gmBlackBoxX = 100;
  device.metrics.gmBlackBoxY = 100;
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  ASSERT_TRUE(builder.RenderGlyph(device, 'o', kIdentityMatrix));
  EXPECT_GT(builder.Contours().NodeCount(), 40u);
  std::vector<std::int16_t> mask(
      static_cast<std::size_t>(builder.MaskWidth() * builder.MaskHeight()));
  builder.ConvertToMask(mask);
  // The centre lies about 50 px from the edge.
  const std::size_t centre =
      static_cast<std::size_t>((builder.Top() - 3) * builder.MaskWidth() - (builder.Left() + 2));
  EXPECT_NEAR(mask[centre], 50 * 32, 40);
}

TEST(NativeOutlineTest, FontUnitsAreScaledToSixteenSixteenRoundedToNearest) {
  const NativeOutline outline =
      Encode({{0, 0, kOn}, {1, 0, kOn}, {-3, 2048, kOn}}, {2}, FontScale{72, 2048});
  const std::vector<Polygon> polygons = Decode(outline.bytes);
  // 72 / 2048 px a unit: 1 unit is 2304 in 16.16, -3 units -6912.
  EXPECT_EQ(polygons[0].curves[0].points[0], (FixedPoint{2304, 0}));
  EXPECT_EQ(polygons[0].curves[0].points[1], (FixedPoint{-6912, 72 * kOne}));
  EXPECT_EQ(Encode({{0, 0, kOn}, {1, 1, kOn}, {2, 0, kOn}}, {2}, FontScale{1, 3}).box.x_max,
            43691);  // 2/3 px
}

TEST(NativeOutlineTest, MalformedContoursAreRefused) {
  NativeOutline outline;
  const std::vector<std::int32_t> one_contour = {3};
  // A single cubic control between on-curve points.
  const std::vector<FontPoint> stray = {{0, 0, kOn}, {5, 5, kCubic}, {10, 0, kOn}, {5, -5, kOn}};
  EXPECT_FALSE(EncodeNativeOutline(stray, one_contour, kUnitScale, outline));
  // A cubic control next to a quadratic one.
  const std::vector<FontPoint> mixed = {{0, 0, kOn}, {5, 5, kCubic}, {8, 5, kConic}, {10, 0, kOn}};
  EXPECT_FALSE(EncodeNativeOutline(mixed, one_contour, kUnitScale, outline));
  // Contour ends past the points or going backwards.
  const std::vector<FontPoint> square = {{0, 0, kOn}, {1, 0, kOn}, {1, 1, kOn}, {0, 1, kOn}};
  EXPECT_FALSE(EncodeNativeOutline(square, std::vector<std::int32_t>{4}, kUnitScale, outline));
  EXPECT_FALSE(EncodeNativeOutline(square, std::vector<std::int32_t>{2, 1}, kUnitScale, outline));
  // Coordinates beyond 16.16.
  const std::vector<FontPoint> huge = {{0, 0, kOn}, {40000, 0, kOn}, {0, 1, kOn}};
  EXPECT_FALSE(EncodeNativeOutline(huge, std::vector<std::int32_t>{2}, kUnitScale, outline));
  EXPECT_TRUE(outline.bytes.empty());
  // A contour of one point is left out, not refused.
  EXPECT_TRUE(EncodeNativeOutline(square, std::vector<std::int32_t>{0, 3}, kUnitScale, outline));
  EXPECT_EQ(Decode(outline.bytes).size(), 1u);
}

}  // namespace
}  // namespace captrix
