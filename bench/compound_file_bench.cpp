// Opening compound files at the edge of the directory limits: the largest
// directory opened (as our own writer makes it), and the refusal of the
// hostile shapes (a 33,000-entry sibling chain, 40,000 nested storages),
// which must come well under a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/compound_storage.h"
#include "tests/platform/storage/raw_compound_file.h"

namespace captrix {
namespace {

// Four storages of 1000 streams each, saved by our writer: near the most
// entries and the deepest sibling chains that open.
std::vector<std::uint8_t> LargestFile() {
  auto file = CompoundFile::Create();
  auto root = file->Root();
  for (int s = 0; s < 4; ++s) {
    std::unique_ptr<Storage> storage;
    root->CreateStorage("Storage " + std::to_string(s), storage);
    for (int i = 0; i < 1000; ++i) {
      std::unique_ptr<Stream> stream;
      storage->CreateStream("Stream " + std::to_string(i), stream);
      stream->Write("record", 6, nullptr);
    }
  }
  std::vector<std::uint8_t> bytes;
  file->SaveToBytes(bytes);
  return bytes;
}

void TimeOpen(benchmark::State& state, const std::vector<std::uint8_t>& bytes, HResult expected) {
  for (auto _ : state) {
    std::unique_ptr<CompoundFile> file;
    if (CompoundFile::OpenBytes(bytes, file) != expected) {
      state.SkipWithError("unexpected result");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_OpenLargestDirectory(benchmark::State& state) {
  TimeOpen(state, LargestFile(), hr::kOk);
}
BENCHMARK(BM_OpenLargestDirectory)->Unit(benchmark::kMillisecond);

void BM_RefuseSiblingChain(benchmark::State& state) {
  TimeOpen(state, testing::SiblingChainFile(33000), hr::kDocfileCorrupt);
}
BENCHMARK(BM_RefuseSiblingChain)->Unit(benchmark::kMillisecond);

void BM_RefuseNestedStorages(benchmark::State& state) {
  TimeOpen(state, testing::NestedStoragesFile(40000), hr::kDocfileCorrupt);
}
BENCHMARK(BM_RefuseNestedStorages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix
