// Distance mask builds, as text and vector symbols need them on every
// change of font, size or effect extent.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/masks/distance_builder.h"
#include "engine/vector/ai_symbol.h"
#include "platform/fonts/glyph_device.h"

namespace captrix {
namespace {

constexpr std::int16_t kMargin = 8;  // the least extent any effect list asks for

// Negative lfHeight asks for a character height of `pixels`, so Device(72) gives a 72-pixel em;
// only weight, charset and face are set beyond that.
std::unique_ptr<GlyphDevice> Device(std::int32_t pixels) {
  LOGFONTA font;
  font.lfHeight = -pixels;
  font.lfWeight = 400;
  font.lfCharSet = kRussianCharset;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "Arial");
  return CreateGlyphDevice(font);
}

// One glyph's mask, as the font cache makes it.
std::size_t BuildGlyphMask(GlyphDevice& device, std::uint16_t code, std::int16_t margin,
                           std::vector<std::int16_t>& mask) {
  // A new builder per call, so each call pays the full build; `margin` is the extent the mask must
  // reach beyond the glyph.
  Symbol builder(Symbol::kInsideCap, margin, Symbol::kTolerance);
  builder.RenderGlyphOrBlank(device, code, kIdentityMatrix);
  // The mask is sized to the builder's width times height before ConvertToMask fills it; the
  // returned count is that product.
  mask.resize(static_cast<std::size_t>(builder.MaskWidth() * builder.MaskHeight()));
  builder.ConvertToMask(mask);
  return mask.size();
}

// range(0) is the pixel height, 72 or 200. The mask vector is reused, so after the first pass a
// resize to the same size does not reallocate.
void BM_GlyphMask(benchmark::State& state) {
  const std::unique_ptr<GlyphDevice> device = Device(static_cast<std::int32_t>(state.range(0)));
  std::vector<std::int16_t> mask;
  std::size_t cells = 0;
  for (auto _ : state) {
    cells = BuildGlyphMask(*device, 'g', kMargin, mask);
    benchmark::DoNotOptimize(mask.data());
  }
  // Cell count of the last build, the same in every pass for one size.
  state.counters["mask_cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_GlyphMask)->Arg(72)->Arg(200)->Unit(benchmark::kMicrosecond);

// A whole line of 13 glyphs at 72 px.
void BM_GlyphLine72(benchmark::State& state) {
  const std::unique_ptr<GlyphDevice> device = Device(72);
  constexpr std::string_view kLine = "Hamburgefonts";
  std::vector<std::int16_t> mask;
  for (auto _ : state) {
    for (const char c : kLine) {
      BuildGlyphMask(*device, static_cast<std::uint16_t>(c), kMargin, mask);
      benchmark::DoNotOptimize(mask.data());
    }
  }
  // Each pass builds 13 masks, one per character of kLine, so items are glyphs.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLine.size()));
}
BENCHMARK(BM_GlyphLine72)->Unit(benchmark::kMillisecond);

// A heart of four cubic arcs, 120 units square.
AISymbolRef Heart() {
  AISymbolRef symbol = AISymbol::Create();
  // The contour starts at (0, -60), and each arc ends where the next begins, at (60, 10), (0, 30),
  // (-60, 10), then back to (0, -60). All points lie within -60..60, hence 120 square.
  auto contour = std::make_unique<FloatContour>(0.0f, -60.0f);
  contour->AppendNode(std::make_unique<FloatBezier>(40, -60, 60, -20, 60, 10));
  contour->AppendNode(std::make_unique<FloatBezier>(60, 50, 20, 60, 0, 30));
  contour->AppendNode(std::make_unique<FloatBezier>(-20, 60, -60, 50, -60, 10));
  contour->AppendNode(std::make_unique<FloatBezier>(-60, -20, -40, -60, 0, -60));
  symbol->contours = std::move(contour);
  symbol->width = 120;
  symbol->height = 120;
  return symbol;
}

void BM_VectorSymbol400x300(benchmark::State& state) {
  const auto heart = Heart();
  std::vector<std::int16_t> mask;
  for (auto _ : state) {
    Symbol builder(Symbol::kInsideCap, kMargin, Symbol::kTolerance);
    // Rendered at 400 by 300, as the benchmark's name says.
    builder.RenderAISymbol(*heart, 400, 300);
    mask.resize(static_cast<std::size_t>(builder.MaskWidth() * builder.MaskHeight()));
    builder.ConvertToMask(mask);
    benchmark::DoNotOptimize(mask.data());
  }
}
BENCHMARK(BM_VectorSymbol400x300)->Unit(benchmark::kMillisecond);

// Peak memory of one build of a 1000-px glyph, at the least and the largest
// margin; the mask itself included.
void BM_GlyphPeakMemory1000(benchmark::State& state) {
  const std::unique_ptr<GlyphDevice> device = Device(1000);
  // range(0) gives the margin, 8 or 1016.
  const auto margin = static_cast<std::int16_t>(state.range(0));
  std::vector<std::int16_t> mask;
  std::size_t peak = 0;
  for (auto _ : state) {
    // Frees the last pass's mask, so the peak counts this build's own mask allocation.
    mask = {};
    const std::size_t before = bench::BytesAllocatedNow();
    bench::ResetAllocationPeak();
    BuildGlyphMask(*device, 'W', margin, mask);
    // Peak is taken relative to the bytes live before the build, so earlier allocations are
    // excluded.
    peak = bench::AllocationPeak() - before;
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  // Two bytes per int16 cell.
  state.counters["mask_MiB"] = static_cast<double>(mask.size() * 2) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GlyphPeakMemory1000)->Arg(8)->Arg(1016)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace captrix
