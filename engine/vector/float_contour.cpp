/*
 * Implements contour segments (straight lines and cubic Beziers) and contours as singly linked
 * lists that own their nodes. It covers bounds, ray-crossing tests, fixed-size float records, and
 * contour validation, orientation, reversal and comparison. A node stores only its end, and its
 * start is the previous node's end or the contour's start. So a node's Reverse takes the new end
 * and returns the old one, which FloatContour::Reverse threads through as it relinks the list.
 * Destructors unlink chains in a loop, so stack depth does not grow with length.
 */
#include "engine/vector/float_contour.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/core/errors.h"

namespace captrix {
namespace {

// Checks the size before writing anything, then copies each float in native byte order. For
// example, a curve writes 6 floats, which is 24 bytes.
void WriteFloats(std::span<std::byte> buffer, std::initializer_list<float> values) {
  if (buffer.size() < values.size() * sizeof(float)) {
    throw std::length_error("node record buffer too small");
  }
  std::size_t at = 0;
  for (const float value : values) {
    std::memcpy(buffer.data() + at, &value, sizeof(float));
    at += sizeof(float);
  }
}

// `index` counts floats, not bytes, and is not bounds-checked, so callers check the record's exact
// size first.
float ReadFloat(std::span<const std::byte> record, std::size_t index) {
  float value = 0;
  std::memcpy(&value, record.data() + index * sizeof(float), sizeof(float));
  return value;
}

// Whether a node list of `count` nodes can enclose an area.
bool IsUsable(std::size_t count, bool has_curve) {
  // For example, two nodes with a curve can go out along the curve and come back along a line, but
  // two lines only retrace a path.
  return count > 2 || (count == 2 && has_curve);
}

}  // namespace

FloatNode::~FloatNode() {
  // Unlinks the rest of the list node by node, so that a long contour does
  // not nest one destructor call per node.
  std::unique_ptr<FloatNode> rest = std::move(next);
  while (rest != nullptr) {
    rest = std::move(rest->next);
  }
}

bool FloatNode::SegmentCrossesRayUp(float qx, float qy, float sx, float sy, FloatPoint end,
                                    const FloatNode* first) const {
  const float ex = end.x;
  const float ey = end.y;
  // If both ends are at or below qy, the ray starting at qy cannot meet the segment.
  if (!(sy > qy) && !(ey > qy)) {
    return false;
  }
  if (sx == ex) {
    return false;  // vertical segments never count
  }
  // The half-open x span that holds the start and not the end.
  if (sx < ex ? !(sx <= qx && qx < ex) : !(ex < qx && qx <= sx)) {
    return false;
  }
  // For example, s=(0,0), e=(4,4), q=(1,0.5) gives y=1*4/4+0=1, which is at least 0.5, so the
  // segment is crossed.
  if (qx != sx) {
    // If both ends are at or above qy, the line at qx is too, so no interpolation is needed.
    if (sy >= qy && ey >= qy) {
      return true;
    }
    const float y = (qx - sx) * (ey - sy) / (ex - sx) + sy;
    return y >= qy;
  }
  // The ray meets the start vertex: it crosses when the contour passes
  // through the vertex from one side to the other.
  std::vector<const FloatNode*> ring;
  std::size_t self = 0;
  for (const FloatNode* node = first; node != nullptr; node = node->next.get()) {
    if (node == this) {
      self = ring.size();
    }
    ring.push_back(node);
  }
  const std::size_t n = ring.size();
  // If `this` is not in the list from `first`, self stays 0 and no neighbours can be found.
  if (n == 0 || ring[self] != this) {
    return false;
  }
  // Indexing wraps, so the first node's start is taken as the last node's end, which holds for a
  // closed contour. k=2 reads the vertex before the start vertex, and equal-x vertices are skipped
  // until one lies left (1) or right (-1).
  int before = 0;
  for (std::size_t k = 2; k <= n + 1 && before == 0; ++k) {
    const float x = ring[(self + n - k % n) % n]->EndPoint().x;
    if (x != sx) {
      before = x < sx ? 1 : -1;
    }
  }
  int after = 0;
  // k=0 is this node's own end, which always differs in x here because vertical segments already
  // returned.
  for (std::size_t k = 0; k < n && after == 0; ++k) {
    const float x = ring[(self + k) % n]->EndPoint().x;
    if (x != sx) {
      after = x > sx ? 1 : -1;
    }
  }
  // Equal signs mean the contour passes through the vertex, while opposite signs mean it only
  // touches the vertex and turns back.
  return before != 0 && before == after;
}

FloatPoint FloatVector::Reverse(FloatPoint start) {
  const FloatPoint old_end{x, y};
  x = start.x;
  y = start.y;
  return old_end;
}

void FloatVector::Offset(float dx, float dy) {
  x += dx;
  y += dy;
}

bool FloatVector::CrossesRayUp(float qx, float qy, float sx, float sy,
                               const FloatNode* first) const {
  return SegmentCrossesRayUp(qx, qy, sx, sy, {x, y}, first);
}

std::int32_t FloatVector::Save(std::span<std::byte> buffer) const {
  WriteFloats(buffer, {x, y});
  return 8;
}

std::int32_t FloatVector::Load(std::span<const std::byte> record) {
  if (record.size() != 8) {
    return Errors::kBadFormat;
  }
  x = ReadFloat(record, 0);
  y = ReadFloat(record, 1);
  return 0;
}

// The kind is checked first so the static_cast only ever sees a line. Coordinates must match
// exactly.
bool FloatVector::IsEqual(const FloatNode& other) const {
  if (other.kind != kLine) {
    return false;
  }
  const auto& line = static_cast<const FloatVector&>(other);
  return line.x == x && line.y == y;
}

// The bounds come from the control points, so they enclose the curve but may exceed it.
float FloatBezier::MaxY() const {
  float value = y3;
  if (y1 > value) {
    value = y1;
  }
  if (y2 > value) {
    value = y2;
  }
  return value;
}

float FloatBezier::MinY() const {
  float value = y3;
  if (y1 < value) {
    value = y1;
  }
  if (y2 < value) {
    value = y2;
  }
  return value;
}

float FloatBezier::MinX() const {
  float value = x3;
  if (x1 < value) {
    value = x1;
  }
  if (x2 < value) {
    value = x2;
  }
  return value;
}

float FloatBezier::MaxX() const {
  float value = x3;
  if (x1 > value) {
    value = x1;
  }
  if (x2 > value) {
    value = x2;
  }
  return value;
}

FloatPoint FloatBezier::TopPoint() const {
  FloatPoint top{x3, y3};
  if (y1 > top.y) {
    top = {x1, y1};
  }
  if (y2 > top.y) {
    top = {x2, y2};
  }
  return top;
}

// The control points swap because the one next to the old start becomes the one next to the new
// end.
FloatPoint FloatBezier::Reverse(FloatPoint start) {
  const FloatPoint old_end{x3, y3};
  std::swap(x1, x2);
  std::swap(y1, y2);
  x3 = start.x;
  y3 = start.y;
  return old_end;
}

void FloatBezier::Offset(float dx, float dy) {
  x1 += dx;
  y1 += dy;
  x2 += dx;
  y2 += dy;
  x3 += dx;
  y3 += dy;
}

bool FloatBezier::CrossesRayUp(float qx, float qy, float sx, float sy,
                               const FloatNode* first) const {
  return SegmentCrossesRayUp(qx, qy, sx, sy, {x3, y3}, first);
}

std::int32_t FloatBezier::Save(std::span<std::byte> buffer) const {
  // The record stores the end point first, then the two control points, and Load reads them in
  // that same order.
  WriteFloats(buffer, {x3, y3, x1, y1, x2, y2});
  return 24;
}

std::int32_t FloatBezier::Load(std::span<const std::byte> record) {
  if (record.size() != 24) {
    return Errors::kBadFormat;
  }
  x3 = ReadFloat(record, 0);
  y3 = ReadFloat(record, 1);
  x1 = ReadFloat(record, 2);
  y1 = ReadFloat(record, 3);
  x2 = ReadFloat(record, 4);
  y2 = ReadFloat(record, 5);
  return 0;
}

bool FloatBezier::IsEqual(const FloatNode& other) const {
  if (other.kind != kCurve) {
    return false;
  }
  const auto& curve = static_cast<const FloatBezier&>(other);
  return curve.x1 == x1 && curve.y1 == y1 && curve.x2 == x2 && curve.y2 == y2 && curve.x3 == x3 &&
         curve.y3 == y3;
}

FloatContour::~FloatContour() {
  // Nodes are freed first through their own looping destructor. Then the following contours are
  // popped one at a time, each with `next` already cleared.
  first.reset();
  std::unique_ptr<FloatContour> rest = std::move(next);
  while (rest != nullptr) {
    rest = std::move(rest->next);
  }
}

// Walks the whole list on each call.
void FloatContour::AppendNode(std::unique_ptr<FloatNode> node) {
  FloatNode* last = LastNode();
  if (last == nullptr) {
    first = std::move(node);
  } else {
    last->next = std::move(node);
  }
}

FloatNode* FloatContour::LastNode() const {
  FloatNode* node = first.get();
  while (node != nullptr && node->next != nullptr) {
    node = node->next.get();
  }
  return node;
}

std::size_t FloatContour::NodeCount() const {
  std::size_t count = 0;
  for (const FloatNode* node = first.get(); node != nullptr; node = node->next.get()) {
    ++count;
  }
  return count;
}

bool FloatContour::Validate() {
  const auto usable = [this] {
    std::size_t count = 0;
    bool has_curve = false;
    for (const FloatNode* node = first.get(); node != nullptr; node = node->next.get()) {
      ++count;
      has_curve = has_curve || node->kind == FloatNode::kCurve;
    }
    return IsUsable(count, has_curve);
  };
  if (!usable()) {
    return false;
  }
  const FloatPoint start{start_x, start_y};
  const FloatPoint end = LastNode()->EndPoint();
  if (end.x != start.x || end.y != start.y) {
    // Allocation failure rejects the contour instead of propagating.
    try {
      AppendNode(std::make_unique<FloatVector>(start.x, start.y));
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  // Segments that end where they start go, curves among them.
  FloatPoint reference = start;
  // Using a pointer to the owning link lets the first node and later nodes be removed the same
  // way. Because `reference` does not move after a removal, runs of zero-length nodes all go. For
  // example, with start (0,0) and nodes to (0,0) and then (1,0), the first node is removed and the
  // second is kept.
  std::unique_ptr<FloatNode>* link = &first;
  while (*link != nullptr) {
    FloatNode* node = link->get();
    const FloatPoint node_end = node->EndPoint();
    if (node_end.x == reference.x && node_end.y == reference.y) {
      *link = std::move(node->next);
    } else {
      reference = node_end;
      link = &node->next;
    }
  }
  return usable();
}

void FloatContour::ComputeOrientation() {
  if (first == nullptr) {
    return;
  }
  // The strict > keeps the earliest node among equal maxima. If no node rises above start_y, the
  // start point is the top, and it is the last node's end.
  float ymax = start_y;
  const FloatNode* highest = nullptr;
  const FloatNode* last = nullptr;
  for (const FloatNode* node = first.get(); node != nullptr; node = node->next.get()) {
    if (node->MaxY() > ymax) {
      highest = node;
      ymax = node->MaxY();
    }
    last = node;
  }
  if (highest == nullptr) {
    highest = last;
  }
  const FloatNode* predecessor = last;
  // If highest is the first node, the loop does not run and the predecessor wraps to the last
  // node.
  for (const FloatNode* node = first.get(); node != highest; node = node->next.get()) {
    predecessor = node;
  }
  const FloatNode* successor = highest->next != nullptr ? highest->next.get() : first.get();

  FloatPoint a;
  FloatPoint b;
  FloatPoint c;
  // The three points are the top point and its neighbours along the path. For a curve, these
  // depend on whether the top is its first control point, its second control point or its end.
  if (highest->kind != FloatNode::kCurve) {
    a = predecessor->EndPoint();
    b = highest->EndPoint();
    c = successor->StartTangentPoint();
  } else {
    const auto& curve = static_cast<const FloatBezier&>(*highest);
    if (curve.y1 == ymax) {
      a = predecessor->EndPoint();
      b = {curve.x1, curve.y1};
      c = {curve.x2, curve.y2};
    } else if (curve.y2 == ymax) {
      a = {curve.x1, curve.y1};
      b = {curve.x2, curve.y2};
      c = {curve.x3, curve.y3};
    } else {
      a = {curve.x2, curve.y2};
      b = {curve.x3, curve.y3};
      c = successor->StartTangentPoint();
    }
  }
  // This is the sign of the turn at the top. For example, a=(0,0), b=(1,1), c=(2,0) gives
  // 1*2-1*0=2, so the result is +1. If the three points are collinear, the direction of travel
  // from a to c decides instead.
  float turn = (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
  if (turn == 0) {
    turn = c.x - a.x;
  }
  orientation = turn >= 0 ? 1 : -1;
}

// For example, start S with ends A then B becomes start B with ends A then S. Each node is
// prepended after it is turned around to end at the point before it.
void FloatContour::Reverse() {
  std::unique_ptr<FloatNode> remaining = std::move(first);
  std::unique_ptr<FloatNode> reversed;
  FloatPoint point{start_x, start_y};
  while (remaining != nullptr) {
    std::unique_ptr<FloatNode> rest = std::move(remaining->next);
    const FloatPoint old_end = remaining->Reverse(point);
    remaining->next = std::move(reversed);
    reversed = std::move(remaining);
    remaining = std::move(rest);
    point = old_end;
  }
  first = std::move(reversed);
  start_x = point.x;
  start_y = point.y;
  orientation = -orientation;
}

bool FloatContour::IsEqual(const FloatContour& other) const {
  // Node counts are compared first, so the parallel walk below never runs past the end of `other`.
  // The same loop from a different start or direction is not equal.
  if (orientation != other.orientation || start_x != other.start_x || start_y != other.start_y ||
      NodeCount() != other.NodeCount()) {
    return false;
  }
  const FloatNode* mine = first.get();
  const FloatNode* theirs = other.first.get();
  for (; mine != nullptr; mine = mine->next.get(), theirs = theirs->next.get()) {
    if (!mine->IsEqual(*theirs)) {
      return false;
    }
  }
  return true;
}

void DeleteContourList(std::unique_ptr<FloatContour>& head) {
  while (head != nullptr) {
    // Detaching `next` before the contour is destroyed keeps each destructor from freeing the rest
    // of the list.
    std::unique_ptr<FloatContour> contour = std::move(head);
    head = std::move(contour->next);
  }
}

}  // namespace captrix
