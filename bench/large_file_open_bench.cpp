// Opening the three shapes of large file that once loaded in time growing
// with the square of their size, each at about 2 MB and 4 MB: a region
// whose one effect list holds many effects, a region of many objects each
// with an effect list of its own, and an older region file of many objects
// in the oldest layout. Goal: each 4 MB file opens in under 0.5 s, and the
// larger of a pair takes about twice as long as the smaller.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/region_open.h"
#include "document/files/older/chunk_file.h"
#include "document/files/older/older_files.h"
#include "document/files/region/region_document.h"
#include "document/objects/graphic_object.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "tests/document/files/older/older_file_bytes.h"

namespace captrix::bench {
namespace {

using testing::RecordBytes;

// Counts that give files of about 2 MB; the second size doubles them.
constexpr int kEffectsFor2Mb = 26'500;
constexpr int kListsFor2Mb = 9'500;
constexpr int kOldestObjectsFor2Mb = 47'000;

std::unique_ptr<TLBaseEffect> Fill(int number) {
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(effect_kind::kFillColor);
  effect->ColorFunction()->SetColor(static_cast<EffectColor>(number));
  return effect;
}

std::vector<std::uint8_t> SavedBytes(const RegionModel& region) {
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  SaveRegionDocument(region, root.get(), "large.rgn");
  std::vector<std::uint8_t> bytes;
  file->SaveToBytes(bytes);
  return bytes;
}

// A region file of `count` rectangles, each with the list `list_of` gives.
template <typename ListOf>
std::vector<std::uint8_t> RegionFile(int count, ListOf list_of) {
  RegisterClassRecords();
  RegionModel region(720, 576);
  auto root = std::make_unique<TTreeGGroup>("Region", &region, tree_flag::kState1);
  for (int i = 0; i < count; ++i) {
    const std::int32_t left = (i * 37) % 600;
    const std::int32_t top = (i * 23) % 500;
    GObjectRef object = TGObject::Create(2, left, top, left + 80, top + 40);
    object->SetEffectList(list_of(i));
    root->AddChild(std::make_unique<TTreeGObject>("Shape" + std::to_string(i + 1),
                                                  std::move(object), &region, tree_flag::kState1),
                   true);
  }
  region.Objects().SetRoot(std::move(root));
  return SavedBytes(region);
}

// One rectangle whose list holds `effects` fills.
std::vector<std::uint8_t> ManyEffectsFile(int effects) {
  RegisterClassRecords();
  EffectChain chain;
  for (int i = 0; i < effects; ++i) {
    chain.InsertAfter(Fill(i), nullptr);
  }
  const EffectListRef list = TLNEffectList::Intern(std::move(chain));
  return RegionFile(1, [&](int) { return list.get(); });
}

// `count` rectangles, each with a list of one fill of its own colour.
std::vector<std::uint8_t> ManyListsFile(int count) {
  RegisterClassRecords();
  std::vector<EffectListRef> lists;
  for (int i = 0; i < count; ++i) {
    EffectChain chain;
    chain.InsertAfter(Fill(i), nullptr);
    lists.push_back(TLNEffectList::Intern(std::move(chain)));
  }
  return RegionFile(count, [&](int i) { return lists[static_cast<std::size_t>(i)].get(); });
}

// An older region file of `count` rectangles in the oldest layout, all
// using the file's one effect list.
RecordBytes OldestObjectsFile(int count) {
  RecordBytes data = RecordBytes().Int(3007, 720).Int(3008, 576);
  for (int i = 0; i < count; ++i) {
    const auto left = static_cast<std::uint32_t>((i * 37) % 600);
    const auto top = static_cast<std::uint32_t>((i * 23) % 500);
    data.Block(
        3005,
        RecordBytes().U32(2).U32(0).U32(left).U32(top).U32(left + 80).U32(top + 40).Int(6002, 1));
  }
  const RecordBytes lists = testing::OlderEffectListBlock(
      {{testing::OlderEffect(1100, 0, "Fill", testing::OlderFillParameters(0x00FF0000))}});
  return testing::OlderFile(testing::FontListBlock({}), lists, testing::SymbolListBlock({}),
                            testing::RegionBlock("oldest.rgn", {0, 0, 640, 480}, data));
}

void BM_OpenOneListOfManyEffects(benchmark::State& state) {
  OpenRegionBytes(state, ManyEffectsFile(kEffectsFor2Mb * static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenOneListOfManyEffects)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_OpenManyObjectsWithTheirOwnLists(benchmark::State& state) {
  OpenRegionBytes(state, ManyListsFile(kListsFor2Mb * static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenManyObjectsWithTheirOwnLists)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_OpenManyOldestObjects(benchmark::State& state) {
  RegisterClassRecords();
  const RecordBytes bytes =
      OldestObjectsFile(kOldestObjectsFor2Mb * static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::unique_ptr<ChunkFile> file = ChunkFile::OverBytes(bytes.bytes());
    auto region = std::make_unique<RegionModel>(720, 576);
    if (LoadLegacyRegionFile(*region, *file, nullptr).error != 0) {
      state.SkipWithError("the load failed");
      break;
    }
    state.PauseTiming();
    region.reset();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.bytes().size());
}
BENCHMARK(BM_OpenManyOldestObjects)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
