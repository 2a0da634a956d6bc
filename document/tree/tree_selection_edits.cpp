#include <utility>

#include "document/tree/tree_manager.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"

namespace captrix {

void TTreeManager::DropSelection(TTreeObject* target, bool copy) {
  if (!Contains(target) || !CanDrop(target, copy)) {
    return;
  }
  const std::vector<TTreeObject*> selected = OutermostSelected();
  if (!copy) {
    for (const TTreeObject* node : selected) {
      if (target == node || target->IsInside(node)) {
        return;  // a subtree cannot move into itself
      }
    }
  }
  TTreeGroup* front_of = target->IsOpenGroup() ? AsGroup(target) : nullptr;
  if (front_of == nullptr && target->Parent() == nullptr) {
    return;  // a closed root has no place after it
  }
  Modified(undo_flag::kNow, copy ? undo_kind::kCopySelected : undo_kind::kChangeOrder);

  std::vector<std::unique_ptr<TTreeObject>> nodes;
  nodes.reserve(selected.size());
  TTreeObject* moved_focus = nullptr;
  for (TTreeObject* node : selected) {
    if (copy) {
      std::unique_ptr<TTreeObject> clone = node->Clone();
      clone->Deselect();
      nodes.push_back(std::move(clone));
    } else {
      if (node == focus_) {
        moved_focus = node;
      }
      if (std::unique_ptr<TTreeObject> removed = RemoveNode(node); removed != nullptr) {
        nodes.push_back(std::move(removed));
      }
    }
  }
  // Last first, each at the same place: they end up in the order they had.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (front_of != nullptr) {
      AddNode(front_of, std::move(*it), false);
    } else {
      InsertNode(target->Parent(), std::move(*it), target, insert_mode::kAfter);
    }
  }
  if (moved_focus != nullptr) {
    SetFocus(moved_focus, true, true);
  }
}

void TTreeManager::RemoveSelected() {
  if (root_ == nullptr || !root_->AnySelected()) {
    return;
  }
  std::vector<std::unique_ptr<TTreeObject>> removed;
  for (TTreeObject* node : OutermostSelected()) {
    removed.push_back(RemoveNode(node));
  }
  // Destroyed here, once every mark has left them.
}

void TTreeManager::CutSelected() {
  if (root_ == nullptr || !root_->AnySelected()) {
    return;
  }
  CopySelected();
  RemoveSelected();
}

void TTreeManager::CopySelected() {
  // The base tree has no clipboard; the region's object manager copies.
}

void TTreeManager::Paste(TTreeObject* node) {
  // Only a manager that can paste at the node does anything more.
  static_cast<void>(CanPaste(node));
}

}  // namespace captrix
