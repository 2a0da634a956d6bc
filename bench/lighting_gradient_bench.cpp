// The lighting and gradient kinds over a board-size frame: each kind painted
// over a large disc, and the bevel tables built after a change. Painting
// times are reported per pixel of the 720 x 576 frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "bench/effect_bench_support.h"
#include "engine/core/class_records.h"
#include "engine/effects/gradient_effects.h"
#include "engine/effects/lighting_effects.h"

namespace captrix {
namespace {

constexpr int kMaskMargin = 24;

// A disc of 250 pixels radius in the middle of the frame, its mask reaching
// beyond the frame on every side.
MaskInfo DiscMask() {
  MaskInfo mask;
  mask.margin = kMaskMargin;
  mask.left = -400;
  mask.top = -328;
  mask.right = 400;
  mask.bottom = 328;
  const int width = mask.Width();
  const int height = mask.Height();
  mask.mask = AllocateMaskCells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const float x = static_cast<float>(column + mask.left) + 0.5f;
      const float y = static_cast<float>(row + mask.top) + 0.5f;
      const float distance = (250.0f - std::sqrt(x * x + y * y)) * 32.0f;
      mask.mask[static_cast<std::size_t>(row * width + column)] =
          static_cast<std::int16_t>(std::clamp(distance, -32.0f * kMaskMargin, 32767.0f));
    }
  }
  return mask;
}

const MaskInfo& SharedMask() {
  static const MaskInfo mask = [] {
    RegisterClassRecords();
    return DiscMask();
  }();
  return mask;
}

// Paints one effect over a fresh frame per iteration (the clearing is not
// timed).
template <typename Kind>
void BM_Paint(benchmark::State& state) {
  const MaskInfo& mask = SharedMask();
  Kind effect;
  if constexpr (std::is_base_of_v<TLStripeEffect, Kind>) {
    effect.SetWidth(1600);  // a 50-pixel band
  }
  bench::TimeEffect(state, effect, mask);
}
BENCHMARK(BM_Paint<TLNSunColorEffect>)->Name("Fill3DColor")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint<TLNFaskaEffect>)->Name("Bevel")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint<TLNRoundedFaskaEffect>)->Name("RoundedBevel")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint<TLNFlatGradientEffect>)
    ->Name("FourPointGradient")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint<TLNHGradientEffect>)->Name("HorizontalGradient")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint<TLNVGradientEffect>)->Name("VerticalGradient")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint<TLNRadialGradientEffect>)->Name("RadialGradient")->Unit(benchmark::kMicrosecond);

// The tables a bevel builds at the first pass after a change.
void BM_BevelTable(benchmark::State& state) {
  RegisterClassRecords();
  TLFaskaImage bevel(0x0000FFFF, kNewEffectLight, 45);
  std::int32_t slope = 45;
  for (auto _ : state) {
    bevel.SetSlope(slope ^= 1);
    bevel.BeginRender(PlacementRecord{});
    benchmark::DoNotOptimize(bevel.Evaluate(0, 0));
  }
}
BENCHMARK(BM_BevelTable)->Name("BevelTable")->Unit(benchmark::kMicrosecond);

void BM_RoundedBevelTable(benchmark::State& state) {
  RegisterClassRecords();
  TLRoundedFaskaImage bevel(0x0000FFFF, kNewEffectLight, 90, 0, 1600);
  std::int32_t slope = 0;
  for (auto _ : state) {
    bevel.SetInnerSlope(slope ^= 1);
    bevel.BeginRender(PlacementRecord{});
    benchmark::DoNotOptimize(bevel.Evaluate(0, 0));
  }
}
BENCHMARK(BM_RoundedBevelTable)->Name("RoundedBevelTable/50px")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace captrix
