#pragma once

// Opening a region document from a compound file held in memory, timed
// without freeing the region it builds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "document/files/region/region_document.h"
#include "document/region/region_model.h"

namespace captrix::bench {

inline void OpenRegionBytes(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  for (auto _ : state) {
    std::unique_ptr<CompoundFile> file;
    CompoundFile::OpenBytes(bytes, file);
    const auto root = file->Root();
    auto region = std::make_unique<RegionModel>(720, 576);
    if (LoadRegionDocument(*region, root.get(), nullptr) != hr::kOk) {
      state.SkipWithError("the load failed");
      break;
    }
    state.PauseTiming();
    region.reset();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

}  // namespace captrix::bench
