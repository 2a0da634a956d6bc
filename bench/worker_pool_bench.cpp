// The cost of handing work to the render pool: one ForEach of a few items,
// as a band of a repaint or a batch of glyph masks hands it out many times
// over, on a pool of 1, 2 or 8 threads. Each item keeps its thread busy for
// a given time (0 or 20 microseconds), so a round of n items ideally takes
// n / threads times that; what it takes beyond is what handing out costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

#include "engine/core/worker_pool.h"

namespace captrix::bench {
namespace {

// Keeps the thread busy for `time`.
void BusyFor(std::chrono::microseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < until) {
  }
}

void BM_ForEachRound(benchmark::State& state) {
  WorkerPool pool(static_cast<std::size_t>(state.range(0)));
  const auto items = static_cast<std::size_t>(state.range(1));
  const std::chrono::microseconds work(state.range(2));
  std::atomic<std::size_t> sum{0};
  for (auto _ : state) {
    pool.ForEach(items, [&](std::size_t item) {
      BusyFor(work);
      sum.fetch_add(item, std::memory_order_relaxed);
    });
  }
  benchmark::DoNotOptimize(sum.load());
}
BENCHMARK(BM_ForEachRound)
    ->ArgNames({"threads", "items", "work_us"})
    ->ArgsProduct({{1, 2, 8}, {8, 64}, {0, 20}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace captrix::bench
