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
// symbol needs, and a bound on the time a hostile file can take on the
// user-interface thread. A step is a few nanoseconds of work; the files that
// keep the clean-up busiest run out of steps in under a second in an
// optimised build (bench/ai_reader_bench).
class StepBudget {
 public:
  static constexpr std::uint64_t kMaxSteps = 200'000'000;

  explicit StepBudget(std::uint64_t steps = kMaxSteps) : left_(steps), spent_(0) {}

  // Throws TooComplex when fewer than `steps` are left.
  void Spend(std::uint64_t steps) {
    if (steps > left_) {
      throw TooComplex{};
    }
    left_ -= steps;
    spent_ += steps;
  }

  std::uint64_t Spent() const { return spent_; }

 private:
  std::uint64_t left_;
  std::uint64_t spent_;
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
