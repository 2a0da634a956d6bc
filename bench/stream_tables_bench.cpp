// Reading the shared tables of a document ("Effect List Stream", "AI Symbol
// Stream", "Font Stream") as their number of entries grows: each entry
// looks for an equal item already in memory, which must cost about the same
// whatever the table's size, so that a table reads in time near its size.
// The font tables also report the memory the fonts read hold.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "document/streams/effect_list_stream.h"
#include "document/streams/font_stream.h"
#include "document/streams/symbol_stream.h"

namespace captrix {
namespace {

void PutWords(std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint32_t> words) {
  for (const std::uint32_t word : words) {
    for (int i = 0; i < 4; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
  }
}

// A stream holding `bytes`, at its start.
struct StreamOf {
  explicit StreamOf(const std::vector<std::uint8_t>& bytes) {
    root->CreateStream("Table", stream);
    stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), nullptr);
  }
  Stream& Rewound() {
    stream->Seek(0, SeekOrigin::kSet, nullptr);
    return *stream;
  }
  std::unique_ptr<CompoundFile> file = CompoundFile::Create();
  std::unique_ptr<Storage> root = file->Root();
  std::unique_ptr<Stream> stream;
};

// Times `read` over `bytes`; `reset` runs before each read and `release`
// after it, untimed.
template <typename Reset, typename Read, typename Release>
void TimeRead(benchmark::State& state, const std::vector<std::uint8_t>& bytes, Reset reset,
              Read read, Release release) {
  StreamOf input(bytes);
  for (auto _ : state) {
    reset();
    read(&input.Rewound());
    state.PauseTiming();
    release();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// A table of `count` empty lists: the smallest entries there are.
void BM_EmptyEffectLists(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  std::vector<std::uint8_t> bytes;
  PutWords(bytes, {effect_list_tags::kTable, 8 * count});
  for (std::uint32_t i = 0; i < count; ++i) {
    PutWords(bytes, {effect_list_tags::kList, 0});
  }
  TimeRead(state, bytes, ResetEffectListIndexes, ReadEffectListStream, ReleaseReadEffectLists);
}
BENCHMARK(BM_EmptyEffectLists)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A table of `count` equal one-line symbols (a symbol needs a contour with
// a node and its extents).
void BM_SmallSymbols(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  std::vector<std::uint8_t> symbol;
  PutWords(symbol, {symbol_tags::kWidth, 4, 0x3F800000, symbol_tags::kHeight, 4, 0x3F800000});
  PutWords(symbol, {symbol_tags::kContour, 48, symbol_tags::kOrientation, 4, 1});
  PutWords(symbol, {symbol_tags::kNode, 28, symbol_tags::kNodeKind, 4, 1, symbol_tags::kNodeRecord,
                    8, 0, 0x3F800000});
  std::vector<std::uint8_t> bytes;
  PutWords(bytes, {symbol_tags::kTable, static_cast<std::uint32_t>((8 + symbol.size()) * count)});
  for (std::uint32_t i = 0; i < count; ++i) {
    PutWords(bytes, {symbol_tags::kSymbol, static_cast<std::uint32_t>(symbol.size())});
    bytes.insert(bytes.end(), symbol.begin(), symbol.end());
  }
  TimeRead(state, bytes, ResetSymbolIndexes, ReadSymbolStream, ReleaseReadSymbols);
}
BENCHMARK(BM_SmallSymbols)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The process's resident memory in bytes.
double ResidentBytes() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
      resident = 0;
    }
    std::fclose(statm);
  }
  return static_cast<double>(resident) * 4096.0;
}

// A table of `count` fonts of DejaVu Sans, all alike or each of its own
// height, as a 6 MB table (about 50,000 entries) may hold them.
std::vector<std::uint8_t> FontTable(std::uint32_t count, bool distinct) {
  std::vector<std::uint8_t> bytes;
  PutWords(bytes, {font_tags::kTable, (8 + 68) * count});
  for (std::uint32_t i = 0; i < count; ++i) {
    LOGFONTA font;
    font.lfHeight = -static_cast<std::int32_t>(distinct ? 8 + i : 24);
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    PutWords(bytes, {font_tags::kFont, 68, font_tags::kLogFont, 60});
    const auto logical = EncodeLogFont(font);
    bytes.insert(bytes.end(), logical.begin(), logical.end());
  }
  return bytes;
}

// Reads the table, reporting the fonts it made ("fonts") and the memory its
// first pass in the process took ("held_MB": later passes take memory that
// earlier ones left); each font made is destroyed before the next pass.
void TimeFontTable(benchmark::State& state, bool distinct) {
  const std::vector<std::uint8_t> bytes =
      FontTable(static_cast<std::uint32_t>(state.range(0)), distinct);
  StreamOf input(bytes);
  static std::map<std::int64_t, double> first_pass_held;
  double fonts = 0;
  for (auto _ : state) {
    const double before = ResidentBytes();
    try {
      ReadFontStream(&input.Rewound());
    } catch (const FormatFailure&) {
      state.SkipWithError("the table was refused");
    }
    state.PauseTiming();
    first_pass_held.try_emplace(state.range(0), ResidentBytes() - before);
    fonts = 0;
    for (const TLFont* font = TLFont::First(); font != nullptr; font = font->Next()) {
      ++fonts;
    }
    ReleaseReadFonts();
    state.ResumeTiming();
  }
  state.counters["held_MB"] = first_pass_held[state.range(0)] / 1e6;
  state.counters["fonts"] = fonts;
  state.SetComplexityN(state.range(0));
}

void BM_OneFontRepeated(benchmark::State& state) {
  TimeFontTable(state, false);
}
BENCHMARK(BM_OneFontRepeated)
    ->RangeMultiplier(8)
    ->Range(1 << 9, 1 << 15)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_DistinctFonts(benchmark::State& state) {
  TimeFontTable(state, true);
}
BENCHMARK(BM_DistinctFonts)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix
