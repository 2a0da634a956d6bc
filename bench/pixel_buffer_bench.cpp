// Compositing and zooming a board-size frame, as the region canvas does on
// every paint.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/raster/pixel_buffer.h"

namespace captrix {
namespace {

// Times the two pixel passes the canvas makes over one 720 x 576 frame: compositing over a checker
// pattern, and zooming by a whole factor in and out. Each benchmark builds the same source frame
// once, outside the timed loop, and reports its throughput as pixels of that source frame per
// second.
constexpr Rect kFrame{0, 0, 720, 576};

// A frame with a gradient of transparency, so that every pixel takes work.
std::vector<Pixel32> RenderedFrame() {
  // Each pixel's alpha is its index modulo 256 in the top byte, over the fixed colour 0x204060, so
  // the frame steps through all 256 alpha levels; pixel 300, for example, gets alpha 44.
  std::vector<Pixel32> pixels(static_cast<std::size_t>(kFrame.Width() * kFrame.Height()));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto t = static_cast<Pixel32>(i % 256);
    pixels[i] = (t << 24) | 0x00204060;
  }
  return pixels;
}

void BM_CompositeOverChecker(benchmark::State& state) {
  const std::vector<Pixel32> frame = RenderedFrame();
  std::vector<Pixel32> pixels = frame;
  for (auto _ : state) {
    state.PauseTiming();
    // The copy back from the frame is left out of the timing, so every pass composites the same
    // input rather than the previous pass's output.
    pixels = frame;
    state.ResumeTiming();
    CompositeOverChecker(pixels, kFrame, 8);
    benchmark::DoNotOptimize(pixels.data());
  }
  // Items are counted per frame pixel, 414,720 each iteration.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(BM_CompositeOverChecker)->Unit(benchmark::kMicrosecond);

void BM_ZoomIn(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  const std::size_t source = static_cast<std::size_t>(kFrame.Width() * kFrame.Height());
  // The frame fills the front of the block, and factor² more frames of space follow it; at factor
  // 2 that is 5 × 414,720 = 2,073,600 cells.
  std::vector<Pixel32> block(source * static_cast<std::size_t>(1 + factor * factor));
  const std::vector<Pixel32> frame = RenderedFrame();
  std::copy(frame.begin(), frame.end(), block.begin());
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScaleBufferByFactor(block, kFrame, factor, true).data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(source));
}
BENCHMARK(BM_ZoomIn)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_ZoomOut(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  const std::size_t source = static_cast<std::size_t>(kFrame.Width() * kFrame.Height());
  // Here the block is only one frame plus a frame shrunk by factor²; at factor 4 that is 414,720 +
  // 25,920 cells.
  std::vector<Pixel32> block(source + source / static_cast<std::size_t>(factor * factor));
  const std::vector<Pixel32> frame = RenderedFrame();
  std::copy(frame.begin(), frame.end(), block.begin());
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScaleBufferByFactor(block, kFrame, factor, false).data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(source));
}
BENCHMARK(BM_ZoomOut)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace captrix
