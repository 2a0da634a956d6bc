// A whole title rendered into a board-size region: the text "ТИТР Title
// 2026" at 72 px with four effects, alone and on a bevelled gradient band,
// as a region renders it, on a render pool of 1, 2 or 8 threads. Cold runs
// start without glyph or shape masks; warm runs find them built.
// Goals: cold at most 20 ms, warm at most 5 ms, on one thread; with 8
// threads on 8 cores cold (no band) and warm at least 3 times as fast as
// with 1, and cold at least 1.6 times as fast with 2 threads on 2 cores
// (run under `taskset -c 0,1`).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/allocation_counter.h"
#include "bench/render_threads.h"
#include "bench/title_scene.h"
#include "engine/core/class_records.h"
#include "engine/masks/glyph_heap.h"

namespace captrix::bench {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The scene, after the start-up step the effects' type tests need.
TitleScene Scene(const benchmark::State& state) {
  RegisterClassRecords();
  return TitleScene(state.range(0) != 0);
}

void Clear(PixelBuffer32& frame) {
  std::fill(frame.Pixels().begin(), frame.Pixels().end(), kTransparentPixel);
}

// The threads of the render pool: the second argument.
std::size_t Threads(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(1));
}

// Masks built and effects painted, from no masks at all.
void BM_TitleCold(benchmark::State& state) {
  const BenchRenderPool pool(Threads(state));
  const TitleScene scene = Scene(state);
  PixelBuffer32 frame(kRegion);
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EvictAllGlyphMasks();
    if (scene.Band() != nullptr) {
      scene.Band()->FreeMask();
    }
    Clear(frame);
    const std::size_t before = BytesAllocatedNow();
    ResetAllocationPeak();
    const std::size_t glyph_heap_before = GlyphHeapBytesInUse();
    state.ResumeTiming();
    scene.Render(frame);
    benchmark::DoNotOptimize(frame.Pixels().data());
    state.PauseTiming();
    // The masks live in the glyph heap, beside what operator new holds.
    peak = std::max(peak, AllocationPeak() - before + GlyphHeapBytesInUse() - glyph_heap_before);
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
  state.counters["masks_MiB"] = static_cast<double>(GlyphHeapBytesInUse()) / kMiB;
  state.counters["frame_MiB"] = static_cast<double>(frame.Pixels().size_bytes()) / kMiB;
}
BENCHMARK(BM_TitleCold)
    ->ArgNames({"band", "threads"})
    ->ArgsProduct({{0, 1}, {1, 2, 8}})
    ->Unit(benchmark::kMillisecond);

// The mask-building share of a cold run.
void BM_TitleMasks(benchmark::State& state) {
  const BenchRenderPool pool(Threads(state));
  const TitleScene scene = Scene(state);
  for (auto _ : state) {
    state.PauseTiming();
    EvictAllGlyphMasks();
    state.ResumeTiming();
    scene.BuildMasks();
  }
}
BENCHMARK(BM_TitleMasks)
    ->ArgNames({"band", "threads"})
    ->ArgsProduct({{0, 1}, {1, 2, 8}})
    ->Unit(benchmark::kMillisecond);

// Painting only: every mask is there already.
void BM_TitleWarm(benchmark::State& state) {
  const BenchRenderPool pool(Threads(state));
  const TitleScene scene = Scene(state);
  PixelBuffer32 frame(kRegion);
  scene.BuildMasks();
  for (auto _ : state) {
    state.PauseTiming();
    Clear(frame);
    state.ResumeTiming();
    scene.Render(frame);
    benchmark::DoNotOptimize(frame.Pixels().data());
  }
}
BENCHMARK(BM_TitleWarm)
    ->ArgNames({"band", "threads"})
    ->ArgsProduct({{0, 1}, {1, 2, 8}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
