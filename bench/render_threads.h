#pragma once

// A render pool of a given size installed for one benchmark, so that one
// run of a benchmark program times the same work on 1, 2 and 8 threads.

#include <cstddef>

#include "engine/core/worker_pool.h"

namespace captrix::bench {

class BenchRenderPool {
 public:
  explicit BenchRenderPool(std::size_t threads) : pool_(threads) { InstallRenderPool(&pool_); }
  ~BenchRenderPool() { InstallRenderPool(nullptr); }
  BenchRenderPool(const BenchRenderPool&) = delete;
  BenchRenderPool& operator=(const BenchRenderPool&) = delete;

 private:
  WorkerPool pool_;
};

}  // namespace captrix::bench
