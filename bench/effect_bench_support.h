#pragma once

// What the effect benchmarks share: a board-size frame and the timing of
// one effect painted over it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "engine/effects/effect.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix::bench {

inline constexpr Rect kFrame{0, 0, 720, 576};
inline constexpr std::int64_t kFramePixels = 720 * 576;

// Reports the time per frame pixel as "per_pixel".
inline void ReportPerPixel(benchmark::State& state) {
  state.counters["per_pixel"] = benchmark::Counter(
      static_cast<double>(kFramePixels),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Paints `effect` around `mask` at the frame's centre over a fresh frame per
// iteration (the clearing is not timed).
inline void TimeEffect(benchmark::State& state, const TLBaseEffect& effect, const MaskInfo& mask) {
  PixelBuffer32 frame(kFrame);
  const ReferenceRects rects{kFrame, kFrame, kFrame, kFrame};
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(frame.Pixels().begin(), frame.Pixels().end(), kTransparentPixel);
    state.ResumeTiming();
    effect.Draw(frame.Pixels(), kFrame, kFrame, rects, 360, 288, mask);
    benchmark::DoNotOptimize(frame.Pixels().data());
  }
  ReportPerPixel(state);
}

}  // namespace captrix::bench
