#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "engine/vector/float_contour.h"

namespace captrix {

// The clean-up of the contours read from a vector file, before they become
// a symbol. User-interface thread only.

// Contours in the symbol's order (newest first) while they are cleaned up.
using ContourList = std::list<std::unique_ptr<FloatContour>>;

// Raised when the clean-up would take more steps than its budget holds.
struct TooComplex {};

// The steps the clean-up of one file may take: far more than any real
// symbol needs, and a bound on the time a hostile file can take.
class StepBudget {
 public:
  static constexpr std::uint64_t kMaxSteps = std::uint64_t{1} << 28;

  // Throws TooComplex when fewer than `steps` are left.
  void Spend(std::uint64_t steps) {
    if (steps > left_) {
      throw TooComplex{};
    }
    left_ -= steps;
  }

 private:
  std::uint64_t left_ = kMaxSteps;
};

// Removes the straight edges that two contours, or two places of one
// contour, share (run in opposite directions), cutting and joining the
// contours around them; contours left without area are dropped.
void RemoveSharedEdges(ContourList& contours, StepBudget& budget);

// Turns each contour to run clockwise at an even nesting depth and
// counter-clockwise at an odd one (a hole), counting how often an upward
// ray from its top point crosses the other contours.
void OrientByNesting(ContourList& contours, StepBudget& budget);

}  // namespace captrix
