#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace captrix {

// Contours of vector symbols: single-precision points in the frame of the
// file they came from, x to the right, y upwards.

struct FloatPoint {
  float x = 0;
  float y = 0;
  constexpr bool operator==(const FloatPoint&) const = default;
};

// One segment of a contour. Its start is the end point of the node before
// it, or the contour's start point for the first node.
class FloatNode {
 public:
  static constexpr std::int32_t kLine = 1;
  static constexpr std::int32_t kCurve = 2;
  // The largest stored node record (a curve's).
  static constexpr std::size_t kMaxRecordSize = 24;

  explicit FloatNode(std::int32_t node_kind) : kind(node_kind) {}
  // Frees the node and the nodes after it, one by one.
  virtual ~FloatNode();
  FloatNode(const FloatNode&) = delete;
  FloatNode& operator=(const FloatNode&) = delete;

  // Bounds of the node's points (control points included).
  virtual float MaxY() const = 0;
  virtual float MinY() const = 0;
  virtual float MinX() const = 0;
  virtual float MaxX() const = 0;
  // The point with the largest y (the earliest of end, first control, second
  // control on equal y).
  virtual FloatPoint TopPoint() const = 0;
  // Where the segment leaves its start: the first control point of a curve.
  virtual FloatPoint StartTangentPoint() const = 0;
  virtual FloatPoint EndPoint() const = 0;
  // Turns the segment around to end at `start`; returns the old end point.
  virtual FloatPoint Reverse(FloatPoint start) = 0;
  virtual void Offset(float dx, float dy) = 0;
  // Whether the ray from (qx, qy) toward increasing y crosses the straight
  // line from (sx, sy) to the node's end point. `first` is the contour's
  // first node, for the vertices around a start point the ray meets.
  virtual bool CrossesRayUp(float qx, float qy, float sx, float sy,
                            const FloatNode* first) const = 0;
  // Writes the node's record (8 bytes for a line, 24 for a curve) and
  // returns its size. `buffer` holds at least kMaxRecordSize bytes.
  virtual std::int32_t Save(std::span<std::byte> buffer) const = 0;
  // Reads the node's record; 0, or Errors::kBadFormat (bad size, node unchanged) when
  // `record` is not this kind's size.
  virtual std::int32_t Load(std::span<const std::byte> record) = 0;
  virtual bool IsEqual(const FloatNode& other) const = 0;

  std::int32_t kind;                // kLine or kCurve
  std::unique_ptr<FloatNode> next;  // null at the contour's last node

 protected:
  // CrossesRayUp of the straight segment from (sx, sy) to `end`.
  bool SegmentCrossesRayUp(float qx, float qy, float sx, float sy, FloatPoint end,
                           const FloatNode* first) const;
};

// A straight segment to (x, y).
class FloatVector final : public FloatNode {
 public:
  FloatVector() : FloatNode(kLine) {}
  FloatVector(float end_x, float end_y) : FloatNode(kLine), x(end_x), y(end_y) {}

  float MaxY() const override { return y; }
  float MinY() const override { return y; }
  float MinX() const override { return x; }
  float MaxX() const override { return x; }
  FloatPoint TopPoint() const override { return {x, y}; }
  FloatPoint StartTangentPoint() const override { return {x, y}; }
  FloatPoint EndPoint() const override { return {x, y}; }
  FloatPoint Reverse(FloatPoint start) override;
  void Offset(float dx, float dy) override;
  bool CrossesRayUp(float qx, float qy, float sx, float sy, const FloatNode* first) const override;
  std::int32_t Save(std::span<std::byte> buffer) const override;
  std::int32_t Load(std::span<const std::byte> record) override;
  bool IsEqual(const FloatNode& other) const override;

  float x = 0;
  float y = 0;
};

// A cubic Bezier segment: controls (x1, y1) next to the start and (x2, y2)
// next to the end, end point (x3, y3).
class FloatBezier final : public FloatNode {
 public:
  FloatBezier() : FloatNode(kCurve) {}
  FloatBezier(float c1x, float c1y, float c2x, float c2y, float end_x, float end_y)
      : FloatNode(kCurve), x1(c1x), y1(c1y), x2(c2x), y2(c2y), x3(end_x), y3(end_y) {}

  float MaxY() const override;
  float MinY() const override;
  float MinX() const override;
  float MaxX() const override;
  FloatPoint TopPoint() const override;
  FloatPoint StartTangentPoint() const override { return {x1, y1}; }
  FloatPoint EndPoint() const override { return {x3, y3}; }
  FloatPoint Reverse(FloatPoint start) override;
  void Offset(float dx, float dy) override;
  bool CrossesRayUp(float qx, float qy, float sx, float sy, const FloatNode* first) const override;
  std::int32_t Save(std::span<std::byte> buffer) const override;
  std::int32_t Load(std::span<const std::byte> record) override;
  bool IsEqual(const FloatNode& other) const override;

  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  float x3 = 0;
  float y3 = 0;
};

// A contour of a vector symbol: a start point and its segments. A finished
// contour is closed (its last node ends on the start point).
class FloatContour {
 public:
  FloatContour() = default;
  FloatContour(float x, float y) : start_x(x), start_y(y) {}
  // Frees the nodes, and the contours after this one, one by one.
  ~FloatContour();
  FloatContour(const FloatContour&) = delete;
  FloatContour& operator=(const FloatContour&) = delete;

  // Whether a contour read from a file can enclose an area (more than two
  // nodes, or two of which one is a curve); if so closes it with a line back
  // to the start where needed and drops segments of zero length, then asks
  // again, so that a contour worn down to nothing is refused too.
  bool Validate();
  // +1 when the contour runs clockwise (y upwards), -1 otherwise, from the
  // turn at its highest point. Does nothing to a contour without nodes.
  void ComputeOrientation();
  // Runs the same path backwards and negates the orientation.
  void Reverse();
  bool IsEqual(const FloatContour& other) const;

  // Adds `node` after the last node.
  void AppendNode(std::unique_ptr<FloatNode> node);
  FloatNode* LastNode() const;
  std::size_t NodeCount() const;

  std::unique_ptr<FloatContour> next;  // the symbol's next contour
  std::int32_t orientation = 0;        // 0 while read, then +1 or -1
  float start_x = 0;
  float start_y = 0;
  std::unique_ptr<FloatNode> first;
};

// Deletes the contours of a list one by one from its head; leaves it null.
void DeleteContourList(std::unique_ptr<FloatContour>& head);

}  // namespace captrix
