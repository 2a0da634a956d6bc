// Repainting a region window that holds the title of the title benchmark
// (on its band, over a half-transparent background and the grid): a
// 720 x 576 view area of the canvas at 1:1, 3:1 and 1:4 (the whole
// 180 x 144 canvas there), band by band through the shared render buffer,
// with the masks built, on a render pool of 1, 2 or 8 threads. Goals: under
// 5 ms each on one thread; at 1:1, at least 3 times as fast with 8 threads
// on 8 cores as with 1.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "bench/offscreen_app.h"
#include "bench/render_threads.h"
#include "bench/title_canvas.h"
#include "editor/canvas/region_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"

namespace captrix::bench {
namespace {

void BM_RegionRepaint(benchmark::State& state) {
  OffscreenApp();
  const BenchRenderPool pool(static_cast<std::size_t>(state.range(2)));
  RegisterClassRecords();
  const TitleScene scene(true);
  const auto host = TTreeRegionWindow::CreateInHost("Title", 720, 576);
  TTreeRegionWindow& canvas = *host->RegionCanvas();
  canvas.Region().SetBackgroundColor(0x80204080);
  AddTitleScene(canvas.ObjectManager(), scene);
  const auto factor = static_cast<std::int32_t>(state.range(0));
  canvas.SetZoom(factor, state.range(1) != 0, Point{}, false);
  const QRect area = QRect(0, 0, 720, 576).intersected(canvas.rect());
  QImage target(area.size(), QImage::Format_RGB32);
  canvas.RenderWhole(&target, area);  // warm: masks built
  for (auto _ : state) {
    canvas.RenderWhole(&target, area);
    benchmark::DoNotOptimize(target.constBits());
  }
  state.counters["view_pixels"] = static_cast<double>(area.width()) * area.height();
}
BENCHMARK(BM_RegionRepaint)
    ->ArgNames({"factor", "magnify", "threads"})
    ->ArgsProduct({{1}, {0}, {1, 2, 8}})
    ->ArgsProduct({{3}, {1}, {1, 2, 8}})
    ->ArgsProduct({{4}, {0}, {1, 2, 8}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
