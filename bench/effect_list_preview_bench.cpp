// The effect list dialog's live preview and the effect chooser, offscreen.
// The preview: the sample text "AaGgФфЯя" in a 48-pixel face with outline,
// glow, fuzzy shadow and vertical gradient, rendered whole after a change
// of the glow's width, as the dialog repaints it. Goal: under 16 ms. The
// chooser: its pictures, one a kind, painted cold into a new grid of four
// columns. Goal: under 30 ms.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <memory>
#include <vector>

#include "bench/offscreen_app.h"
#include "effect_ui/chooser/effect_select_control.h"
#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/previews/effect_list_example.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_kind.h"
#include "engine/effects/effect_list.h"
#include "engine/effects/effect_tables.h"
#include "engine/masks/font.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/face_names.h"
#include "resources/string_table.h"

namespace captrix::bench {
namespace {

[[maybe_unused]] const bool kStarted = [] {
  RegisterClassRecords();
  InstallStringTable(&resources::FindString);
  InitEffectTables();
  return true;
}();

EffectListRef FourEffects() {
  EffectChain chain;
  for (const std::uint32_t kind : {effect_kind::kOutline, effect_kind::kGlow,
                                   effect_kind::kFuzzyShadow, effect_kind::kVerticalGradient}) {
    chain.InsertAfter(CreateEffectByKind(kind), nullptr);
  }
  return MakeRef<TLNEffectList>(std::move(chain));
}

void BM_PreviewAfterAChange(benchmark::State& state) {
  OffscreenApp();
  const EffectListRef list = FourEffects();
  LOGFONTA request;
  SetFaceName(request, "DejaVu Sans");
  request.lfHeight = -48;
  request.lfWeight = 400;
  request.lfCharSet = 204;
  const FontRef font = TLFont::Acquire(request, 0, 100, 100);
  TEffectListExampleF preview(nullptr, *font, *list, 0x00FFFFFF);
  preview.Setup();
  const Rect bounds{0, 0, TEffectListExample::kWidth, TEffectListExample::kHeight};
  std::vector<Pixel32> pixels(static_cast<std::size_t>(bounds.Width() * bounds.Height()));
  auto& glow = static_cast<TLGlowEffect&>(*list->Effects().First()->Next());
  std::int32_t width = 256;
  for (auto _ : state) {
    width = width == 256 ? 320 : 256;  // the change the dialog made
    glow.SetWidth(width);
    preview.Render(pixels, bounds, bounds);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["symbols"] = static_cast<double>(preview.Line()->Symbols().Count());
}
BENCHMARK(BM_PreviewAfterAChange)->Unit(benchmark::kMillisecond);

void BM_ChooserPaintedCold(benchmark::State& state) {
  OffscreenApp();
  std::uint32_t kind = 0;
  for (auto _ : state) {
    SelectEffectDialog dialog(nullptr, &kind);
    TEffectSelectControl& grid = dialog.Grid();
    grid.setFixedSize(4 * 64 + 2 * grid.frameWidth(), 5 * 64 + 2 * grid.frameWidth());
    const QPixmap painted = grid.viewport()->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
}
BENCHMARK(BM_ChooserPaintedCold)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
