// Grouping, ungrouping, expanding and closing groups.
#include <algorithm>
#include <memory>
#include <vector>

#include "document/commands/object_names.h"
#include "document/manager/object_manager.h"
#include "document/tree/graphic_group.h"
#include "document/undo/undo_action_text.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_ids.h"

namespace captrix {

bool TTreeObjectManager::FitsInFiles(std::int32_t deepest) const {
  // At or below kMaxTreeDepth this returns true; deeper, it shows the message and returns false,
  // so the caller changes nothing.
  if (deepest <= kMaxTreeDepth) {
    return true;
  }
  // Saving such a tree would fail; the user learns why at once instead.
  MessageBoxFmt(Owner(), LoadResString(ids::kGroupTooDeepCaption), mb::kOk | mb::kIconExclamation,
                LoadResString(ids::kGroupTooDeep), kMaxTreeDepth);
  return false;
}

// Where a node stands, so that something can be put back there after the node is removed: its
// previous sibling if it has one, else its parent, else the root; the last two mean the start.
TTreeObjectManager::Place TTreeObjectManager::PlaceOf(TTreeObject& first) const {
  Place place;
  if (first.Prev() != nullptr) {
    place.anchor = first.Prev();
  } else if (first.Parent() != nullptr) {
    place.anchor = first.Parent();
  } else {
    place.anchor = Root();
  }
  place.at_start = place.anchor == first.Parent() || place.anchor == Root();
  return place;
}

// At the start of a graphic-group anchor, otherwise right after the anchor in the anchor's parent.
void TTreeObjectManager::InsertAt(const Place& place, std::unique_ptr<TTreeObject> node) {
  if (place.at_start && place.anchor->IsA(classes::TTreeGGroup)) {
    AddNode(static_cast<TTreeGroup*>(place.anchor), std::move(node), false);
  } else {
    InsertNode(place.anchor->Parent(), std::move(node), place.anchor, insert_mode::kAfter);
  }
}

bool TTreeObjectManager::CanGroup() {
  return SelectedCount() > 1;
}

void TTreeObjectManager::GroupSelected() {
  if (!CanGroup()) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  const std::vector<TTreeObject*> selected = OutermostSelected();
  // The group takes the first member's place; every member goes one level
  // down with all it holds.
  std::int32_t below = 0;
  for (const TTreeObject* node : selected) {
    below = std::max(below, LevelsBelow(*node));
  }
  // The deepest level after grouping: a first member at depth 2 with 3 levels below it gives 2 + 1
  // + 3 = 6.
  if (!FitsInFiles(selected.front()->Depth() + 1 + below)) {
    return;
  }
  Record(undo_kind::kGroup);
  HideSelectionFrames();
  HideTextCaret();
  const Place place = PlaceOf(*selected.front());

  std::vector<std::unique_ptr<TTreeObject>> members;
  bool had_focus = false;
  for (TTreeObject* node : selected) {
    // The focus is compared before removal, while the members are still in the tree.
    had_focus = had_focus || node == Focus();
    // A node that RemoveNode does not hand back is left out of the group.
    if (std::unique_ptr<TTreeObject> removed = RemoveNode(node); removed != nullptr) {
      members.push_back(std::move(removed));
    }
  }

  auto made = std::make_unique<TTreeGGroup>(DefaultName(name_type::kGroup), &region_, 0);
  // Advancing the counter gives the next new group a different default name.
  AdvanceNameCounter(name_type::kGroup);
  // The group is closed before it is inserted and filled.
  made->SetOpen(false);
  TTreeGroup* group = made.get();
  InsertAt(place, std::move(made));
  // Last first, each at the start: the members keep their display order.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    AddNode(group, std::move(*it), false);
  }
  // The closed group sums its members up: their states and selection.
  group->SetOpen(false);
  MarkNumberingStale();
  Select(group, select_mode::kOnly);
  // A member cannot hold the focus inside a closed group: the group takes it.
  if (had_focus) {
    SetFocus(group, true, true);
  }
  MarkModified();
  ShowTextCaret();
  ShowSelectionFrames();
}

bool TTreeObjectManager::CanUngroup() {
  // Exactly one selected item, and it must be a closed graphic group.
  if (SelectedCount() != 1) {
    return false;
  }
  const std::vector<TTreeObject*> selected = OutermostSelected();
  return !selected.empty() && selected.front()->IsA(classes::TTreeGGroup) &&
         !selected.front()->HasFlags(tree_flag::kOpen);
}

void TTreeObjectManager::UngroupSelected() {
  if (!CanUngroup()) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  Record(undo_kind::kUngroup);
  HideSelectionFrames();
  HideTextCaret();
  TTreeObject* selected = OutermostSelected().front();
  const Place place = PlaceOf(*selected);
  const bool had_focus = selected == Focus();
  // removed owns the group until the function ends, so the children are moved out before it is
  // freed.
  const std::unique_ptr<TTreeObject> removed = RemoveNode(selected);
  TTreeGroup* group = AsGroup(removed.get());
  if (group != nullptr) {
    // Read before the loop, which empties the group.
    TTreeObject* first = group->FirstChild();
    // Last first, each at the group's place: they keep their order.
    while (TTreeObject* last = group->LastChild()) {
      InsertAt(place, last->Unlink());
    }
    if (had_focus && first != nullptr) {
      SetFocus(first, true, true);
    }
  }
  MarkModified();
  ShowTextCaret();
  ShowSelectionFrames();
}

// Expanding needs a focused, selected, closed graphic group; closing needs a selected focus whose
// parent is an open group other than the root.
bool TTreeObjectManager::CanExpandGroup() {
  const TTreeObject* focus = Focus();
  return focus != nullptr && focus->HasFlags(tree_flag::kSelected) &&
         focus->IsA(classes::TTreeGGroup) && !focus->HasFlags(tree_flag::kOpen);
}

void TTreeObjectManager::ExpandGroup() {
  if (CanExpandGroup()) {
    OpenGroup(Focus(), true);
  }
}

bool TTreeObjectManager::CanCloseGroup() {
  const TTreeObject* focus = Focus();
  return focus != nullptr && focus->HasFlags(tree_flag::kSelected) && focus->Parent() != nullptr &&
         focus->Parent() != Root() && focus->Parent()->HasFlags(tree_flag::kOpen);
}

void TTreeObjectManager::CloseGroup() {
  if (CanCloseGroup()) {
    // Closes the focus's parent, not the focus itself.
    OpenGroup(Focus()->Parent(), false);
  }
}

}  // namespace captrix
