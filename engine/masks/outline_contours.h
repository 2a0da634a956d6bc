#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace captrix {

// A point of a contour, in pixels, x to the right and y upwards.
struct OutlinePoint {
  double x = 0;
  double y = 0;
};

// One node of a closed contour and the edge from it to the next node:
// (x, y) to (x + dx, y + dy). `next` and `prev` index the contour's nodes
// (a ring in outline order).
struct OutlineNode {
  std::uint32_t next = 0;
  std::uint32_t prev = 0;
  double x = 0;
  double y = 0;
  double dx = 0;
  double dy = 0;
  double length = 0;
  double squared_length = 0;
};

struct OutlineContour {
  std::uint32_t first = 0;  // index of its first node
  std::uint32_t node_count = 0;
};

// The closed polygonal contours of one shape, made by flattening lines,
// quadratic splines and cubic curves. A contour is begun at a point, grown
// by the producers, each of which continues from the contour's last node,
// and finished, which measures its edges and links it into the list.
class OutlineContours {
 public:
  // The most nodes the contours of one shape may have; more fail the build
  // as out of memory.
  static constexpr std::size_t kMaxNodes = std::size_t{1} << 22;

  // `squared_tolerance`: how close, in pixels squared, a curve's midpoint
  // must lie to its chord's midpoint for the chord to stand for it.
  explicit OutlineContours(double squared_tolerance = 0) : squared_tolerance_(squared_tolerance) {}

  void Clear();

  void BeginContour(OutlinePoint start);
  // One node per point, in order.
  void AddPolyline(std::span<const OutlinePoint> points);
  // A quadratic B-spline from the last node through controls p0..pn-2 to
  // pn-1, with on-curve points implied halfway between consecutive controls
  // (n >= 2).
  void AddQSpline(std::span<const OutlinePoint> points);
  // Cubic Beziers from the last node, as (control, control, end) triples.
  void AddCSpline(std::span<const OutlinePoint> points);
  // A vector symbol's straight segment to (x, y).
  void AddVectorNode(float x, float y);
  // A vector symbol's cubic segment, controls next to the start and the end.
  void AddBezierNode(float x1, float y1, float x2, float y2, float x3, float y3);
  // Drops the contour's last node.
  void RemoveLastNode();
  // Measures the contour's edges (ComputeEdges) and links it into the list.
  // A contour whose points all coincide is left out.
  void FinishContour();

  std::span<const OutlineContour> Contours() const { return contours_; }
  std::span<const OutlineNode> Nodes() const { return nodes_; }
  std::span<OutlineNode> Nodes() { return nodes_; }
  // Nodes of all finished contours.
  std::size_t NodeCount() const { return nodes_.size(); }
  bool Empty() const { return contours_.empty(); }

 private:
  void Append(OutlinePoint point);
  void SubdivideQuadratic(OutlinePoint p0, OutlinePoint control, OutlinePoint p2, int depth);
  void SubdivideCubic(OutlinePoint p0, OutlinePoint c1, OutlinePoint c2, OutlinePoint p3,
                      int depth);
  void SubdivideCubicSingle(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                            float y3, int depth);
  void ComputeEdges();

  double squared_tolerance_;
  std::vector<OutlinePoint> pending_;  // the contour being made, in order
  std::vector<OutlineNode> nodes_;
  std::vector<OutlineContour> contours_;
};

}  // namespace captrix
