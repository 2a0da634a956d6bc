/*
 * Takes and restores region snapshots. MakeScript copies the object tree and focus row from the
 * object manager, and the state and modified flag from the region. RestoreRegionScript writes a
 * copy of them back.
 */
#include "document/undo/region_undo.h"

#include <utility>

#include "document/tree/tree_manager.h"

namespace captrix {

TRegionUndoScript::TRegionUndoScript(std::int32_t kind, std::unique_ptr<TTreeGroup> tree,
                                     std::int32_t focus_index, RegionState state)
    : TUndoScript(kind),
      tree_(std::move(tree)),
      focus_index_(focus_index),
      state_(std::move(state)) {}

std::unique_ptr<TUndoScript> TRegionUndo::MakeScript(std::int32_t kind) {
  if (window_ == nullptr) {
    return nullptr;
  }
  std::unique_ptr<TTreeGroup> tree;
  std::int32_t focus_index = -1;
  // With no manager or no tree, the script keeps a null tree and focus -1.
  if (objects_ != nullptr && objects_->Root() != nullptr) {
    tree = objects_->Root()->CloneGroup();
    focus_index = objects_->VisibleIndexOf(objects_->Focus());
  }
  auto script =
      std::make_unique<TRegionUndoScript>(kind, std::move(tree), focus_index, window_->State());
  script->SetModified(window_->IsModified());
  return script;
}

bool RestoreRegionScript(const TRegionUndoScript& script, TTreeManager& objects,
                         RegionModel& region) {
  // Copies again, so that the same script can be restored more than once.
  objects.SetRoot(script.Tree() != nullptr ? script.Tree()->CloneGroup() : nullptr);
  // Row -1 gives null here, which sends the focus to the root.
  TTreeObject* focus = objects.VisibleAt(script.FocusIndex());
  objects.SetFocus(focus != nullptr ? focus : objects.Root(), true, true);
  const bool changed = region.RestoreState(script.State());
  region.SetModified(script.Modified());
  return changed;
}

}  // namespace captrix
