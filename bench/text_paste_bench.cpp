// Pasting text into a text box and copying it out again, as the editor does
// it (the paste framed by BeginReformat and EndReformat): plain text and RTF,
// as one long paragraph and as many short ones, 1,000 to 100,000
// characters. The time should grow linearly with the text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/rtf/plain_text_paste.h"
#include "document/rtf/rtf_reader.h"
#include "document/rtf/selection_export.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"

namespace captrix {
namespace {

// Letters of a sentence, 44 characters with their spaces.
constexpr std::string_view kWords = "the quick brown fox jumps over the lazy dog ";
// Short paragraphs break after this many characters.
constexpr std::size_t kShortParagraph = 40;

enum Shape : std::int64_t { kLongParagraph = 0, kShortParagraphs = 1 };

std::string PlainText(std::size_t length, std::int64_t shape) {
  std::string text;
  text.reserve(length);
  while (text.size() < length) {
    const bool break_here =
        shape == kShortParagraphs && text.size() % kShortParagraph == kShortParagraph - 1;
    text += break_here ? '\n' : kWords[text.size() % kWords.size()];
  }
  return text;
}

// A text box 400 px wide in 24 px Arial, empty.
GObjectRef EmptyBox() {
  LOGFONTA font;
  font.lfHeight = -24;
  font.lfWeight = 400;
  font.lfCharSet = kRussianCharset;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "Arial");
  DefaultTextFontSettings().font = font;
  return TGObject::Create(object_type::kTextBox, 0, 0, 400, 50);
}

// The editor's frame around a paste: the box grows to hold the text.
template <typename Paste>
void Edit(TPageObject& box, Paste paste) {
  TReformatData data;
  box.BeginReformat(data);
  paste();
  data.selection = box.GetSelection();
  box.EndReformat(data, 0, true);
}

GObjectRef BoxWith(const std::string& text) {
  GObjectRef object = EmptyBox();
  auto& box = static_cast<TPageObject&>(*object);
  Edit(box, [&] {
    PasteMemoryText(box, text.data(), static_cast<std::int32_t>(text.size()))
        .Paste(LineFeeds::kParagraphBreaks);
  });
  return object;
}

std::vector<std::uint8_t> RtfOf(const std::string& text) {
  const GObjectRef object = BoxWith(text);
  std::vector<std::uint8_t> rtf;
  SelectionToMemory(static_cast<TPageObject&>(*object), rtf, true);
  return rtf;
}

// Times `paste` into a new empty box per iteration; making and freeing the
// box are left out.
template <typename Paste>
void TimePastes(benchmark::State& state, Paste paste) {
  for (auto _ : state) {
    state.PauseTiming();
    GObjectRef object = EmptyBox();
    auto& box = static_cast<TPageObject&>(*object);
    state.ResumeTiming();
    Edit(box, [&] { paste(box); });
    state.PauseTiming();
    object.Reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PastePlain(benchmark::State& state) {
  const std::string text = PlainText(static_cast<std::size_t>(state.range(0)), state.range(1));
  TimePastes(state, [&text](TPageObject& box) {
    PasteMemoryText(box, text.data(), static_cast<std::int32_t>(text.size()))
        .Paste(LineFeeds::kParagraphBreaks);
  });
}

void BM_PasteRtf(benchmark::State& state) {
  const std::vector<std::uint8_t> rtf =
      RtfOf(PlainText(static_cast<std::size_t>(state.range(0)), state.range(1)));
  TimePastes(state, [&rtf](TPageObject& box) {
    MemoryInput input(rtf, true);
    TReadRTF reader(box, input);
    benchmark::DoNotOptimize(reader.Parse());
  });
}

// Copies the whole text out as RTF or as plain text.
void BM_Copy(benchmark::State& state, bool rtf) {
  const GObjectRef object =
      BoxWith(PlainText(static_cast<std::size_t>(state.range(0)), state.range(1)));
  const auto& box = static_cast<const TPageObject&>(*object);
  std::vector<std::uint8_t> block;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SelectionToMemory(box, block, rtf));
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"chars", "short_paragraphs"});
  for (const std::int64_t shape : {kLongParagraph, kShortParagraphs}) {
    for (const std::int64_t length : {1000, 10000, 100000}) {
      benchmark->Args({length, shape});
    }
  }
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PastePlain)->Apply(Sizes);
BENCHMARK(BM_PasteRtf)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Copy, Rtf, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Copy, Plain, false)->Apply(Sizes);

}  // namespace
}  // namespace captrix
