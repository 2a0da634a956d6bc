// Reading the shared tables of a document ("Effect List Stream", "AI Symbol
// Stream") as their number of entries grows: each entry looks for an equal
// item already in memory, which must cost about the same whatever the
// table's size, so that a table reads in time near its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "document/streams/effect_list_stream.h"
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

}  // namespace
}  // namespace captrix
