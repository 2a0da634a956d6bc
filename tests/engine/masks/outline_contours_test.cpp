#include "engine/masks/outline_contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/text_exception.h"

namespace captrix {
namespace {

// The builder's tolerance: 3/32 pixel, squared.
constexpr double kSquaredTolerance = 9.0 / 1024;

std::vector<OutlinePoint> ContourPoints(const OutlineContours& contours, std::size_t index) {
  std::vector<OutlinePoint> points;
  const OutlineContour contour = contours.Contours()[index];
  std::uint32_t at = contour.first;
  for (std::uint32_t k = 0; k < contour.node_count; ++k) {
    points.push_back({contours.Nodes()[at].x, contours.Nodes()[at].y});
    at = contours.Nodes()[at].next;
  }
  return points;
}

struct QuadraticDepthCase {
  double bulge;  // distance of the control point from the chord's midpoint
  std::size_t added_nodes;
};

void PrintTo(const QuadraticDepthCase& c, std::ostream* os) {
  *os << "bulge " << c.bulge << ", " << c.added_nodes << " nodes";
}

class QuadraticDepthTest : public ::testing::TestWithParam<QuadraticDepthCase> {};

// Each split brings the pieces' controls four times closer to their chords.
TEST_P(QuadraticDepthTest, AddsNodesUntilEveryPieceIsFlat) {
  OutlineContours contours(kSquaredTolerance);
  contours.BeginContour({0, 0});
  const OutlinePoint spline[] = {{4, GetParam().bulge}, {8, 0}};
  contours.AddQSpline(spline);
  const OutlinePoint back[] = {{4, -20}};
  contours.AddPolyline(back);
  contours.FinishContour();
  ASSERT_EQ(contours.Contours().size(), 1u);
  // start, the end, the closing point, and what the curve needed
  EXPECT_EQ(contours.Contours()[0].node_count, 3 + GetParam().added_nodes);
  // Every added node lies on the curve: x = 8u, y = 2u(1 - u) * bulge.
  for (const OutlinePoint& p : ContourPoints(contours, 0)) {
    if (p.y > 0) {
      const double u = p.x / 8;
      EXPECT_NEAR(p.y, 2 * u * (1 - u) * GetParam().bulge, 1e-12);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, QuadraticDepthTest,
                         ::testing::Values(QuadraticDepthCase{0.0, 0},
                                           QuadraticDepthCase{3.0 / 32, 0},  // exactly on the limit
                                           QuadraticDepthCase{0.1, 1}, QuadraticDepthCase{0.375, 1},
                                           QuadraticDepthCase{0.376, 3}, QuadraticDepthCase{1.5, 3},
                                           QuadraticDepthCase{1.6, 7}),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(OutlineContoursTest, SplineControlsImplyOnCurvePointsHalfwayBetweenThem) {
  OutlineContours contours(kSquaredTolerance);
  contours.BeginContour({0, 0});
  // Flat controls: the only nodes are the implied midpoint and the end.
  const OutlinePoint spline[] = {{2, 0}, {4, 2}, {6, 6}};
  contours.AddQSpline(spline);
  contours.FinishContour();
  const std::vector<OutlinePoint> points = ContourPoints(contours, 0);
  bool has_midpoint = false;
  for (const OutlinePoint& p : points) {
    has_midpoint = has_midpoint || (p.x == 3 && p.y == 1);
  }
  EXPECT_TRUE(has_midpoint);
}

TEST(OutlineContoursTest, MeasuresEdgesAndStartsWhereTheWalkEnds) {
  OutlineContours contours;
  contours.BeginContour({0, 0});
  const OutlinePoint rest[] = {{3, 0}, {3, 4}};
  contours.AddPolyline(rest);
  contours.FinishContour();
  ASSERT_EQ(contours.Contours().size(), 1u);
  const OutlineContour contour = contours.Contours()[0];
  ASSERT_EQ(contour.node_count, 3u);
  // The walk takes one step more than there are nodes: it ends on the second.
  const OutlineNode& first = contours.Nodes()[contour.first];
  EXPECT_EQ(first.x, 3);
  EXPECT_EQ(first.y, 0);
  EXPECT_EQ(first.dx, 0);
  EXPECT_EQ(first.dy, 4);
  EXPECT_EQ(first.squared_length, 16);
  EXPECT_EQ(first.length, 4);
  const OutlineNode& closing = contours.Nodes()[first.next];
  EXPECT_EQ(closing.dx, -3);
  EXPECT_EQ(closing.dy, -4);
  EXPECT_EQ(closing.length, 5);
  EXPECT_EQ(contours.Nodes()[closing.next].prev, first.next);
}

TEST(OutlineContoursTest, RepeatedPointsLeaveOneNode) {
  OutlineContours contours;
  contours.BeginContour({0, 0});
  const OutlinePoint rest[] = {{5, 0}, {5, 0}, {5, 5}, {5, 5}, {5, 5}, {0, 0}};
  contours.AddPolyline(rest);
  contours.FinishContour();
  ASSERT_EQ(contours.Contours().size(), 1u);
  // The closing point equals the start: the walk removes the first node and
  // keeps a single node there.
  EXPECT_EQ(contours.Contours()[0].node_count, 3u);
  for (const OutlineNode& node : contours.Nodes()) {
    EXPECT_GT(node.squared_length, 0);
  }
}

TEST(OutlineContoursTest, AContourOfOnePointIsLeftOut) {
  OutlineContours contours;
  contours.BeginContour({2, 2});
  const OutlinePoint rest[] = {{2, 2}, {2, 2}};
  contours.AddPolyline(rest);
  contours.FinishContour();
  EXPECT_TRUE(contours.Empty());
  EXPECT_EQ(contours.NodeCount(), 0u);
}

TEST(OutlineContoursTest, CubicsAreHalvedUntilTheirMidpointsMeetTheChord) {
  OutlineContours contours(kSquaredTolerance);
  contours.BeginContour({0, 0});
  // A symmetric arch 12 px wide, 6 px high at its middle.
  contours.AddBezierNode(0, 8, 12, 8, 12, 0);
  contours.FinishContour();
  const std::vector<OutlinePoint> points = ContourPoints(contours, 0);
  ASSERT_GT(points.size(), 4u);
  for (const OutlinePoint& p : points) {
    // Every node lies on the curve x(t) = 12(3t^2 - 2t^3), y(t) = 24t(1 - t).
    if (p.y > 0) {
      const double t = 0.5 - std::sqrt(0.25 - p.y / 24);
      const double x = 12 * (3 * t * t - 2 * t * t * t);
      const double mirrored = 12 - x;
      EXPECT_TRUE(std::abs(p.x - x) < 1e-4 || std::abs(p.x - mirrored) < 1e-4) << p.x << "," << p.y;
      // Stored in single precision.
      EXPECT_EQ(p.x, static_cast<double>(static_cast<float>(p.x)));
    }
  }
}

TEST(OutlineContoursTest, ACubicSplineRecordIsFlattenedTripleByTriple) {
  OutlineContours contours(kSquaredTolerance);
  contours.BeginContour({0, 0});
  const OutlinePoint cubics[] = {{0, 8}, {12, 8}, {12, 0}, {12, -8}, {0, -8}, {0, 0}};
  contours.AddCSpline(cubics);
  contours.RemoveLastNode();
  contours.FinishContour();
  const std::vector<OutlinePoint> points = ContourPoints(contours, 0);
  ASSERT_GT(points.size(), 8u);
  double top = 0;
  double bottom = 0;
  for (const OutlinePoint& p : points) {
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  EXPECT_DOUBLE_EQ(top, 6);
  EXPECT_DOUBLE_EQ(bottom, -6);
}

TEST(OutlineContoursTest, AWildCurveStopsSplittingAtADepthLimit) {
  OutlineContours contours(kSquaredTolerance);
  contours.BeginContour({0, 0});
  const OutlinePoint spline[] = {{1e12, 1e12}, {1, 0}};
  contours.AddQSpline(spline);
  contours.FinishContour();
  ASSERT_EQ(contours.Contours().size(), 1u);
  EXPECT_LE(contours.Contours()[0].node_count, 65537u);
}

TEST(OutlineContoursTest, TooManyNodesAreOutOfMemory) {
  OutlineContours contours;
  contours.BeginContour({0, 0});
  std::vector<OutlinePoint> many(OutlineContours::kMaxNodes, OutlinePoint{1, 1});
  try {
    contours.AddPolyline(many);
    FAIL() << "no exception";
  } catch (const TextException& e) {
    EXPECT_EQ(e.Message(), "Not enough memory");
  }
}

}  // namespace
}  // namespace captrix
