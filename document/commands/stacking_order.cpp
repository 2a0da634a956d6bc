// Moving the selection to the top or bottom of a group, or one place up or
// down. The first child of a group is drawn first, so it lies in front.
#include <memory>
#include <vector>

#include "document/commands/change_tree_ask.h"
#include "document/commands/command_dialogs.h"
#include "document/manager/object_manager.h"
#include "document/undo/undo_action_text.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// `node` lies in `group`: the group is a proper ancestor.
bool LiesIn(const TTreeObject* node, const TTreeGroup* group) {
  // A null node counts as outside, so a missing neighbour fails every LiesIn test below.
  return node != nullptr && node->IsInside(group);
}

}  // namespace

TTreeGroup* TTreeObjectManager::SelectionGroup() {
  const std::vector<TTreeObject*> selected = OutermostSelected();
  // Only the first outermost node's parent is taken; other selected nodes may have different
  // parents.
  return selected.empty() ? nullptr : selected.front()->Parent();
}

bool TTreeObjectManager::SelectionLeavesGroup(TTreeGroup* group) {
  // True as soon as one outermost selected node is not a direct child of `group`, so the move
  // would change which group holds it.
  for (const TTreeObject* node : OutermostSelected()) {
    if (node->Parent() != group) {
      return true;
    }
  }
  return false;
}

bool TTreeObjectManager::ConfirmTreeChange() {
  // With asking turned off the change goes ahead; without installed dialogs it is refused.
  if (!ChangeTreeAsk()) {
    return true;
  }
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  if (dialogs == nullptr) {
    return false;
  }
  const TreeChangeAnswer answer = dialogs->ConfirmTreeChange(Owner());
  // The user can turn off further questions while still declining this change.
  if (answer.stop_asking) {
    SetChangeTreeAsk(false);
  }
  return answer.proceed;
}

TTreeObject* TTreeObjectManager::NextAfterMembers(const TTreeObject& node) {
  // Climbs until some ancestor has a next sibling: that sibling is the first node past `node` and
  // all its members. The result is null when every ancestor is last in its group.
  for (const TTreeObject* step = &node; step != nullptr; step = step->Parent()) {
    if (step->Next() != nullptr) {
      return step->Next();
    }
  }
  return nullptr;
}

bool TTreeObjectManager::CanMoveToTop(TTreeGroup* group) {
  if (!Contains(group) || SelectedCount() == 0) {
    return false;
  }
  const std::vector<TTreeObject*> selected = OutermostSelected();
  if (group != Root()) {
    for (const TTreeObject* node : selected) {
      if (!LiesIn(node, group)) {
        return false;
      }
    }
  }
  // Already on top when the first rows after the group are the selection.
  TTreeObject* node = NextVisible(group);
  // Checks as many rows as there are selected nodes. For example, with two selected and the rows
  // after the group being A (selected) then B (not), the move would change something. If the rows
  // run out first, it would not.
  for (std::size_t row = 0; row < selected.size() && node != nullptr; ++row) {
    if (!node->HasFlags(tree_flag::kSelected)) {
      return true;
    }
    node = NextVisible(node);
  }
  return false;
}

void TTreeObjectManager::MoveToTop(TTreeGroup* group) {
  if (!CanMoveToTop(group)) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  if (SelectionLeavesGroup(group) && !ConfirmTreeChange()) {
    return;
  }
  DropSelection(group, false);
}

bool TTreeObjectManager::CanMoveToBottom(TTreeGroup* group) {
  if (!Contains(group) || SelectedCount() == 0) {
    return false;
  }
  if (group != Root()) {
    for (const TTreeObject* node : OutermostSelected()) {
      if (!LiesIn(node, group)) {
        return false;
      }
    }
  }
  // Already at the bottom when every node from the first selected one to
  // the end of the group is selected.
  for (TTreeObject* node = NextSelected(group); node != nullptr; node = NextVisible(node)) {
    if (!LiesIn(node, group)) {
      return false;
    }
    if (!node->HasFlags(tree_flag::kSelected)) {
      return true;
    }
  }
  return false;
}

