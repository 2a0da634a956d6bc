#pragma once

// Counts the bytes held through operator new, for the benchmarks that
// report peak memory. Linking allocation_counter.cpp replaces the global
// operator new and delete of the executable.

#include <cstddef>

namespace captrix::bench {

// Bytes held now.
std::size_t BytesAllocatedNow();
// The most held since the last reset.
std::size_t AllocationPeak();
// Starts a new peak from what is held now.
void ResetAllocationPeak();

}  // namespace captrix::bench
