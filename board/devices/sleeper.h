#pragma once

#include <chrono>

namespace captrix {

// A wait of a board device for its hardware; tests give a device one that
// only records, so that they do not wait.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void SleepFor(std::chrono::milliseconds duration) = 0;
};

// Waits on the calling thread.
Sleeper& ThreadSleeper();

}  // namespace captrix