void TTreeObjectManager::MoveToBottom(TTreeGroup* group) {
  if (!CanMoveToBottom(group)) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  if (SelectionLeavesGroup(group) && !ConfirmTreeChange()) {
    return;
  }
  HideSelectionFrames();
  HideTextCaret();
  Record(undo_kind::kChangeOrder);
  TTreeObject* focus = nullptr;
  std::vector<std::unique_ptr<TTreeObject>> moved;
  // Every node is removed before any is inserted. The focus is noted here because the removed node
  // keeps its identity.
  for (TTreeObject* node : OutermostSelected()) {
    if (node == Focus()) {
      focus = node;
    }
    if (std::unique_ptr<TTreeObject> removed = RemoveNode(node); removed != nullptr) {
      moved.push_back(std::move(removed));
    }
  }
  // `last` is read after the removals, so it is never a moved node.
  if (TTreeObject* last = group->LastChild(); last != nullptr) {
    // Inserting in reverse, each one right after the same `last`, keeps the original order. For
    // moved [A, B], B goes after L and then A after L, giving L, A, B.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      InsertNode(group, std::move(*it), last, insert_mode::kAfter);
    }
  } else {
    for (std::unique_ptr<TTreeObject>& node : moved) {
      AddNode(group, std::move(node), true);
    }
  }
  if (focus != nullptr) {
    SetFocus(focus, true, true);
  }
  MarkModified();
  ShowTextCaret();
  ShowSelectionFrames();
}

bool TTreeObjectManager::CanMoveUp(TTreeGroup* group) {
  if (!Contains(group) || SelectedCount() != 1) {
    return false;
  }
  const TTreeObject* node = OutermostSelected().front();
  // Refused only when the node is already the first child of `group` itself.
  return LiesIn(node, group) && !(node->Prev() == nullptr && node->Parent() == group);
}

void TTreeObjectManager::MoveUp(TTreeGroup* group) {
  if (!CanMoveUp(group)) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  TTreeObject* node = OutermostSelected().front();
  // The target is the row above. If it is the header of an inner group, the node leaves that group
  // and lands before it, so its parent changes and the user is asked first.
  TTreeObject* above = PrevVisible(node);
  // A row without a parent is the root, which nothing can be put before.
  if (above == nullptr || above->Parent() == nullptr) {
    return;
  }
  if (above->Parent() != node->Parent() && !ConfirmTreeChange()) {
    return;
  }
  HideSelectionFrames();
  HideTextCaret();
  Record(undo_kind::kChangeOrder);
  TTreeGroup* parent = above->Parent();
  if (TTreeObject* moved = InsertNode(parent, RemoveNode(node), above, insert_mode::kBefore);
      moved != nullptr) {
    SetFocus(moved, true, true);
  }
  MarkModified();
  ShowTextCaret();
  ShowSelectionFrames();
}

bool TTreeObjectManager::CanMoveDown(TTreeGroup* group) {
  if (!Contains(group) || SelectedCount() != 1) {
    return false;
  }
  const TTreeObject* node = OutermostSelected().front();
  // The next node past the item and its members must still lie in the group.
  return LiesIn(node, group) && LiesIn(NextAfterMembers(*node), group);
}

void TTreeObjectManager::MoveDown(TTreeGroup* group) {
  if (!CanMoveDown(group)) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  TTreeObject* node = OutermostSelected().front();
  // Open groups below are entered: the item goes after their first row.
  TTreeObject* below = NextAfterMembers(*node);
  // Walks into open groups that have children, through nested ones too. The node then lands after
  // the first member row rather than after the group header.
  while (below != nullptr && below->IsOpenGroup() && below->HasChildren() && LiesIn(below, group)) {
    below = NextVisible(below);
  }
  if (below == nullptr || below->Parent() == nullptr) {
    return;
  }
  if (below->Parent() != node->Parent() && !ConfirmTreeChange()) {
    return;
  }
  HideSelectionFrames();
  HideTextCaret();
  Record(undo_kind::kChangeOrder);
  TTreeGroup* parent = below->Parent();
  if (TTreeObject* moved = InsertNode(parent, RemoveNode(node), below, insert_mode::kAfter);
      moved != nullptr) {
    SetFocus(moved, true, true);
  }
  MarkModified();
  ShowTextCaret();
  ShowSelectionFrames();
}

}  // namespace captrix
