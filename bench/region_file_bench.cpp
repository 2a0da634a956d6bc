// Saving and opening a region file of 200 objects (see region_scene.h), in
// memory and through a file. Goals: a save under 5 ms and an open under
// 10 ms; shapes build their masks when first drawn, which is not counted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/region_open.h"
#include "bench/region_scene.h"
#include "document/files/region/region_document.h"
#include "document/files/region/region_file.h"

namespace captrix::bench {
namespace {

// Times saving the 200-object scene and opening it again, both from bytes held in memory and
// through a file in the temporary directory. The in-memory cases build a compound file, write the
// region document into its root and then serialize it to a byte vector. Opening from memory reuses
// these bytes through OpenRegionBytes. The file name carries the process id, so runs happening at
// the same time write to separate files, and each file case removes its file once timing ends.
std::vector<std::uint8_t> SavedBytes(RegionModel& region) {
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  SaveRegionDocument(region, root.get(), "bench.rgn");
  std::vector<std::uint8_t> bytes;
  file->SaveToBytes(bytes);
  return bytes;
}

std::filesystem::path BenchFile() {
  return std::filesystem::temp_directory_path() /
         ("captrix-region-bench-" + std::to_string(::getpid()) + ".rgn");
}

void BM_SaveRegionToMemory(benchmark::State& state) {
  RegionScene scene;
  std::size_t size = 0;
  for (auto _ : state) {
    // Every pass builds the bytes afresh; the size from the last pass is the one reported as
    // file_bytes.
    size = SavedBytes(scene.Region()).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveRegionToMemory)->Unit(benchmark::kMillisecond);

void BM_SaveRegionToFile(benchmark::State& state) {
  RegionScene scene;
  const auto path = BenchFile();
  for (auto _ : state) {
    if (!SaveRegionFile(scene.Region(), path).Succeeded()) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveRegionToFile)->Unit(benchmark::kMillisecond);

void BM_OpenRegionFromMemory(benchmark::State& state) {
  RegionScene scene;
  OpenRegionBytes(state, SavedBytes(scene.Region()));
}
BENCHMARK(BM_OpenRegionFromMemory)->Unit(benchmark::kMillisecond);

void BM_OpenRegionFromFile(benchmark::State& state) {
  RegionScene scene;
  const auto path = BenchFile();
  SaveRegionFile(scene.Region(), path);
  for (auto _ : state) {
    auto region = std::make_unique<RegionModel>(640, 480);
    if (!OpenRegionFile(*region, nullptr, path).Succeeded()) {
      state.SkipWithError("the open failed");
      break;
    }
    // The opened region is freed outside the timing, so only the open is measured, as
    // OpenRegionBytes does for the in-memory open.
    state.PauseTiming();
    region.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenRegionFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
