// The board commands on the title, against the stand-in board libraries.
// Preview: from the command to the last byte handed to the board library,
// warm: goal under 15 ms. Crawl: the strip of a 10-second crawl of the
// 720-wide title made (render, straight colour, smoothing, the library's
// image and strip), with no playback: goal under 50 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "bench/offscreen_app.h"
#include "bench/title_canvas.h"
#include "board/binders/vaskel_binder.h"
#include "board/binders/velmlink_binder.h"
#include "board/commands/board_commands.h"
#include "board/older/old_velmora_device.h"
#include "editor/canvas/region_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"

namespace captrix::bench {
namespace {

constexpr std::int32_t kWidth = 720;
constexpr std::int32_t kHeight = 576;

// The title's region window and the older board over the stand-ins.
class BoardTitle {
 public:
  BoardTitle() : scene_(true), host_(TTreeRegionWindow::CreateInHost("Title", kWidth, kHeight)) {
    TTreeRegionWindow& canvas = *host_->RegionCanvas();
    canvas.Region().SetBackgroundColor(0x80204080);
    AddTitleScene(canvas.ObjectManager(), scene_);
    source_.width = kWidth;
    source_.height = kHeight;
    source_.render = [&canvas](std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                               std::uint32_t flags) {
      return canvas.RenderRegion(pixels, buffer, clip, flags);
    };
  }
  const RegionExportSource& Source() const { return source_; }

 private:
  TitleScene scene_;
  std::unique_ptr<TRScrollWindow> host_;
  RegionExportSource source_;
};

void StartStandIns() {
  OffscreenApp();
  RegisterClassRecords();
  ::setenv(kVelmlinkLibraryVariable, CAPTRIX_VELMLINK_STAND_IN, 1);
  ::setenv(kVaskelLibraryVariable, CAPTRIX_VASKEL_STAND_IN, 1);
}

void BM_PreviewTitleOnBoard(benchmark::State& state) {
  StartStandIns();
  const BoardTitle title;
  OldVelmoraDevice device;
  if (!device.IsOpen()) {
    state.SkipWithError("the board stand-in did not open");
    return;
  }
  PreviewOnBoard(device, title.Source());  // warm: masks built
  for (auto _ : state) {
    PreviewOnBoard(device, title.Source());
  }
}
BENCHMARK(BM_PreviewTitleOnBoard)->Unit(benchmark::kMillisecond);

void BM_ComposeCrawlStrip(benchmark::State& state) {
  StartStandIns();
  const BoardTitle title;
  OldVelmoraDevice device;
  const InitVaskelClass playback;
  if (!device.IsOpen() || !IsVaskelLoaded()) {
    state.SkipWithError("the stand-ins did not load");
    return;
  }
  RollCrawlSettings& settings = device.Settings();
  settings.CrawlDuration = 10.0;
  std::int32_t strip = 0;
  const PlaybackRunner none = [&strip](QWidget*, PlaybackContext& context) {
    strip = context.strip_length;
  };
  MoveOnBoard(device, settings, title.Source(), true, none);  // warm
  for (auto _ : state) {
    MoveOnBoard(device, settings, title.Source(), true, none);
  }
  state.counters["strip_length"] = strip;
}
BENCHMARK(BM_ComposeCrawlStrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
