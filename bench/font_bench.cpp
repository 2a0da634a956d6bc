// Glyph look-ups through the font cache for one line of text, as drawing a
// text box makes them: cold (each glyph's record and mask built) and warm
// (every mask cached).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

#include "engine/masks/font.h"

namespace captrix {
namespace {

// 40 characters, some repeated, as a title line has them.
constexpr std::string_view kLine = "Breaking news: the quick brown fox won!!";
static_assert(kLine.size() == 40);

// The needed extent of a plain fill: the least any effect list asks for.
constexpr std::int16_t kExtent = 8;

FontRef Font(std::int64_t pixels) {
  LOGFONTA font;
  font.lfHeight = -static_cast<std::int32_t>(pixels);
  font.lfWeight = 400;
  font.lfCharSet = kRussianCharset;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "Arial");
  return TLFont::Acquire(font, 0, 100, 100);
}

// Each glyph as the text model takes it (metrics), then as drawing asks for
// it: the mask for the effects' extent.
void LookUpLine(TLFont& font) {
  for (const char c : kLine) {
    const auto code = static_cast<std::uint8_t>(c);
    const MaskInfo* glyph = font.GetGlyph(code, TLFont::kWithMask, kExtent);
    benchmark::DoNotOptimize(glyph->mask.get());
  }
}

// A font instance without any glyph record for every pass.
void BM_LineCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FontRef font = Font(state.range(0));
    state.ResumeTiming();
    LookUpLine(*font);
    state.PauseTiming();
    font.Reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLine.size()));
}
BENCHMARK(BM_LineCold)->Arg(36)->Arg(72)->Unit(benchmark::kMillisecond);

void BM_LineWarm(benchmark::State& state) {
  const FontRef font = Font(state.range(0));
  LookUpLine(*font);
  for (auto _ : state) {
    LookUpLine(*font);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLine.size()));
}
BENCHMARK(BM_LineWarm)->Arg(36)->Arg(72)->Unit(benchmark::kMicrosecond);

// Acquiring a font that is cached already, as text formatting does for
// every run it sets: the face is looked up again each time.
void BM_AcquireCached(benchmark::State& state) {
  const FontRef held = Font(36);
  for (auto _ : state) {
    FontRef again = Font(36);
    benchmark::DoNotOptimize(again.get());
  }
}
BENCHMARK(BM_AcquireCached)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace captrix
