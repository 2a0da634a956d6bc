/*
 * Keeps one owned object tree in step with a bound tree box view. Each operation checks that the
 * node lies in its tree, then keeps the focus, anchor, highlight, single-selection and top-node
 * pointers out of removed or hidden subtrees, and asks the view to repaint or lay out again.
 * SetFocus and OpenGroup call each other: focusing into a closed group opens it, and opening or
 * closing a group moves the focus.
 */
#include "document/tree/tree_manager.h"

#include <utility>

#include "document/tree/tree_box_view.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"

namespace captrix {

// The root is opened first so that SetFocus, entering groups, goes on to its first member when it
// has one.
TTreeManager::TTreeManager(TreeBoxView* box, std::unique_ptr<TTreeGroup> root)
    : box_(box), root_(std::move(root)), top_node_(root_.get()) {
  if (root_ != nullptr) {
    root_->SetOpen(true);
  }
  SetFocus(root_.get(), true, true);
  if (box_ != nullptr) {
    box_->SetManager(this);
  }
}

TTreeManager::~TTreeManager() {
  if (box_ != nullptr) {
    box_->SetManager(nullptr);
  }
}

void TTreeManager::SetRoot(std::unique_ptr<TTreeGroup> root) {
  // Compared by address: the held root must not reach the exchange below, which would destroy the
  // tree while it stays installed.
  if (root != nullptr && root.get() == root_.get()) {
    // The tree held already: it stays, and keeps its single owner.
    static_cast<void>(root.release());
    return;
  }
  // old_root lives to the end of this method, so the old tree is destroyed only after the view has
  // been told.
  const std::unique_ptr<TTreeGroup> old_root = std::exchange(root_, std::move(root));
  // Nothing may point into the old tree once it is gone.
  focus_ = nullptr;
  anchor_ = nullptr;
  highlight_ = nullptr;
  single_selected_ = nullptr;
  top_node_ = root_.get();
  numbering_stale_ = true;
  if (root_ != nullptr) {
    SetFocus(root_.get(), true, true);
    root_->SetOpen(true);
  }
  if (box_ != nullptr) {
    box_->MarkLayoutStale();
    box_->SetRelayoutFlag();
    box_->InvalidateWindow();
    box_->Refresh();
  }
  UpdateTopNode();
  numbering_stale_ = true;
}

void TTreeManager::SetBox(TreeBoxView* box) {
  if (box == box_) {
    return;
  }
  box_ = box;
  if (box_ != nullptr) {
    box_->MarkLayoutStale();
    box_->InvalidateWindow();
    box_->Refresh();
    UpdateTopNode();
  }
}

void TTreeManager::UpdateTopNode() {
  const std::optional<std::int32_t> row =
      box_ != nullptr ? box_->FirstShownRow() : std::optional<std::int32_t>();
  if (!row.has_value()) {
    top_node_ = root_.get();
    return;
  }
  top_node_ = VisibleAt(*row);
  // A row past the end, for example first shown row 7 with 5 nodes displayed, falls back to the
  // last displayed node and refreshes the view.
  if (top_node_ == nullptr) {
    top_node_ = LastVisibleInSubtree(root_.get());
    box_->Refresh();
  }
}

void TTreeManager::SetFocus(TTreeObject* node, bool set_anchor, bool enter_group) {
  if (!Contains(node)) {
    return;
  }
  if (focus_ != nullptr) {
    Notify(focus_, notify::kMark);
  }
  if (TTreeGroup* parent = node->Parent();
      parent != nullptr && !parent->HasFlags(tree_flag::kOpen)) {
    OpenGroup(parent, true);
  }
  // Descends through nested open groups until it reaches a leaf, a closed group or an empty one;
  // the recursive call finishes the work.
  if (enter_group && node->IsOpenGroup() && node->HasChildren()) {
    SetFocus(AsGroup(node)->FirstChild(), set_anchor, enter_group);
    return;
  }
  if (focus_ != nullptr) {
    focus_->ClearFocusMark();
  }
  focus_ = node;
  if (set_anchor) {
    anchor_ = node;
  }
  node->SetFocusMark();
  Notify(focus_, notify::kMark);
}

TTreeObject* TTreeManager::InsertNode(TTreeGroup* group, std::unique_ptr<TTreeObject>&& child,
                                      TTreeObject* sibling, int mode) {
  // The sibling must lie strictly inside group; a null sibling is refused whatever the mode.
  if (!Contains(group) || sibling == nullptr || !sibling->IsInside(group)) {
    return nullptr;
  }
  TTreeObject* inserted = group->InsertChild(std::move(child), sibling, mode);
  if (inserted != nullptr) {
    numbering_stale_ = true;
    RelayoutView(true);
  }
  return inserted;
}

TTreeObject* TTreeManager::AddNode(TTreeGroup* group, std::unique_ptr<TTreeObject>&& child,
                                   bool at_end) {
  if (!Contains(group)) {
    return nullptr;
  }
  TTreeObject* added = group->AddChild(std::move(child), at_end);
  // Marked stale even when AddChild answers null; only Refresh is asked, not the stale layout
  // InsertNode marks.
  numbering_stale_ = true;
  if (box_ != nullptr) {
    box_->Refresh();
  }
  return added;
}

std::unique_ptr<TTreeObject> TTreeManager::RemoveNode(TTreeObject* node) {
  if (!Contains(node) || node == root_.get()) {
    return nullptr;
  }
  // The node shown just before lies outside the subtree: the parent, or
  // the previous sibling's last displayed node.
  TTreeObject* before = PrevVisible(node);
  // Worked out before Unlink, which clears the parent links IsInside walks.
  const bool top_inside = top_node_ == node || (top_node_ != nullptr && top_node_->IsInside(node));
  // Marks move while the subtree is still linked, because the inside test walks parent links that
  // Unlink clears.
  MoveMarksOutOf(*node, before);
  std::unique_ptr<TTreeObject> removed = node->Unlink();
  numbering_stale_ = true;
  if (top_inside) {
    top_node_ = before;
    UpdateTopNode();
  }
  RelayoutView(false);
  return removed;
}

void TTreeManager::MoveMarksOutOf(const TTreeObject& node, TTreeObject* replacement) {
  const auto inside = [&node](const TTreeObject* mark) {
    return mark != nullptr && (mark == &node || mark->IsInside(&node));
  };
  // SetFocus with set_anchor also moves the anchor; a single selection inside is dropped rather
  // than replaced.
  if (inside(focus_)) {
    SetFocus(replacement, true, false);
  }
  if (inside(anchor_)) {
    anchor_ = replacement;
  }
  if (inside(single_selected_)) {
    single_selected_ = nullptr;
  }
  if (inside(highlight_)) {
    ClearHighlight();
  }
}

void TTreeManager::OpenGroup(TTreeObject* node, bool open) {
  TTreeGroup* group = AsGroup(node);
  if (group == nullptr || !Contains(group) || group == root_.get()) {
    return;
  }
  const bool was_open = group->HasFlags(tree_flag::kOpen);
  // A closed group carries its subtree's summary, so closing over the single selected node makes
  // the group the single selected node; opening a selected closed group hands the bit to its
  // members, leaving no single one.
  if (!open && single_selected_ != nullptr && single_selected_->IsInside(group)) {
    single_selected_ = group;
  } else if (open && !was_open && group->HasFlags(tree_flag::kSelected)) {
    single_selected_ = nullptr;
  }
  Modified(undo_flag::kNow, open ? undo_kind::kExpandGroup : undo_kind::kCollapseGroup);
  group->SetOpen(open);
  numbering_stale_ = true;
  // Opening moves the focus to the first member, closing up to the group.
  if ((open && focus_ == group) || (!open && focus_ != nullptr && focus_->IsInside(group))) {
    SetFocus(group, true, true);
  }
  // SetFocus above already carried the anchor with the focus; this covers an anchor on or inside
  // the group while the focus was elsewhere.
  if (open && anchor_ == group) {
    anchor_ = NextVisible(group);
  } else if (!open && anchor_ != nullptr && anchor_->IsInside(group)) {
    anchor_ = group;
  }
  RelayoutView(false);
}

void TTreeManager::RelayoutView(bool mark_layout_stale) {
  if (box_ == nullptr) {
    return;
  }
  if (mark_layout_stale) {
    box_->MarkLayoutStale();
  } else {
    box_->SetRelayoutFlag();
  }
  box_->InvalidateWindow();
  box_->Refresh();
}

void TTreeManager::Notify(TTreeObject* node, std::uint32_t what) {
  if (!Contains(node)) {
    return;
  }
  if ((what & notify::kRepaint) != 0 && box_ != nullptr) {
    // An undisplayed node ends the whole call: the update, parent and member bits are not acted on
    // either.
    const std::int32_t index = VisibleIndexOf(node);
    if (index < 0) {
      return;  // not on show: nothing to repaint
    }
    Rect rect;
    if ((what & notify::kLabel) != 0) {
      rect = box_->LabelRect(*node, index);
      --rect.top;
      ++rect.bottom;
    } else {
      rect = box_->RowRect(*node, index);
      rect.left = 0;
      rect.right = box_->ContentWidth();
    }
    box_->InvalidateRect(box_->OffsetRectByScroll(rect));
  }
  if ((what & notify::kUpdate) != 0 && box_ != nullptr) {
    box_->UpdateNode(*node);
  }
  if ((what & notify::kParents) != 0 && node->Parent() != nullptr) {
    // The members bit is dropped on the way up so that a parent does not fan back out to its other
    // members.
    Notify(node->Parent(), what & ~notify::kMembers);
  }
  if ((what & notify::kMembers) != 0 && (what & (notify::kRepaint | notify::kUpdate)) != 0 &&
      node->IsOpenGroup()) {
    for (TTreeObject* child = AsGroup(node)->FirstChild(); child != nullptr;
         child = child->Next()) {
      Notify(child, what);
    }
  }
}

}  // namespace captrix
