#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/masks/outline_contours.h"

namespace captrix::testing {

// Brute force over every edge of a shape's contours (as the builder holds
// them after the scan conversion moved them off the lattice): the exact
// distance to the nearest segment and the even-odd inside test.
class DistanceOracle {
 public:
  explicit DistanceOracle(const OutlineContours& contours) : contours_(contours) {}

  double Distance(double px, double py) const {
    double best = std::numeric_limits<double>::infinity();
    for (const OutlineNode& node : contours_.Nodes()) {
      const double length = node.dx * node.dx + node.dy * node.dy;
      double t = ((px - node.x) * node.dx + (py - node.y) * node.dy) / length;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = node.x + t * node.dx - px;
      const double ey = node.y + t * node.dy - py;
      best = std::min(best, ex * ex + ey * ey);
    }
    return std::sqrt(best);
  }

  bool Inside(double px, double py) const {
    int crossings = 0;
    for (const OutlineNode& node : contours_.Nodes()) {
      const double y0 = node.y;
      const double y1 = node.y + node.dy;
      if ((py - y0) * (py - y1) < 0 && node.x + (py - y0) * node.dx / (y1 - y0) <= px) {
        ++crossings;
      }
    }
    return crossings % 2 == 1;
  }

  // The mask value of the exact distance: 1/32 pixel, negative outside.
  int MaskValue(double px, double py) const {
    const int magnitude = static_cast<int>(Distance(px, py) * 32 + 0.499);
    return Inside(px, py) ? magnitude : -magnitude;
  }

 private:
  const OutlineContours& contours_;
};

}  // namespace captrix::testing
