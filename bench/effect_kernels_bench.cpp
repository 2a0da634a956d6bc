// The effect kernels over a board-size frame of title text: each kernel
// family on its own, and a usual effect list (fill, outline, shadow, glow)
// painted pass by pass. Times are reported per pixel of the 720 x 576 frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/effect_bench_support.h"
#include "engine/core/class_records.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect_list.h"

namespace captrix {
namespace {

using bench::kFrame;
using bench::kFramePixels;
using bench::ReportPerPixel;
// The mask reaches beyond the frame, so that every effect's clipped area is
// the whole frame.
constexpr int kMaskMargin = 24;
constexpr Rect kMaskRect{-400, -328, 400, 328};

struct Bar {
  float left, top, right, bottom;
};

// Three lines of letter-like strokes (stems, bowls' sides, bars), 44 pixels
// high with 6-pixel strokes, as a title's text covers the frame.
std::vector<Bar> TitleStrokes() {
  std::vector<Bar> bars;
  for (int line = 0; line < 3; ++line) {
    const float top = 120.0f + 150.0f * static_cast<float>(line);
    for (int letter = 0; letter < 18; ++letter) {
      const float left = 40.0f + 36.0f * static_cast<float>(letter);
      bars.push_back({left, top, left + 6, top + 44});  // stem
      switch ((letter + line) % 3) {
        case 0:
          bars.push_back({left + 20, top, left + 26, top + 44});
          bars.push_back({left, top + 19, left + 26, top + 25});
          break;
        case 1:
          bars.push_back({left, top, left + 24, top + 6});
          bars.push_back({left, top + 38, left + 24, top + 44});
          break;
        default:
          bars.push_back({left + 18, top + 10, left + 24, top + 44});
          break;
      }
    }
  }
  return bars;
}

// The exact signed distance (1/32 pixel) of every pixel centre to the
// strokes' union, limited below by the margin.
MaskInfo TitleMask() {
  const std::vector<Bar> bars = TitleStrokes();
  MaskInfo mask;
  mask.margin = kMaskMargin;
  mask.left = kMaskRect.left;
  mask.top = kMaskRect.top;
  mask.right = kMaskRect.right;
  mask.bottom = kMaskRect.bottom;
  const int width = kMaskRect.Width();
  const int height = kMaskRect.Height();
  mask.mask = AllocateMaskCells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Mask cell (c, r) is frame pixel (c + left + 360, r + top + 288).
  const float origin_x = static_cast<float>(kMaskRect.left + 360);
  const float origin_y = static_cast<float>(kMaskRect.top + 288);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const float x = origin_x + static_cast<float>(column) + 0.5f;
      const float y = origin_y + static_cast<float>(row) + 0.5f;
      float outside = 1e9f;
      float inside = 0.0f;
      for (const Bar& bar : bars) {
        const float dx = std::max({bar.left - x, 0.0f, x - bar.right});
        const float dy = std::max({bar.top - y, 0.0f, y - bar.bottom});
        if (dx == 0.0f && dy == 0.0f) {
          inside = std::max(inside,
                            std::min({x - bar.left, bar.right - x, y - bar.top, bar.bottom - y}));
        } else {
          outside = std::min(outside, std::sqrt(dx * dx + dy * dy));
        }
      }
      const float distance = inside > 0.0f ? inside : -outside;
      mask.mask[static_cast<std::size_t>(row * width + column)] =
          static_cast<std::int16_t>(std::clamp(distance * 32.0f, -32.0f * kMaskMargin, 32767.0f));
    }
  }
  return mask;
}

const MaskInfo& SharedMask() {
  static const MaskInfo mask = [] {
    RegisterClassRecords();
    return TitleMask();
  }();
  return mask;
}

// Cheap colour sources of the per-pixel families, so that the kernels' own
// cost shows.
class BenchXYPass final : public XYColorPass {
 public:
  EffectColor Evaluate(std::int32_t x, std::int32_t y) override {
    return static_cast<EffectColor>((x & 0xFF) | ((y & 0xFF) << 8));
  }
};

class BenchRPass final : public RColorPass {
 public:
  EffectColor Evaluate(std::int32_t r) override { return static_cast<EffectColor>(r & 0xFF); }
};

class BenchRPhiPass final : public RPhiColorPass {
 public:
  EffectColor Evaluate(std::int32_t r, std::int32_t phi) override {
    return static_cast<EffectColor>((r & 0xFF) | ((phi & 0xFF) << 8));
  }
};

