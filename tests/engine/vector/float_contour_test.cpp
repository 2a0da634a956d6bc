/*
 * Tests the float contour model: how nodes are saved to and loaded from raw float records, node
 * equality, bounds and reversal, contour validation and cleaning, orientation, upward ray
 * crossings for point-in-polygon parity, freeing of long contour lists, and the reference-counted
 * AISymbol list. The helpers Path and EndPoints build contours from a small text language and
 * print them back, so most expectations read as short strings. The AISymbol test uses the global
 * symbol list, so it compares against the head it finds at the start rather than an empty list.
 */
#include "engine/vector/float_contour.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/vector/ai_symbol.h"

namespace captrix {
namespace {

// A contour from a compact description: "m x y" starts, "l x y" adds a
// line, "c x1 y1 x2 y2 x3 y3" a curve.
std::unique_ptr<FloatContour> Path(const std::string& text) {
  auto contour = std::make_unique<FloatContour>();
  std::istringstream in(text);
  std::string op;
  while (in >> op) {
    // "m" only sets the start point and adds no node; unknown words are skipped.
    if (op == "m") {
      in >> contour->start_x >> contour->start_y;
    } else if (op == "l") {
      // Zeroed so that a description cut short leaves a zero coordinate rather than an unset one.
      float x = 0;
      float y = 0;
      in >> x >> y;
      contour->AppendNode(std::make_unique<FloatVector>(x, y));
    } else if (op == "c") {
      // Operand order matches the FloatBezier constructor: the first control, then the second
      // control, then the end point.
      std::array<float, 6> v{};
      for (float& value : v) {
        in >> value;
      }
      contour->AppendNode(std::make_unique<FloatBezier>(v[0], v[1], v[2], v[3], v[4], v[5]));
    }
  }
  return contour;
}

// The contour's end points, as text.
std::string EndPoints(const FloatContour& contour) {
  // The start point comes first, then each node as "l" or "c" with its end point; for example "m 0
  // 0 l 10 0" prints as "0,0: l10,0".
  std::ostringstream out;
  out << contour.start_x << "," << contour.start_y << ":";
  for (const FloatNode* node = contour.first.get(); node != nullptr; node = node->next.get()) {
    out << " " << (node->kind == FloatNode::kCurve ? "c" : "l") << node->EndPoint().x << ","
        << node->EndPoint().y;
  }
  return out.str();
}

// Copies with memcpy rather than reading the bytes as floats in place; bytes must hold count
// floats.
std::vector<float> Floats(const std::byte* bytes, std::size_t count) {
  std::vector<float> values(count);
  std::memcpy(values.data(), bytes, count * sizeof(float));
  return values;
}

// A curve is saved as six floats, 24 bytes, with the end point before both controls: (1,2,3,4,5,6)
// is stored as 5,6,1,2,3,4. Load returns 0 on success.
TEST(FloatNodeTest, ACurveRecordPutsItsEndPointFirst) {
  const FloatBezier curve(1, 2, 3, 4, 5, 6);
  std::array<std::byte, FloatNode::kMaxRecordSize> record{};
  ASSERT_EQ(curve.Save(record), 24);
  EXPECT_EQ(Floats(record.data(), 6), (std::vector<float>{5, 6, 1, 2, 3, 4}));
  FloatBezier loaded;
  ASSERT_EQ(loaded.Load(record), 0);
  EXPECT_TRUE(loaded.IsEqual(curve));
  EXPECT_EQ(loaded.x1, 1);
  EXPECT_EQ(loaded.y2, 4);
  EXPECT_EQ(loaded.x3, 5);
}

// A line record is just its two floats; Load is given exactly those 8 bytes.
TEST(FloatNodeTest, ALineRecordIsItsPoint) {
  const FloatVector line(-1.5f, 2.25f);
  std::array<std::byte, FloatNode::kMaxRecordSize> record{};
  ASSERT_EQ(line.Save(record), 8);
  EXPECT_EQ(Floats(record.data(), 2), (std::vector<float>{-1.5f, 2.25f}));
  FloatVector loaded;
  ASSERT_EQ(loaded.Load(std::span(record).first(8)), 0);
  EXPECT_TRUE(loaded.IsEqual(line));
}

// The record's length selects the format. A line given the full buffer, or a curve given only 8
// bytes, returns 6 and keeps its old values.
TEST(FloatNodeTest, ARecordOfTheOtherKindsSizeIsABadFormat) {
  std::array<std::byte, FloatNode::kMaxRecordSize> record{};
  FloatBezier(9, 9, 9, 9, 9, 9).Save(record);
  FloatVector line(1, 2);
  EXPECT_EQ(line.Load(record), 6);
  EXPECT_EQ(line.x, 1);
  EXPECT_EQ(line.y, 2);
  FloatBezier curve(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(curve.Load(std::span(record).first(8)), 6);
  EXPECT_TRUE(curve.IsEqual(FloatBezier(1, 2, 3, 4, 5, 6)));
}

// The same end point is not enough: the kind and every control must match too.
TEST(FloatNodeTest, EqualityNeedsTheSameKind) {
  EXPECT_FALSE(FloatVector(5, 6).IsEqual(FloatBezier(0, 0, 0, 0, 5, 6)));
  EXPECT_FALSE(FloatBezier(0, 0, 0, 0, 5, 6).IsEqual(FloatVector(5, 6)));
  EXPECT_FALSE(FloatBezier(0, 0, 0, 1, 5, 6).IsEqual(FloatBezier(0, 0, 0, 0, 5, 6)));
}

// Bounds cover only the node's own three points, controls included. For (-3,7,4,7,1,2) the y
// values are 7, 7 and 2 and the x values are -3, 4 and 1.
TEST(FloatNodeTest, BoundsAndTopPoint) {
  const FloatBezier curve(-3, 7, 4, 7, 1, 2);
  EXPECT_EQ(curve.MaxY(), 7);
  EXPECT_EQ(curve.MinY(), 2);
  EXPECT_EQ(curve.MinX(), -3);
  EXPECT_EQ(curve.MaxX(), 4);
  // Equal heights: the first control comes before the second.
  EXPECT_EQ(curve.TopPoint(), (FloatPoint{-3, 7}));
  // All three points are at height 2, and the end point wins the tie over both controls.
  EXPECT_EQ(FloatBezier(0, 2, 9, 2, 5, 2).TopPoint(), (FloatPoint{5, 2}));
  EXPECT_EQ(curve.StartTangentPoint(), (FloatPoint{-3, 7}));
}

// Reverse takes the point the reversed node must end at and returns the old end point.
// (1,2,3,4,5,6) with end (-1,-2) becomes (3,4,1,2,-1,-2) and returns (5,6). Offset then shifts all
// three points by (1,1).
TEST(FloatNodeTest, ReversingACurveSwapsItsControls) {
  FloatBezier curve(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(curve.Reverse({-1, -2}), (FloatPoint{5, 6}));
  EXPECT_TRUE(curve.IsEqual(FloatBezier(3, 4, 1, 2, -1, -2)));
  curve.Offset(1, 1);
  EXPECT_TRUE(curve.IsEqual(FloatBezier(4, 5, 2, 3, 0, -1)));
}

struct ValidateCase {
  std::string name;
  std::string path;
  bool usable;
  // Checked only when the case is usable.
  std::string after;  // the end points once validated
};

// Makes gtest name a failing case by its path text.
void PrintTo(const ValidateCase& c, std::ostream* os) {
  *os << c.path;
}

class ValidateTest : public ::testing::TestWithParam<ValidateCase> {};

// Validate both returns the verdict and changes the contour in place, closing and cleaning it.
TEST_P(ValidateTest, DecidesClosesAndCleans) {
  std::unique_ptr<FloatContour> contour = Path(GetParam().path);
  EXPECT_EQ(contour->Validate(), GetParam().usable);
  if (GetParam().usable) {
    EXPECT_EQ(EndPoints(*contour), GetParam().after);
  }
}

// An open square gains a line back to its start. A repeated point and a curve that ends where it
// began are removed. Two lines are refused while a line and a curve are kept, and a contour
// cleaned down to two lines is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidateTest,
    ::testing::Values(
        ValidateCase{"TwoLines", "m 0 0 l 10 0 l 10 10", false, ""},
        ValidateCase{"LineAndCurve", "m 0 0 l 10 0 c 10 10 0 10 0 0", true, "0,0: l10,0 c0,0"},
        ValidateCase{"OneNode", "m 0 0 c 5 5 10 5 0 0", false, ""},
        ValidateCase{"NoNode", "m 3 3", false, ""},
        ValidateCase{"SquareGainsItsClosingLine", "m 0 0 l 100 0 l 100 100 l 0 100", true,
                     "0,0: l100,0 l100,100 l0,100 l0,0"},
        ValidateCase{"RepeatedPointGoes", "m 0 0 l 10 0 l 10 0 l 10 10 l 0 0", true,
                     "0,0: l10,0 l10,10 l0,0"},
        ValidateCase{"ACurveBackToItsStartGoes", "m 0 0 l 10 0 c 20 5 20 -5 10 0 l 10 10 l 0 0",
                     true, "0,0: l10,0 l10,10 l0,0"},
        // Worn down to nothing by the cleaning: refused, not left empty.
        ValidateCase{"AllOnePoint", "m 0 0 l 0 0 l 0 0 l 0 0", false, ""},
        ValidateCase{"TwoLinesLeftAfterCleaning", "m 0 0 l 10 0 l 10 0 l 0 0", false, ""}),
    [](const auto& param) { return param.param.name; });

// With y up, 0,0 to 0,100 to 100,100 runs clockwise and gives +1. Reverse flips orientation itself
// and keeps the start point, and ComputeOrientation agrees with the result afterwards.
TEST(FloatContourTest, OrientationIsPositiveClockwise) {
  std::unique_ptr<FloatContour> clockwise = Path("m 0 0 l 0 100 l 100 100 l 100 0 l 0 0");
  clockwise->ComputeOrientation();
  EXPECT_EQ(clockwise->orientation, 1);
  std::unique_ptr<FloatContour> anticlockwise = Path("m 0 0 l 100 0 l 100 100 l 0 100 l 0 0");
  anticlockwise->ComputeOrientation();
  EXPECT_EQ(anticlockwise->orientation, -1);

  clockwise->Reverse();
  EXPECT_EQ(clockwise->orientation, -1);
  EXPECT_EQ(EndPoints(*clockwise), "0,0: l100,0 l100,100 l0,100 l0,0");
  clockwise->ComputeOrientation();
  EXPECT_EQ(clockwise->orientation, -1);
}

TEST(FloatContourTest, OrientationAtACurvedTop) {
  // A circle of four arcs, clockwise; its top is a curve's end point, then a
  // control point as the circle is turned.
  std::unique_ptr<FloatContour> circle = Path(
      "m -10 0 c -10 5.5 -5.5 10 0 10 c 5.5 10 10 5.5 10 0 "
      "c 10 -5.5 5.5 -10 0 -10 c -5.5 -10 -10 -5.5 -10 0");
  // The circle's highest point (0,10) is a curve's end point.
  circle->ComputeOrientation();
  EXPECT_EQ(circle->orientation, 1);
  // Here both controls at y 20 tie for the top, so a control point decides the orientation.
  std::unique_ptr<FloatContour> peaked = Path("m -10 0 c -10 20 10 20 10 0 l -10 0");
  peaked->ComputeOrientation();
  EXPECT_EQ(peaked->orientation, 1);
  peaked->Reverse();
  peaked->ComputeOrientation();
  EXPECT_EQ(peaked->orientation, -1);
}

// IsEqual also compares orientation, so both copies get the same value before one is reversed.
TEST(FloatContourTest, ReversingTwiceGivesTheSameContour) {
  const std::unique_ptr<FloatContour> original = Path("m 0 0 l 10 0 c 12 4 8 8 10 10 l 0 10 l 0 0");
  original->orientation = 1;
  std::unique_ptr<FloatContour> contour = Path("m 0 0 l 10 0 c 12 4 8 8 10 10 l 0 10 l 0 0");
  contour->orientation = 1;
  contour->Reverse();
  EXPECT_FALSE(contour->IsEqual(*original));
  EXPECT_EQ(EndPoints(*contour), "0,0: l0,10 l10,10 c10,0 l0,0");
  // The third node is the curve, as the "c" in the expected string shows.
  const auto* curve = static_cast<const FloatBezier*>(contour->first->next->next.get());
  // The curve from (10,0) via (12,4) and (8,8) to (10,10) becomes one from (10,10) via (8,8) and
  // (12,4) to (10,0).
  EXPECT_TRUE(curve->IsEqual(FloatBezier(8, 8, 12, 4, 10, 0)));
  contour->Reverse();
  EXPECT_TRUE(contour->IsEqual(*original));
}

// A missing closing node, a moved point or a different orientation each break equality.
TEST(FloatContourTest, EqualityComparesOrientationStartAndEveryNode) {
  const auto a = Path("m 0 0 l 1 0 l 1 1 l 0 0");
  EXPECT_TRUE(a->IsEqual(*Path("m 0 0 l 1 0 l 1 1 l 0 0")));
  EXPECT_FALSE(a->IsEqual(*Path("m 0 0 l 1 0 l 1 1")));
  EXPECT_FALSE(a->IsEqual(*Path("m 0 0 l 1 0 l 1 2 l 0 0")));
  auto b = Path("m 0 0 l 1 0 l 1 1 l 0 0");
  b->orientation = -1;
  EXPECT_FALSE(a->IsEqual(*b));
}

struct RayCase {
  std::string name;
  float qx;
  float qy;
  // Whether the upward ray from (qx, qy) crosses the segment.
  bool crosses;
};

void PrintTo(const RayCase& c, std::ostream* os) {
  *os << "(" << c.qx << ", " << c.qy << ")";
}

class CrossesRayUpTest : public ::testing::TestWithParam<RayCase> {};

// The horizontal segment from (0, 10) to (10, 10), the second node of a
// contour. Its start vertex (0, 10) has the contour coming up from (-5, 0):
// the ray through it passes from one side to the other.
TEST_P(CrossesRayUpTest, HorizontalSegment) {
  // The segment's start (0,10) is passed explicitly as sx, sy, and the contour's first node as the
  // last argument.
  const auto contour = Path("m -5 0 l 0 10 l 10 10 l -5 0");
  const FloatNode* segment = contour->first->next.get();
  EXPECT_EQ(segment->CrossesRayUp(GetParam().qx, GetParam().qy, 0, 10, contour->first.get()),
            GetParam().crosses);
}

// The end vertex (10,10) does not count; the start vertex counts because the contour passes
// through it. A point at the segment's own height is not counted.
INSTANTIATE_TEST_SUITE_P(Table, CrossesRayUpTest,
                         ::testing::Values(RayCase{"Below", 5, 5, true},
                                           RayCase{"BelowTheEnd", 10, 5, false},
                                           RayCase{"Above", 5, 15, false},
                                           RayCase{"LeftOfTheSpan", -1, 5, false},
                                           RayCase{"ThroughTheStartVertex", 0, 5, true},
                                           RayCase{"AtTheHeight", 5, 10, false}),
                         [](const auto& param) { return param.param.name; });

TEST(CrossesRayUpTest, AVertexWithBothNeighboursOnOneSideIsNotCrossed) {
  // (0, 10) is the left tip of a wedge: both neighbours lie to its right.
  const auto wedge = Path("m 10 0 l 0 10 l 10 10 l 10 0");
  const FloatNode* segment = wedge->first->next.get();
  // The ray through the tip would touch the contour without passing through, so it does not count.
  EXPECT_FALSE(segment->CrossesRayUp(0, 5, 0, 10, wedge->first.get()));
}

TEST(CrossesRayUpTest, ACurveIsTestedOnItsChord) {
  const auto contour = Path("m 0 0 c 0 50 10 50 10 0 l 0 0");
  // (5,10) lies under the arch but above the chord (0,0)–(10,0), so it is not crossed. Below the
  // chord the curve answers exactly as a line to (10,0) would.
  EXPECT_FALSE(contour->first->CrossesRayUp(5, 10, 0, 0, contour->first.get()));
  EXPECT_TRUE(contour->first->CrossesRayUp(5, -10, 0, 0, contour->first.get()) ==
              FloatVector(10, 0).CrossesRayUp(5, -10, 0, 0, contour->first.get()));
}

// Parity over all nodes decides whether a point lies in the contour.
TEST(CrossesRayUpTest, ParityOverAContourIsPointInPolygon) {
  const auto contour = Path("m 0 0 l 0 10 l 10 10 l 10 0 l 0 0");
  // Each node is tested from the previous node's end point, starting from the contour's start.
  const auto inside = [&contour](float qx, float qy) {
    int crossings = 0;
    float sx = contour->start_x;
    float sy = contour->start_y;
    for (const FloatNode* node = contour->first.get(); node != nullptr; node = node->next.get()) {
      crossings += node->CrossesRayUp(qx, qy, sx, sy, contour->first.get()) ? 1 : 0;
      sx = node->EndPoint().x;
      sy = node->EndPoint().y;
    }
    return crossings % 2 == 1;
  };
  EXPECT_TRUE(inside(5, 5));
  // A point just inside the corner (0,10) still counts once; points right of, above and left of
  // the square count an even number of times.
  EXPECT_TRUE(inside(0.5f, 9.5f));
  EXPECT_FALSE(inside(15, 5));
  EXPECT_FALSE(inside(5, 12));
  EXPECT_FALSE(inside(-3, 5));
}

TEST(FloatContourTest, ALongContourIsFreedWithoutDeepRecursion) {
  auto contour = std::make_unique<FloatContour>();
  FloatNode* last = nullptr;
  // 300000 nodes are chained through next. Freeing them by nested unique_ptr destructors would
  // recurse once per node.
  for (int i = 0; i < 300000; ++i) {
    auto node = std::make_unique<FloatVector>(static_cast<float>(i), 0.0f);
    FloatNode* raw = node.get();
    if (last == nullptr) {
      contour->first = std::move(node);
    } else {
      last->next = std::move(node);
    }
    last = raw;
  }
  std::unique_ptr<FloatContour> list = std::move(contour);
  list->next = Path("m 0 0 l 1 1 l 2 0 l 0 0");
  // Frees both contours in the list and leaves the caller's pointer null.
  DeleteContourList(list);
  EXPECT_EQ(list, nullptr);
}

TEST(AISymbolTest, NewSymbolsGoFirstAndLeaveTheListIntact) {
  // The list may already hold symbols, so the head at the start is saved.
  AISymbol* base = AISymbol::First();
  // Each Create puts the new symbol at the head with one reference and SavedIndex 0.
  AISymbolRef a = AISymbol::Create();
  AISymbolRef b = AISymbol::Create();
  AISymbolRef c = AISymbol::Create();
  EXPECT_EQ(AISymbol::First(), c.get());
  EXPECT_EQ(c->Next(), b.get());
  EXPECT_EQ(b->Previous(), c.get());
  EXPECT_EQ(b->ReferenceCount(), 1);
  EXPECT_EQ(b->SavedIndex(), 0);

  // The copy is a second reference, so b.Reset leaves the symbol linked.
  AISymbolRef shared = b;
  b.Reset();
  EXPECT_EQ(c->Next(), shared.get());  // still held once
  // Dropping the last reference unlinks the symbol and mends both neighbours' links.
  shared.Reset();                      // not the head
  EXPECT_EQ(c->Next(), a.get());
  EXPECT_EQ(a->Previous(), c.get());
  // Removing the head makes the next symbol the head, with no previous symbol.
  c.Reset();  // the head
  EXPECT_EQ(AISymbol::First(), a.get());
  EXPECT_EQ(a->Previous(), nullptr);
  // The contours belong to the symbol and go with it when its last reference is reset.
  a->contours = Path("m 0 0 l 1 0 l 1 1 l 0 0");
  a.Reset();
  EXPECT_EQ(AISymbol::First(), base);
}

}  // namespace
}  // namespace captrix
