#pragma once

#include <cstdint>
#include <memory>

#include "document/region/region_model.h"
#include "document/tree/tree_group.h"
#include "document/undo/undo_store.h"

namespace captrix {

class TTreeManager;

// One kept state of a region: a copy of its object tree (whose object
// nodes share their objects with the live tree until either side changes
// one), the display row of the focused node, and the region's size and
// background. User-interface thread only.
class TRegionUndoScript final : public TUndoScript {
 public:
  TRegionUndoScript(std::int32_t kind, std::unique_ptr<TTreeGroup> tree, std::int32_t focus_index,
                    RegionState state);

  // Null when the region had no tree.
  const TTreeGroup* Tree() const { return tree_.get(); }
  // -1 when nothing had the focus.
  std::int32_t FocusIndex() const { return focus_index_; }
  const RegionState& State() const { return state_; }

 private:
  std::unique_ptr<TTreeGroup> tree_;
  std::int32_t focus_index_;
  RegionState state_;
};

// The undo store of a region: snapshots of the region and of the tree its
// object manager holds. Neither is owned; without a region no snapshot can
// be taken. User-interface thread only.
class TRegionUndo final : public TUndo {
 public:
  TRegionUndo(RegionModel* window, TTreeManager* objects) : window_(window), objects_(objects) {}

 protected:
  std::unique_ptr<TUndoScript> MakeScript(std::int32_t kind) override;

 private:
  RegionModel* window_;
  TTreeManager* objects_;
};

// What restoring a region snapshot does to the document: the tree becomes
// a copy of the kept one, the focus goes to the kept row (the root when
// there is none), and the region takes back its state and modified flag.
// True when the size or background changed, so that the canvas loads the
// background again.
bool RestoreRegionScript(const TRegionUndoScript& script, TTreeManager& objects,
                         RegionModel& region);

}  // namespace captrix
