#include "engine/masks/scan_converter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/text_exception.h"

namespace captrix {
namespace {

using Polygon = std::vector<OutlinePoint>;

constexpr double kInsideCap = 100;
constexpr double kOutsideCap = 7;

OutlineContours MakeContours(const std::vector<Polygon>& polygons) {
  OutlineContours contours;
  for (const Polygon& polygon : polygons) {
    contours.BeginContour(polygon.front());
    contours.AddPolyline(std::span(polygon).subspan(1));
    contours.FinishContour();
  }
  return contours;
}

// Even-odd by counting, for each lattice point, the edges its row crosses at
// or left of it; written apart from the converter's chains and heap.
bool OracleInside(const OutlineContours& contours, double x, double y) {
  int crossings = 0;
  for (const OutlineNode& node : contours.Nodes()) {
    const double x0 = node.x;
    const double y0 = node.y;
    const double x1 = node.x + node.dx;
    const double y1 = node.y + node.dy;
    if ((y - y0) * (y - y1) < 0 && x0 + (y - y0) * (x1 - x0) / (y1 - y0) <= x) {
      ++crossings;
    }
  }
  return crossings % 2 == 1;
}

// Converts and returns the inside cells as a picture, row y = top - 1 first.
std::vector<std::string> Picture(const DistanceGrid& grid) {
  std::vector<std::string> rows;
  for (std::int32_t j = grid.Height() - 1; j >= 0; --j) {
    std::string row;
    for (std::int32_t i = 0; i < grid.Width(); ++i) {
      row += grid.Outside()[grid.Index(i, j)] != 0 ? '.' : '#';
    }
    rows.push_back(row);
  }
  return rows;
}

void ExpectAgreesWithOracle(OutlineContours& contours, DistanceGrid& grid) {
  ScanConvert(contours, grid, kInsideCap, kOutsideCap);
  for (std::int32_t j = 0; j < grid.Height(); ++j) {
    for (std::int32_t i = 0; i < grid.Width(); ++i) {
      const double x = grid.Left() + i;
      const double y = grid.Bottom() + j;
      const std::uint32_t cell = grid.Index(i, j);
      const bool inside = OracleInside(contours, x, y);
      ASSERT_EQ(grid.Outside()[cell] == 0, inside) << "at " << x << ", " << y;
      ASSERT_EQ(grid.Distance()[cell], inside ? kInsideCap : kOutsideCap);
    }
  }
}

TEST(ScanConverterTest, AgreesWithAnEvenOddOracleOnRandomPolygons) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> quarter(0, 120);
  for (int round = 0; round < 300; ++round) {
    std::vector<Polygon> polygons;
    const int contour_count = 1 + round % 3;
    for (int c = 0; c < contour_count; ++c) {
      Polygon polygon;
      const int vertices = 3 + static_cast<int>(random() % 10);
      for (int v = 0; v < vertices; ++v) {
        // Quarter-pixel coordinates put many vertices and edges on the lattice.
        polygon.push_back({quarter(random) / 4.0, quarter(random) / 4.0});
      }
      polygons.push_back(polygon);
    }
    OutlineContours contours = MakeContours(polygons);
    if (contours.Empty()) {
      continue;
    }
    DistanceGrid grid;
    grid.Allocate(-3, 34, 37, 38);
    ExpectAgreesWithOracle(contours, grid);
  }
}

TEST(ScanConverterTest, NestedContoursOfEitherOrientationMakeAHole) {
  const Polygon outer{{0.5, 0.5}, {20.5, 0.5}, {20.5, 20.5}, {0.5, 20.5}};
  const Polygon same{{5.5, 5.5}, {15.5, 5.5}, {15.5, 15.5}, {5.5, 15.5}};
  const Polygon reversed{{5.5, 5.5}, {5.5, 15.5}, {15.5, 15.5}, {15.5, 5.5}};
  for (const Polygon& inner : {same, reversed}) {
    OutlineContours contours = MakeContours({outer, inner});
    DistanceGrid grid;
    grid.Allocate(-2, 23, 25, 25);
    ExpectAgreesWithOracle(contours, grid);
    EXPECT_EQ(grid.Outside()[grid.Index(2 + 10, 10 - grid.Bottom())], 1);  // (10, 10): the hole
    EXPECT_EQ(grid.Outside()[grid.Index(2 + 3, 10 - grid.Bottom())], 0);   // (3, 10): the ring
  }
}

TEST(ScanConverterTest, VerticesOnTheLatticeAreMovedUpAndCrossedOnce) {
  // A diamond whose vertices are all lattice points.
  OutlineContours contours = MakeContours({{{5, 0}, {10, 5}, {5, 10}, {0, 5}}});
  DistanceGrid grid;
  grid.Allocate(-2, 12, 14, 14);
  ScanConvert(contours, grid, kInsideCap, kOutsideCap);
  // Moved up by 1/256, the diamond takes in the lattice points on its upper
  // edges and leaves those on its lower edges; each row is crossed twice.
  const std::vector<std::string> expected = {
      "..............",  // y = 11
      ".......#......",  // y = 10: below the moved top vertex
      "......###.....",  // y = 9
      ".....#####....",  // y = 8
      "....#######...",  // y = 7
      "...#########..",  // y = 6
      "...#########..",  // y = 5: the row through the side vertices
      "....#######...",  // y = 4
      ".....#####....",  // y = 3
      "......###.....",  // y = 2
      ".......#......",  // y = 1
      "..............",  // y = 0: below the moved bottom vertex
      "..............",  // y = -1
      "..............",  // y = -2
  };
  EXPECT_EQ(Picture(grid), expected);
  for (const OutlineNode& node : contours.Nodes()) {
    EXPECT_EQ(node.x - std::floor(node.x), kScanNudge);
    EXPECT_EQ(node.y - std::floor(node.y), kScanNudge);
    // The edges still meet at the moved vertices.
    EXPECT_EQ(node.x + node.dx, contours.Nodes()[node.next].x);
    EXPECT_EQ(node.y + node.dy, contours.Nodes()[node.next].y);
  }
}

TEST(ScanConverterTest, HorizontalEdgesAndRowsPastTheShape) {
  OutlineContours contours = MakeContours({{{2, 2}, {8, 2}, {8, 6}, {2, 6}}});
  DistanceGrid grid;
  grid.Allocate(0, 10, 10, 10);  // rows y = 0 .. 9; the shape ends at 6
  ScanConvert(contours, grid, kInsideCap, kOutsideCap);
  for (std::int32_t y = 0; y < 10; ++y) {
    for (std::int32_t x = 0; x < 10; ++x) {
      std::uint32_t cell = 0;
      ASSERT_TRUE(grid.IndexOf(x, y, cell));
      const bool inside = x >= 3 && x <= 8 && y >= 3 && y <= 6;
      EXPECT_EQ(grid.Outside()[cell], inside ? 0 : 1) << x << ", " << y;
      EXPECT_EQ(grid.Distance()[cell], inside ? kInsideCap : kOutsideCap);
    }
  }
}

TEST(ScanConverterTest, NoNodesIsAFaultWithoutAMessage) {
  OutlineContours contours;
  DistanceGrid grid;
  grid.Allocate(0, 4, 4, 4);
  try {
    ScanConvert(contours, grid, kInsideCap, kOutsideCap);
    FAIL() << "converted";
  } catch (const TextException& e) {
    EXPECT_EQ(e.Message(), "");
  }
}

}  // namespace
}  // namespace captrix
