#pragma once

namespace captrix {

// The video board output while the program runs: made by the application
// once its settings store is installed (the output loads the board's
// libraries, makes the current device and installs the region exports it
// provides) and ended before the store goes, which is when the output
// writes the device's settings back. User-interface thread only.
class BoardOutput {
 public:
  BoardOutput() = default;
  virtual ~BoardOutput() = default;
  BoardOutput(const BoardOutput&) = delete;
  BoardOutput& operator=(const BoardOutput&) = delete;
};

}  // namespace captrix