// A colour function of family `Family` whose passes are `Pass`.
template <typename Family, typename Pass>
class BenchFunction : public Family {
 public:
  bool IsEqual(const TLColorFunction* other) const override { return other == this; }
  std::size_t FullRecordSize() const override { return 0; }
  void WriteFullRecord(std::span<std::uint8_t>) const override {}
  void ReadFullRecord(std::span<const std::uint8_t>) override {}

 protected:
  std::unique_ptr<Pass> MakePass() const { return std::make_unique<Pass>(); }
};

class BenchXY final : public BenchFunction<TLXYFunction, BenchXYPass> {
 public:
  ColorFunctionRef Clone() const override { return MakeColorFunction<BenchXY>(); }
  std::unique_ptr<XYColorPass> StartXYPass(const PlacementRecord&) override { return MakePass(); }
};

class BenchR final : public BenchFunction<TLRFunction, BenchRPass> {
 public:
  ColorFunctionRef Clone() const override { return MakeColorFunction<BenchR>(); }
  std::unique_ptr<RColorPass> StartRPass(const PlacementRecord&) override { return MakePass(); }
};

class BenchRPhi final : public BenchFunction<TLRPhiFunction, BenchRPhiPass> {
 public:
  ColorFunctionRef Clone() const override { return MakeColorFunction<BenchRPhi>(); }
  std::unique_ptr<RPhiColorPass> StartRPhiPass(const PlacementRecord&) override {
    return MakePass();
  }
};

// Paints one effect over the shared mask.
void TimeEffect(benchmark::State& state, const TLBaseEffect& effect) {
  bench::TimeEffect(state, effect, SharedMask());
}

template <typename Kind>
void BM_ConstantKernel(benchmark::State& state) {
  SharedMask();
  const Kind effect;
  TimeEffect(state, effect);
}
BENCHMARK(BM_ConstantKernel<TLFillColorEffect>)->Name("Fill/const")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConstantKernel<TLNOutlineEffect>)->Name("Band/const")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConstantKernel<TLNGlowColorEffect>)->Name("Glow/const")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConstantKernel<TLNOutlineGlowColorEffect>)
    ->Name("Ring/const")
    ->Unit(benchmark::kMicrosecond);

template <typename Kind, typename Function>
void BM_PerPixelKernel(benchmark::State& state) {
  SharedMask();
  Kind effect;
  effect.SetColorFunction(MakeColorFunction<Function>());
  TimeEffect(state, effect);
}
BENCHMARK(BM_PerPixelKernel<TLFillColorEffect, BenchXY>)
    ->Name("Fill/xy")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerPixelKernel<TLNOutlineEffect, BenchR>)
    ->Name("Band/r")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerPixelKernel<TLNOutlineEffect, BenchRPhi>)
    ->Name("Band/r-phi")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerPixelKernel<TLNGlowColorEffect, BenchRPhi>)
    ->Name("Glow/r-phi")
    ->Unit(benchmark::kMicrosecond);

// A title's usual list, painted as an object paints it: every pass in order.
void BM_TitleList(benchmark::State& state) {
  const MaskInfo& mask = SharedMask();
  EffectChain chain;
  chain.InsertAfter(std::make_unique<TLFillColorEffect>(), nullptr);
  chain.InsertAfter(std::make_unique<TLNOutlineEffect>(), nullptr);
  chain.InsertAfter(std::make_unique<TLNShadowEffect>(), nullptr);
  chain.InsertAfter(std::make_unique<TLNGlowColorEffect>(), nullptr);
  chain.First()->Next()->SetOffset(96);  // an outline around the letters
  const EffectListRef list = TLNEffectList::Intern(std::move(chain));
  PixelBuffer32 frame(kFrame);
  const ReferenceRects rects{kFrame, kFrame, kFrame, kFrame};
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(frame.Pixels().begin(), frame.Pixels().end(), kTransparentPixel);
    state.ResumeTiming();
    for (std::int32_t pass = 0; pass <= 25; ++pass) {
      list->Draw(frame.Pixels(), kFrame, kFrame, rects, 360, 288, mask, pass);
    }
    benchmark::DoNotOptimize(frame.Pixels().data());
  }
  ReportPerPixel(state);
}
BENCHMARK(BM_TitleList)->Name("List/fill+outline+shadow+glow")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace captrix
