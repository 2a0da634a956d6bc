/*
 * Turns button presses, pointer moves and releases into calls on the tree manager, tracking one of
 * three modes: idle, rubber band or item press. A press made while not idle cancels the current
 * mode instead of starting anything. LeftDown and RightDown choose between toggling a group,
 * starting a band and starting an item press. Move then grows the band, or once the pointer leaves
 * the dead zone follows the drag and highlights the drop target. The releases finish with a
 * selection change, a focus change or a drop. Without a manager every press returns kNothing.
 */
#include "editor/objtree/tree_box_input.h"

#include <cstdlib>
#include <utility>

#include "document/tree/band_selection.h"
#include "document/tree/tree_group.h"
#include "document/tree/tree_manager.h"

namespace captrix {

TreeBoxInput::TreeBoxInput(tree_box::RowGeometry geometry, TextWidth text_width)
    : geometry_(geometry), text_width_(std::move(text_width)) {}

void TreeBoxInput::SetManager(TTreeManager* manager) {
  // A change of manager drops any band or drag, so neither carries over into another tree.
  if (manager != manager_) {
    mode_ = TreeMouseMode::kIdle;
    manager_ = manager;
  }
}

TTreeObject* TreeBoxInput::NodeAt(Point point) const {
  // Points in the top margin hit no node, even though RowAt maps them to row 0.
  if (manager_ == nullptr || point.y < tree_box::kTopMargin) {
    return nullptr;
  }
  return manager_->VisibleAt(geometry_.RowAt(point.y));
}

Rect TreeBoxInput::ItemRectOf(const TTreeObject& node, std::int32_t row) const {
  // The name's width comes from the callback given at construction, which keeps this class free of
  // fonts.
  return geometry_.ItemRect(node.Depth(), row, text_width_(node));
}

bool TreeBoxInput::ReadyForPress() {
  if (manager_ == nullptr) {
    return false;
  }
  // A second button ends what the first began.
  if (mode_ != TreeMouseMode::kIdle) {
    Cancel();
    return false;
  }
  return true;
}

TreePress TreeBoxInput::LeftDown(Point point, int mode) {
  if (!ReadyForPress()) {
    return TreePress::kNothing;
  }
  TTreeObject* node = NodeAt(point);
  if (node == nullptr) {
    BeginRubberBand(point, mode);
    return TreePress::kBand;
  }
  const std::int32_t row = geometry_.RowAt(point.y);
  // Only groups other than the root have an expand box; a press there flips the open state and
  // changes neither the selection nor the mode.
  if (AsGroup(node) != nullptr && node != manager_->Root() &&
      geometry_.ExpandBoxRect(node->Depth(), row).Contains(point)) {
    manager_->OpenGroup(node, !node->IsOpenGroup());
    return TreePress::kGroupToggled;
  }
  // A press in the row but off the icon and name acts like a press on empty space.
  if (!ItemRectOf(*node, row).Contains(point)) {
    BeginRubberBand(point, mode);
    return TreePress::kBand;
  }
  // A plain press on an unselected node selects it alone, and Shift always extends. A plain press
  // on a selected node keeps the selection so that a drag carries every selected node. A Ctrl
  // press leaves its change to the release.
  if ((!node->HasFlags(tree_flag::kSelected) && mode == select_mode::kOnly) ||
      mode == select_mode::kRange) {
    SelectOrClear(node, mode);
  }
  if (mode == select_mode::kOnly) {
    manager_->SetFocus(node, true, false);
  }
  BeginItemPress(point);
  return TreePress::kItemPress;
}

TreePress TreeBoxInput::RightDown(Point point, int mode) {
  if (!ReadyForPress()) {
    return TreePress::kNothing;
  }
  TTreeObject* node = NodeAt(point);
  // The right button never toggles groups; any press off an item starts a band.
  if (node == nullptr || !ItemRectOf(*node, geometry_.RowAt(point.y)).Contains(point)) {
    BeginRubberBand(point, mode);
    return TreePress::kBand;
  }
  // Only a plain right press selects (when the node is not yet selected) and moves focus; with
  // modifiers it only starts the item press.
  if (mode == select_mode::kOnly) {
    if (!node->HasFlags(tree_flag::kSelected)) {
      SelectOrClear(node, mode);
    }
    manager_->SetFocus(node, true, false);
  }
  BeginItemPress(point);
  return TreePress::kItemPress;
}

void TreeBoxInput::SelectOrClear(TTreeObject* node, int mode) {
  if (mode == select_mode::kOnly && node->IsOpenGroup()) {
    manager_->DeselectAll();
  } else {
    manager_->Select(node, mode);
  }
}

void TreeBoxInput::Move(Point point, int mode, const Rect& visible) {
  // The selection mode matters only to the band; the drag ignores it.
  if (mode_ == TreeMouseMode::kBand) {
    TrackRubberBand(point, mode);
  } else if (mode_ == TreeMouseMode::kItemPress) {
    DragMove(point, visible);
  }
}

void TreeBoxInput::LeftUp(Point point, int mode) {
  if (mode_ == TreeMouseMode::kBand) {
    EndRubberBand();
  } else if (mode_ == TreeMouseMode::kItemPress) {
    EndItemPress(point, mode);
  }
}

void TreeBoxInput::RightUp() {
  if (mode_ == TreeMouseMode::kBand) {
    EndRubberBand();
  } else if (mode_ == TreeMouseMode::kItemPress) {
    // Only focus moves to the highlighted target; the mode and the highlight stay as they are.
    if (manager_ != nullptr && manager_->Highlight() != nullptr) {
      manager_->SetFocus(manager_->Highlight(), true, false);
    }
  }
}

bool TreeBoxInput::HitsItem(Point point) const {
  const TTreeObject* node = NodeAt(point);
  return node != nullptr && ItemRectOf(*node, geometry_.RowAt(point.y)).Contains(point);
}

void TreeBoxInput::Cancel() {
  if (mode_ == TreeMouseMode::kBand) {
    EndRubberBand();
  } else if (mode_ == TreeMouseMode::kItemPress) {
    EndItemDrag();
  }
}

void TreeBoxInput::BeginRubberBand(Point point, int mode) {
  // A plain band first clears the selection; with Ctrl or Shift the existing selection stays.
  if (mode == select_mode::kOnly && manager_ != nullptr) {
    manager_->DeselectAll();
  }
  press_ = point;
  current_ = point;
  // The band starts as an empty rectangle at the press point, so the first track compares against
  // an empty area.
  band_ = Rect{point.x, point.y, point.x, point.y};
  mode_ = TreeMouseMode::kBand;
}

void TreeBoxInput::TrackRubberBand(Point point, int mode) {
  if (manager_ == nullptr) {
    return;
  }
  const Rect old_band = band_;
  // The band is rebuilt from the fixed press corner, so dragging up or left works too.
  band_ = tree_box::BandBetween(press_, point);
  current_ = point;
  // Only nodes whose hit rectangle, not the whole row, enters or leaves the band between the old
  // and new extents are reselected.
  SelectByBandChange(*manager_, old_band, band_, mode,
                     [this](const TTreeObject& node, std::int32_t row, const Rect& band) {
                       return Overlaps(ItemRectOf(node, row), band);
                     });
}

void TreeBoxInput::EndRubberBand() {
  mode_ = TreeMouseMode::kIdle;
  band_ = Rect{};
}

void TreeBoxInput::BeginItemPress(Point point) {
  moved_ = false;
  mode_ = TreeMouseMode::kItemPress;
  press_ = point;
  current_ = point;
  drop_allowed_ = false;
}

void TreeBoxInput::CheckDragStart(Point point) {
  // Either axis counts: moving 4 right and 4 down stays a press, while moving 5 right starts a
  // drag.
  moved_ = std::abs(point.x - press_.x) >= tree_box::kDeadZone ||
           std::abs(point.y - press_.y) >= tree_box::kDeadZone;
  if (!moved_) {
    return;
  }
  // Only selected nodes are dragged.
  const TTreeObject* pressed = NodeAt(press_);
  // Dragging from a node that is not selected, as after a Ctrl press, abandons the press; the mode
  // becomes idle, so the release does nothing.
  if (pressed == nullptr || !pressed->HasFlags(tree_flag::kSelected)) {
    EndItemDrag();
  }
}

void TreeBoxInput::DragMove(Point point, const Rect& visible) {
  if (!moved_) {
    CheckDragStart(point);
  }
  // CheckDragStart may have just ended the press, hence the mode test.
  if (moved_ && mode_ == TreeMouseMode::kItemPress) {
    current_ = point;
    UpdateDropTarget(point, visible);
  }
}

bool TreeBoxInput::UpdateDropTarget(Point point, const Rect& visible) {
  // Cleared first, so every refusing path leaves it false.
  drop_allowed_ = false;
  if (manager_ == nullptr) {
    return false;
  }
  if (visible.Contains(point)) {
    // Example: row height 18 and pointer y 50 test y 41, which is row (41 - 3) / 18 = 2.
    const Point above{point.x, point.y - geometry_.row_height / 2};
    TTreeObject* node = NodeAt(above);
    if (node != nullptr && manager_->CanDragOver(node) &&
        ItemRectOf(*node, geometry_.RowAt(above.y)).Contains(above)) {
      manager_->SetHighlight(node);
      drop_allowed_ = true;
      return true;
    }
  }
  // A pointer outside the client area, or one over no acceptable item, clears the highlight.
  manager_->SetHighlight(nullptr);
  return false;
}

void TreeBoxInput::EndItemPress(Point point, int mode) {
  if (manager_ == nullptr) {
    EndItemDrag();
    return;
  }
  if (!moved_) {
    TTreeObject* node = NodeAt(point);
    // A release without a drag applies a Ctrl toggle, and narrows the selection to the node after
    // a plain press on an already selected node.
    if (node != nullptr && (mode == select_mode::kToggle ||
                            (node->HasFlags(tree_flag::kSelected) && mode == select_mode::kOnly))) {
      // Open groups are never selected: a plain release clears the selection, a Ctrl release
      // leaves it, and both move focus.
      if (!node->IsOpenGroup()) {
        manager_->Select(node, mode);
      } else if (mode != select_mode::kToggle) {
        manager_->DeselectAll();
      }
      manager_->SetFocus(node, true, false);
    }
  } else if (TTreeObject* target = manager_->Highlight(); target != nullptr) {
    EndItemDrag();
    if (dropper_) {
      dropper_(target, false);
    } else {
      manager_->DropSelection(target, false);
    }
    return;
  }
  // A drag released with no target just ends.
  EndItemDrag();
}

void TreeBoxInput::EndItemDrag() {
  if (manager_ != nullptr) {
    manager_->SetHighlight(nullptr);
  }
  mode_ = TreeMouseMode::kIdle;
  drop_allowed_ = false;
}

}  // namespace captrix
