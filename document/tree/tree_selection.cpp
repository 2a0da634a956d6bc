/*
 * Applies the selection modes, the drop-target highlight and the state summary to the tree.
 * Selection lives on the nodes through their Select and Deselect; the manager tracks the single
 * selected node and repaints what changed.
 */
#include "document/tree/tree_manager.h"

namespace captrix {

void TTreeManager::Select(TTreeObject* node, int mode) {
  if (!Contains(node)) {
    return;
  }
  switch (mode) {
    case select_mode::kAdd:
      node->Select();
      single_selected_ = nullptr;
      break;
    case select_mode::kOnly:
      DeselectAll();
      node->Select();
      // An open group keeps its own bit clear: it is not one selected node.
      single_selected_ = node->HasFlags(tree_flag::kSelected) ? node : nullptr;
      break;
    case select_mode::kToggle:
      // A group with any selected member counts as selected, so a partly selected open group
      // toggles to none.
      if (node->HasFlags(tree_flag::kSelected) ||
          (AsGroup(node) != nullptr && node->AnySelected())) {
        node->Deselect();
      } else {
        node->Select();
      }
      single_selected_ = nullptr;
      break;
    case select_mode::kRange:
      SelectRange(node);
      break;
    // An unknown mode changes nothing and repaints nothing.
    default:
      return;
  }
  // A node selected inside a closed group opens it.
  numbering_stale_ = true;
  Notify(node, notify::kSelection);
}

void TTreeManager::SelectRange(TTreeObject* node) {
  if (focus_ != nullptr) {
    Notify(focus_, notify::kMark);
  }
  SetFocus(node, false, false);
  // An anchor that is unset or outside the tree falls back to the focus, giving a one-node range.
  if (!Contains(anchor_)) {
    anchor_ = focus_;
  }
  // The range runs between focus and anchor in display order, whichever
  // comes first; open groups in it are shown through their members.
  bool inside = false;
  for (TTreeObject* step = root_.get(); step != nullptr; step = NextVisible(step)) {
    const bool is_focus = step == focus_;
    const bool is_anchor = step == anchor_;
    // Example: rows R, A (anchor), B, C (focus), D: the walk toggles at A and at C, so A through C
    // are selected while R and D are deselected.
    if (is_focus != is_anchor) {
      inside = !inside;
    }
    if (inside || is_focus || is_anchor) {
      // Open groups are skipped: their members, which the walk also reaches, carry the selection.
      if (!step->HasFlags(tree_flag::kSelected | tree_flag::kOpen)) {
        step->Select();
        Notify(step, notify::kMark);
      }
    } else if (step->HasFlags(tree_flag::kSelected)) {
      step->Deselect();
      Notify(step, notify::kMark);
    }
  }
  single_selected_ = focus_ == anchor_ ? focus_ : nullptr;
}

void TTreeManager::Deselect(TTreeObject* node) {
  if (!Contains(node)) {
    return;
  }
  node->Deselect();
  numbering_stale_ = true;
  Notify(node, notify::kSelection);
  single_selected_ = nullptr;
}

void TTreeManager::DeselectAll() {
  Deselect(root_.get());
  single_selected_ = nullptr;
  // set_anchor brings the anchor back to the focus.
  SetFocus(focus_ != nullptr ? focus_ : root_.get(), true, false);
}

void TTreeManager::SetHighlight(TTreeObject* node) {
  if (!Contains(node)) {
    ClearHighlight();
    return;
  }
  if (node == highlight_) {
    return;
  }
  ClearHighlight();
  highlight_ = node;
  node->SetHighlightMark();
  Notify(node, notify::kMark);
}

void TTreeManager::ClearHighlight() {
  if (highlight_ != nullptr) {
    highlight_->ClearHighlightMark();
    Notify(highlight_, notify::kMark);
  }
  highlight_ = nullptr;
}

void TTreeManager::GetState(TTreeObject* node, std::uint32_t& common, std::uint32_t& mixed) {
  common = 0;
  mixed = 0;
  if (Contains(node)) {
    CollectState(*node, common, mixed);
  }
}

void TTreeManager::CollectState(const TTreeObject& node, std::uint32_t& common,
                                std::uint32_t& mixed) const {
  mixed = 0;
  const TTreeGroup* group = AsGroup(&node);
  if (group == nullptr || !group->HasChildren()) {
    common = node.GetState();
    return;
  }
  // The first member seeds both words; each further one adds to mixed the bits where it and common
  // differ, plus its own mixed, then narrows common. Example: states 3 and 1 give mixed 2 and
  // common 1.
  const TTreeObject* child = group->FirstChild();
  CollectState(*child, common, mixed);
  for (child = child->Next(); child != nullptr; child = child->Next()) {
    std::uint32_t child_common = 0;
    std::uint32_t child_mixed = 0;
    CollectState(*child, child_common, child_mixed);
    mixed |= (common ^ child_common) | child_mixed;
    common &= child_common;
  }
}

bool TTreeManager::CanDragOver(TTreeObject* node) {
  // The selected nodes are the ones being dragged, so a node with the selected bit is refused.
  return Contains(node) && !node->HasFlags(tree_flag::kSelected);
}

bool TTreeManager::CanDrop(TTreeObject* target, bool /*copy*/) {
  return Contains(target) && !target->HasFlags(tree_flag::kSelected);
}

}  // namespace captrix
