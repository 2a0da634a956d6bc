// Undo snapshots of a region of 1,000 objects in 50 groups of 20: taking
// one copies the tree's nodes and shares the objects, restoring one puts a
// copy of the kept tree in place. Goals: a snapshot under 1 ms, a restore
// under 2 ms, and a snapshot's memory its nodes' alone (objects shared, not
// copied).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/tree_manager.h"
#include "document/undo/region_undo.h"
#include "document/undo/undo_action_text.h"
#include "engine/core/class_records.h"

namespace captrix::bench {
namespace {

constexpr int kGroups = 50;
constexpr int kObjectsPerGroup = 20;

class RegionManager final : public TTreeManager {
 public:
  using TTreeManager::TTreeManager;
  WindowHandle GetWindow() override { return nullptr; }
};

std::size_t CountObjects() {
  std::size_t count = 0;
  for (const TGObject* object = TGObject::First(); object != nullptr; object = object->Next()) {
    ++count;
  }
  return count;
}

// The region, its tree of object nodes (each with an object of its own)
// and the undo store.
struct Region {
  Region() : manager(nullptr, BuildTree(model)), undo(&model, &manager) {
    manager.SetUndoStore(&undo);
  }

  static std::unique_ptr<TTreeGroup> BuildTree(RegionModel& model) {
    RegisterClassRecords();
    auto root = std::make_unique<TTreeGGroup>("Region", &model, tree_flag::kState1);
    for (int g = 0; g < kGroups; ++g) {
      auto group = std::make_unique<TTreeGGroup>("Group" + std::to_string(g + 1), &model,
                                                 tree_flag::kState1);
      for (int i = 0; i < kObjectsPerGroup; ++i) {
        const std::int32_t left = (i * 31) % 680;
        const std::int32_t top = (g * 11) % 540;
        group->AddChild(
            std::make_unique<TTreeGObject>(
                "Rectangle" + std::to_string(g * kObjectsPerGroup + i + 1),
                TGObject::Create(object_type::kRectangle, left, top, left + 40, top + 30), &model,
                tree_flag::kState1),
            true);
      }
      root->AddChild(std::move(group), true);
    }
    return root;
  }

  RegionModel model{720, 576};
  RegionManager manager;
  TRegionUndo undo;
};

void BM_UndoSnapshot(benchmark::State& state) {
  Region region;
  region.manager.SetFocus(region.manager.VisibleAt(500), true, false);
  // One snapshot measured for its memory and the objects it made.
  const std::size_t objects_before = CountObjects();
  const std::size_t bytes_before = BytesAllocatedNow();
  region.undo.Save(undo_kind::kMoveObjects, true);
  const std::size_t snapshot_bytes = BytesAllocatedNow() - bytes_before;
  const std::size_t objects_copied = CountObjects() - objects_before;
  region.undo.Clear();
  for (auto _ : state) {
    region.undo.Save(undo_kind::kMoveObjects, true);
    state.PauseTiming();
    region.undo.Clear();
    state.ResumeTiming();
  }
  state.counters["bytes_per_snapshot"] = static_cast<double>(snapshot_bytes);
  state.counters["bytes_per_node"] =
      static_cast<double>(snapshot_bytes) / (1 + kGroups + kGroups * kObjectsPerGroup);
  state.counters["objects_copied"] = static_cast<double>(objects_copied);
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMicrosecond);

void BM_UndoRestore(benchmark::State& state) {
  Region region;
  region.manager.SetFocus(region.manager.VisibleAt(500), true, false);
  region.undo.Save(undo_kind::kMoveObjects, true);
  const auto& script = static_cast<const TRegionUndoScript&>(*region.undo.Slot(1));
  for (auto _ : state) {
    RestoreRegionScript(script, region.manager, region.model);
    benchmark::DoNotOptimize(region.manager.Focus());
  }
}
BENCHMARK(BM_UndoRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace captrix::bench
