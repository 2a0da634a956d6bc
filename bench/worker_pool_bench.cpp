// The cost of handing work to the render pool: one ForEach of a few items,
// as a band of a repaint or a batch of glyph masks hands it out many times
// over, on a pool of 1, 2 or 8 threads. Each item keeps its thread busy for
// a given time (0 or 20 microseconds), so a round of n items ideally takes
// n / threads times that; what it takes beyond is what handing out costs.
// Each round asks for all the help that finds work, or only for help where
// it pays (pays:1), as a window's repaint does; pool_wait is the processor
// time the pool spent waiting, as a share of its working time, and helpers
// the helpers a round was offered.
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
  const HelpWanted help =
      state.range(3) != 0 ? HelpWanted::kWhereItPays : HelpWanted::kAllThatFindsWork;
  std::atomic<std::size_t> sum{0};
  pool.KeepAccounts();
  for (auto _ : state) {
    pool.ForEach(
        items,
        [&](std::size_t item) {
          BusyFor(work);
          sum.fetch_add(item, std::memory_order_relaxed);
        },
        help);
  }
  benchmark::DoNotOptimize(sum.load());
  const WorkerPool::Usage usage = pool.UsageSoFar();
  state.counters["pool_wait"] =
      usage.working.count() > 0
          ? static_cast<double>(usage.waiting.count()) / static_cast<double>(usage.working.count())
          : 0.0;
  state.counters["helpers"] = benchmark::Counter(static_cast<double>(usage.helpers_offered),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ForEachRound)
    ->ArgNames({"threads", "items", "work_us", "pays"})
    ->ArgsProduct({{1, 2, 8}, {8, 64}, {0, 20}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace captrix::bench
