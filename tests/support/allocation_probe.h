#pragma once

#include <cstddef>

namespace captrix::testing {

// Keeps the largest single request for memory (through any operator new)
// made while it lives. Linking allocation_probe.cpp into a test program
// replaces that program's global operator new and delete, so a program of
// its own takes it. One probe at a time, on one thread.
class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  std::size_t Largest() const;
};

}  // namespace captrix::testing
