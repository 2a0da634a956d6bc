#include "engine/masks/outline_contours.h"

#include <cmath>

#include "engine/core/text_exception.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// Each split brings a curve's midpoint four times closer to its chord; 16
// levels flatten a bulge of 4^16 tolerances, far beyond any grid, and keep a
// wild curve from spawning nodes without end.
constexpr int kMaxSubdivisionDepth = 16;

template <typename T>
struct Point2 {
  T x;
  T y;
};

template <typename T>
Point2<T> Midpoint(Point2<T> a, Point2<T> b) {
  return Point2<T>{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Flattens the cubic from p0 to p3 (controls c1, c2) by halving it while its
// midpoint lies farther than the tolerance from the chord's midpoint; hands
// the split points to `emit` in order, p0 and p3 left out. T is the
// precision of the curve's own coordinates.
template <typename T, typename Emit>
void FlattenCubic(Point2<T> p0, Point2<T> c1, Point2<T> c2, Point2<T> p3, double squared_tolerance,
                  int depth, Emit& emit) {
  const Point2<T> p01 = Midpoint(p0, c1);
  const Point2<T> p12 = Midpoint(c1, c2);
  const Point2<T> p23 = Midpoint(c2, p3);
  const Point2<T> p012 = Midpoint(p01, p12);
  const Point2<T> p123 = Midpoint(p12, p23);
  const Point2<T> m = Midpoint(p012, p123);
  const Point2<T> chord = Midpoint(p0, p3);
  const T ex = m.x - chord.x;
  const T ey = m.y - chord.y;
  const T squared = ex * ex + ey * ey;
  if (!(static_cast<double>(squared) > squared_tolerance) || depth >= kMaxSubdivisionDepth) {
    return;
  }
  FlattenCubic(p0, p01, p012, m, squared_tolerance, depth + 1, emit);
  emit(m);
  FlattenCubic(m, p123, p23, p3, squared_tolerance, depth + 1, emit);
}

}  // namespace

void OutlineContours::Clear() {
  pending_.clear();
  nodes_.clear();
  contours_.clear();
}

void OutlineContours::Append(OutlinePoint point) {
  if (pending_.size() + nodes_.size() >= kMaxNodes) {
    throw TextException(LoadResString(ids::kNotEnoughMemory));
  }
  pending_.push_back(point);
}

void OutlineContours::BeginContour(OutlinePoint start) {
  pending_.clear();
  Append(start);
}

void OutlineContours::AddPolyline(std::span<const OutlinePoint> points) {
  for (const OutlinePoint& point : points) {
    Append(point);
  }
}

void OutlineContours::AddQSpline(std::span<const OutlinePoint> points) {
  const std::size_t n = points.size();
  if (n < 2 || pending_.empty()) {
    return;
  }
  for (std::size_t i = 0; i + 2 < n; ++i) {
    const OutlinePoint mid{(points[i].x + points[i + 1].x) / 2,
                           (points[i].y + points[i + 1].y) / 2};
    SubdivideQuadratic(pending_.back(), points[i], mid, 0);
    Append(mid);
  }
  SubdivideQuadratic(pending_.back(), points[n - 2], points[n - 1], 0);
  Append(points[n - 1]);
}

void OutlineContours::SubdivideQuadratic(OutlinePoint p0, OutlinePoint control, OutlinePoint p2,
                                         int depth) {
  for (;; ++depth) {
    const double ex = control.x - (p0.x + p2.x) / 2;
    const double ey = control.y - (p0.y + p2.y) / 2;
    if (!(ex * ex + ey * ey > squared_tolerance_) || depth >= kMaxSubdivisionDepth) {
      return;
    }
    const OutlinePoint left{(p0.x + control.x) / 2, (p0.y + control.y) / 2};
    const OutlinePoint right{(p2.x + control.x) / 2, (p2.y + control.y) / 2};
    const OutlinePoint split{(left.x + right.x) / 2, (left.y + right.y) / 2};
    SubdivideQuadratic(p0, left, split, depth + 1);
    Append(split);
    p0 = split;
    control = right;
  }
}

void OutlineContours::AddCSpline(std::span<const OutlinePoint> points) {
  if (pending_.empty()) {
    return;
  }
  for (std::size_t i = 0; i + 3 <= points.size(); i += 3) {
    SubdivideCubic(pending_.back(), points[i], points[i + 1], points[i + 2], 0);
    Append(points[i + 2]);
  }
}

void OutlineContours::SubdivideCubic(OutlinePoint p0, OutlinePoint c1, OutlinePoint c2,
                                     OutlinePoint p3, int depth) {
  auto emit = [this](Point2<double> p) { Append(OutlinePoint{p.x, p.y}); };
  FlattenCubic<double>({p0.x, p0.y}, {c1.x, c1.y}, {c2.x, c2.y}, {p3.x, p3.y}, squared_tolerance_,
                       depth, emit);
}

void OutlineContours::AddVectorNode(float x, float y) {
  Append(OutlinePoint{static_cast<double>(x), static_cast<double>(y)});
}

void OutlineContours::AddBezierNode(float x1, float y1, float x2, float y2, float x3, float y3) {
  if (pending_.empty()) {
    return;
  }
  // A vector symbol's points are single precision, and so is its flattening.
  const OutlinePoint start = pending_.back();
  SubdivideCubicSingle(static_cast<float>(start.x), static_cast<float>(start.y), x1, y1, x2, y2, x3,
                       y3, 0);
  Append(OutlinePoint{static_cast<double>(x3), static_cast<double>(y3)});
}

void OutlineContours::SubdivideCubicSingle(float x0, float y0, float x1, float y1, float x2,
                                           float y2, float x3, float y3, int depth) {
  auto emit = [this](Point2<float> p) {
    Append(OutlinePoint{static_cast<double>(p.x), static_cast<double>(p.y)});
  };
  FlattenCubic<float>({x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}, squared_tolerance_, depth, emit);
}

void OutlineContours::RemoveLastNode() {
  if (!pending_.empty()) {
    pending_.pop_back();
  }
}

void OutlineContours::FinishContour() {
  ComputeEdges();
  pending_.clear();
}

// Measures every edge. Walking from the first node, each node is measured
// against its successor; a successor at the same point is removed and the
// node measured again against the next one. The walk takes one step more
// than there are nodes, a removal using up a step, so that every remaining
// node is measured; the contour then starts where the walk ends, since its
// former first node may be gone.
void OutlineContours::ComputeEdges() {
  const std::size_t n = pending_.size();
  if (n == 0) {
    return;
  }
  struct Measure {
    std::uint32_t next;
    double dx, dy, squared_length;
  };
  std::vector<Measure> ring(n);
  for (std::size_t i = 0; i < n; ++i) {
    ring[i].next = static_cast<std::uint32_t>((i + 1) % n);
  }
  std::size_t count = n;
  std::uint32_t current = 0;
  for (std::size_t steps = n + 1; steps > 0; --steps) {
    const std::uint32_t successor = ring[current].next;
    const double dx = pending_[successor].x - pending_[current].x;
    const double dy = pending_[successor].y - pending_[current].y;
    const double squared = dx * dx + dy * dy;
    if (squared == 0) {
      if (count == 1) {
        return;  // every point coincides: nothing to enclose
      }
      ring[current].next = ring[successor].next;
      --count;
      continue;
    }
    ring[current].dx = dx;
    ring[current].dy = dy;
    ring[current].squared_length = squared;
    current = successor;
  }
  if (count < 2) {
    return;
  }
  const auto first = static_cast<std::uint32_t>(nodes_.size());
  std::uint32_t at = current;
  for (std::size_t k = 0; k < count; ++k) {
    OutlineNode node;
    node.x = pending_[at].x;
    node.y = pending_[at].y;
    node.dx = ring[at].dx;
    node.dy = ring[at].dy;
    node.squared_length = ring[at].squared_length;
    node.length = std::sqrt(node.squared_length);
    node.next = first + static_cast<std::uint32_t>((k + 1) % count);
    node.prev = first + static_cast<std::uint32_t>((k + count - 1) % count);
    nodes_.push_back(node);
    at = ring[at].next;
  }
  contours_.push_back(OutlineContour{first, static_cast<std::uint32_t>(count)});
}

}  // namespace captrix
