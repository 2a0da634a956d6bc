// The board's YUV work on a 720 x 576 title, one thread. Smoothing plus
// the conversion to the board's 4:2:2 groups with alpha: goal under 1 ms (a
// frame lasts 40 ms; memory bandwidth allows about 0.2 ms). The YUV file
// export of the title's region, render and atomic save included: goal
// under 15 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_app.h"
#include "bench/title_canvas.h"
#include "board/export/yuv_file.h"
#include "board/yuv/board_smoothing.h"
#include "board/yuv/yuv_conversion.h"
#include "editor/canvas/region_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"

namespace captrix::bench {
namespace {

constexpr std::int32_t kWidth = 720;
constexpr std::int32_t kHeight = 576;

// A title-like image: clear around a band of smooth colour with soft
// edges.
std::vector<Pixel32> TitlePixels() {
  std::vector<Pixel32> pixels(static_cast<std::size_t>(kWidth) * kHeight, kTransparentPixel);
  for (std::int32_t y = 200; y < 376; ++y) {
    const auto opacity = static_cast<std::uint32_t>(std::min(255, y < 216    ? (y - 200) * 16
                                                                  : y >= 360 ? (376 - y) * 16
                                                                             : 255));
    for (std::int32_t x = 40; x < 680; ++x) {
      const auto red = static_cast<std::uint32_t>(x * 255 / kWidth) * opacity / 255;
      const auto green = static_cast<std::uint32_t>(y * 255 / kHeight) * opacity / 255;
      pixels[static_cast<std::size_t>(y) * kWidth + x] =
          ((255 - opacity) << 24) | (red << 16) | (green << 8) | (0x40 * opacity / 255);
    }
  }
  return pixels;
}

// Every row of the image to board groups.
void ConvertRows(std::span<const Pixel32> image, std::span<std::uint8_t> out) {
  for (std::int32_t y = 0; y < kHeight; ++y) {
    const auto row = static_cast<std::size_t>(y) * kWidth;
    RgbaToBoardYuv(image.subspan(row, kWidth), kWidth,
                   out.subspan(row * 3, static_cast<std::size_t>(kWidth) * 3));
  }
}

void BM_SmoothAndConvertForBoard(benchmark::State& state) {
  std::vector<Pixel32> image = TitlePixels();
  std::vector<std::uint8_t> groups(static_cast<std::size_t>(kWidth) * kHeight * 3);
  const std::span<std::uint8_t> out(groups);
  for (auto _ : state) {
    SmoothImageForBoard(image, kWidth, kHeight);
    ConvertRows(image, out);
    benchmark::DoNotOptimize(groups.data());
  }
}
BENCHMARK(BM_SmoothAndConvertForBoard)->Unit(benchmark::kMillisecond);

// The two halves alone, to tell where the time goes.
void BM_SmoothForBoard(benchmark::State& state) {
  std::vector<Pixel32> image = TitlePixels();
  for (auto _ : state) {
    SmoothImageForBoard(image, kWidth, kHeight);
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_SmoothForBoard)->Unit(benchmark::kMillisecond);

void BM_ConvertForBoard(benchmark::State& state) {
  const std::vector<Pixel32> image = TitlePixels();
  std::vector<std::uint8_t> groups(static_cast<std::size_t>(kWidth) * kHeight * 3);
  const std::span<std::uint8_t> out(groups);
  for (auto _ : state) {
    ConvertRows(image, out);
    benchmark::DoNotOptimize(groups.data());
  }
}
BENCHMARK(BM_ConvertForBoard)->Unit(benchmark::kMillisecond);

void BM_YuvFileExport(benchmark::State& state) {
  OffscreenApp();
  RegisterClassRecords();
  const TitleScene scene(true);
  const auto host = TTreeRegionWindow::CreateInHost("Title", kWidth, kHeight);
  TTreeRegionWindow& canvas = *host->RegionCanvas();
  canvas.Region().SetBackgroundColor(0x80204080);
  AddTitleScene(canvas.ObjectManager(), scene);
  const RegionRenderer render = [&canvas](std::span<Pixel32> pixels, const Rect& buffer,
                                          const Rect& clip, std::uint32_t flags) {
    return canvas.RenderRegion(pixels, buffer, clip, flags);
  };
  const auto kind = state.range(0) != 0 ? YuvFileKind::kYuvWithAlpha : YuvFileKind::kYuv;
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("captrix-yuv-bench-" + std::to_string(::getpid()) + ".yuv");
  WriteRegionYuvFile(render, kWidth, kHeight, path, kind);  // warm: masks built
  for (auto _ : state) {
    if (WriteRegionYuvFile(render, kWidth, kHeight, path, kind) != 0) {
      state.SkipWithError("the export failed");
      break;
    }
  }
  std::error_code error;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
  std::filesystem::remove(path, error);
}
BENCHMARK(BM_YuvFileExport)->ArgName("alpha")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
