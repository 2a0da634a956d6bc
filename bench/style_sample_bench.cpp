// Rendering a style's two images, as a collection does once per change of a
// style (never while painting): a text sample and shapes of 100, 300 and
// 1,000 pixels with a glow (zoom 2, 3 and 9: the largest draws into a
// square of 1152 pixels), with the peak memory a render holds; and the
// font dialog's preview.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/allocation_counter.h"
#include "document/objects/graphic_object.h"
#include "document/text/page_object.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/face_names.h"
#include "resources/string_table.h"
#include "shell/collection/clip_render.h"
#include "shell/collection/clip_sample.h"
#include "shell/fonts/font_preview.h"

namespace captrix {
namespace {

// The program's start-up as far as rendering needs it.
[[maybe_unused]] const bool kStarted = [] {
  RegisterClassRecords();
  InstallStringTable(&resources::FindString);
  return true;
}();

EffectListRef FillAndGlow() {
  EffectChain chain;
  std::unique_ptr<TLBaseEffect> fill = CreateEffectByKind(effect_kind::kFillColor);
  fill->ColorFunction()->SetColor(0x0030A0F0);
  std::unique_ptr<TLBaseEffect> glow = CreateEffectByKind(effect_kind::kGlow);
  glow->ColorFunction()->SetColor(0x00F0F000);
  TLBaseEffect* first = fill.get();
  chain.InsertAfter(std::move(fill), nullptr);
  chain.InsertAfter(std::move(glow), first);
  return TLNEffectList::Intern(std::move(chain));
}

// A shape sample `range(0)` pixels wide and half as high.
void BM_ShapeSample(benchmark::State& state) {
  const EffectListRef list = FillAndGlow();
  const auto width = static_cast<std::int32_t>(state.range(0));
  GObjectRef shape = TGObject::Create(object_type::kOval, 0, 0, width, width / 2);
  shape->SetEffectList(list.get());
  const GObjectRef sample = MakeClipSample(*shape);
  std::size_t peak = 0;
  std::int32_t zoom = 0;
  for (auto _ : state) {
    const std::size_t before = bench::BytesAllocatedNow();
    bench::ResetAllocationPeak();
    const ClipSamples samples = RenderClipSamples(*sample, 0x00FFFFFF);
    peak = bench::AllocationPeak() - before;
    zoom = samples.zoom;
    benchmark::DoNotOptimize(samples.small.Pixels().data());
  }
  state.counters["zoom"] = zoom;
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ShapeSample)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// A text sample: one bold character of 96 pixels (the sample text's first,
// as the text box is empty).
void BM_TextSample(benchmark::State& state) {
  const EffectListRef list = FillAndGlow();
  LOGFONTA font;
  SetFaceName(font, "DejaVu Serif");
  font.lfHeight = -96;
  font.lfWeight = 700;
  DefaultTextFontSettings().font = font;
  GObjectRef text = TGObject::Create(object_type::kTextBox, 0, 0, 200, 120);
  text->SetEffectList(list.get());
  const GObjectRef sample = MakeClipSample(*text);
  for (auto _ : state) {
    const ClipSamples samples = RenderClipSamples(*sample, 0x00FFFFFF);
    benchmark::DoNotOptimize(samples.large.Pixels().data());
  }
}
BENCHMARK(BM_TextSample)->Unit(benchmark::kMillisecond);

// The font dialog's preview of its default size, drawn on every change of
// an edit.
void BM_FontPreview(benchmark::State& state) {
  LOGFONTA font;
  SetFaceName(font, "DejaVu Sans");
  font.lfHeight = -32;
  font.lfCharSet = kRussianCharset;
  for (auto _ : state) {
    const PixelBuffer32 image =
        RenderFontPreview(FontPreviewRequest{font, 12, 110, 100, "AaGg\xD4\xF4\xDF\xFF"}, 300, 64);
    benchmark::DoNotOptimize(image.Pixels().data());
  }
}
BENCHMARK(BM_FontPreview)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix
