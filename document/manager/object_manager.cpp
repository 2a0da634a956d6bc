/*
 * Adapts the generic tree manager to a region. Each overridden tree operation wraps the base call:
 * it hides and reshows the selection frames and the text caret, repaints affected items through
 * the view, marks the region modified and drops the cached selection count. Nodes that enter the
 * tree are bound to the region first. The view is optional; without one, the frame and repaint
 * helpers return at once. Undo runs through a TRegionUndo that the manager owns and registers with
 * the base. Applying a region script also restores the window size, the background and the
 * modified flag.
 */
#include "document/manager/object_manager.h"

#include <utility>

#include "document/commands/command_dialogs.h"
#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "document/tree/graphic_group.h"
#include "document/undo/region_undo.h"
#include "document/undo/undo_store.h"

namespace captrix {

TTreeObjectManager::TTreeObjectManager(RegionModel& region, RegionView* view, TreeBoxView* box,
                                       std::unique_ptr<TTreeGroup> root)
    : TTreeManager(box, std::move(root)),
      region_(region),
      view_(view),
      undo_store_(std::make_unique<TRegionUndo>(&region, this)) {
  // The store is built in the initializer list and handed to the base here, so the base holds a
  // pointer to an object this manager owns.
  SetUndoStore(undo_store_.get());
  if (Root() != nullptr) {
    BindRegion(*Root());
  }
}

// The store is unregistered because members are destroyed before the base destructor runs. Without
// this, the base would keep a pointer to the freed undo store during its own teardown.
TTreeObjectManager::~TTreeObjectManager() {
  view_ = nullptr;
  SetUndoStore(nullptr);
}

// Null when the root is absent or is not a graphic group.
TTreeGGroup* TTreeObjectManager::GraphicRoot() const {
  return AsGraphicGroup(Root());
}

void TTreeObjectManager::MarkTreeObjects() const {
  if (const TTreeGGroup* root = GraphicRoot(); root != nullptr) {
    root->MarkObjectsForSaving();
  }
}

WindowHandle TTreeObjectManager::GetWindow() {
  return Owner();
}

WindowHandle TTreeObjectManager::Owner() const {
  return view_ != nullptr ? view_->Handle() : nullptr;
}

Rect TTreeObjectManager::ToView(const Rect& rect) const {
  return view_ != nullptr ? view_->ToViewRect(rect) : rect;
}

// Only the node itself is bound here: a graphic group through SetRegionWindow, an object node
// through SetWindow. Any other node is left as it is.
void TTreeObjectManager::BindRegion(TTreeObject& node) {
  if (TTreeGGroup* group = AsGraphicGroup(&node); group != nullptr) {
    group->SetRegionWindow(&region_);
  } else if (TTreeGObject* object = AsObjectNode(&node); object != nullptr) {
    object->SetWindow(&region_);
  }
}

void TTreeObjectManager::MarkModified() {
  region_.SetModified(true);
}

void TTreeObjectManager::Record(std::int32_t kind) {
  Modified(undo_flag::kNow, kind);
}

// Unlike Record, this records only the first half (undo_flag::kFirstHalf) of the step.
void TTreeObjectManager::RecordArmed(std::int32_t kind) {
  Modified(undo_flag::kFirstHalf, kind);
}

// --- The tree manager's operations ---------------------------------------------------

void TTreeObjectManager::SetRoot(std::unique_ptr<TTreeGroup> root) {
  // The old selection's frames are hidden while its items can still be walked, before the tree is
  // replaced.
  HideSelectionFrames();
  TTreeManager::SetRoot(std::move(root));
  if (Root() != nullptr) {
    BindRegion(*Root());
  }
  ForgetCount();
  if (view_ != nullptr) {
    // The whole view is invalidated, since the new tree can differ anywhere.
    view_->InvalidateAll(false);
  }
}

void TTreeObjectManager::SetFocus(TTreeObject* node, bool set_anchor, bool enter_group) {
  if (!Contains(node)) {
    return;
  }
  // The focused item's frame and the text caret look different.
  TTreeObject* old_focus = Focus();
  HideTextCaret();
  HideItemFrame(old_focus);
  HideItemFrame(node);
  TTreeManager::SetFocus(node, set_anchor, enter_group);
  ShowItemFrame(old_focus);
  // Focus() is read again, so the frame that is shown belongs to whatever the base actually left
  // focused.
  ShowItemFrame(Focus());
  ShowTextCaret();
}

TTreeObject* TTreeObjectManager::InsertNode(TTreeGroup* group, std::unique_ptr<TTreeObject>&& child,
                                            TTreeObject* sibling, int mode) {
  // The child is bound only when the target group belongs to this tree. Only a successful
  // insertion drops the count and sends a notice.
  if (child != nullptr && Contains(group)) {
    BindRegion(*child);
  }
  TTreeObject* inserted = TTreeManager::InsertNode(group, std::move(child), sibling, mode);
  if (inserted != nullptr) {
    ForgetCount();
    Notify(inserted, item_notice::kInsertedOrRemoved);
  }
  return inserted;
}

TTreeObject* TTreeObjectManager::AddNode(TTreeGroup* group, std::unique_ptr<TTreeObject>&& child,
                                         bool at_end) {
  if (child != nullptr && Contains(group)) {
    BindRegion(*child);
  }
  TTreeObject* added = TTreeManager::AddNode(group, std::move(child), at_end);
  if (added != nullptr) {
    ForgetCount();
    Notify(added, item_notice::kInsertedOrRemoved);
  }
  return added;
}

std::unique_ptr<TTreeObject> TTreeObjectManager::RemoveNode(TTreeObject* node) {
  // The root and foreign nodes cannot be removed and give null.
  if (!Contains(node) || node == Root()) {
    return nullptr;
  }
  ForgetCount();
  HideFramesOf(*node);
  // The caret is hidden when the focus is the node itself or lies inside it.
  if (node == Focus() || (Focus() != nullptr && Focus()->IsInside(node))) {
    HideTextCaret();
  }
  // The notice goes out before the base detaches the node, while Contains still accepts it; after
  // that, Notify would return early.
  Notify(node, item_notice::kInsertedOrRemoved);
  return TTreeManager::RemoveNode(node);
}

void TTreeObjectManager::OpenGroup(TTreeObject* node, bool open) {
  TTreeGGroup* group = AsGraphicGroup(node);
  if (group == nullptr || !Contains(group) || group == Root()) {
    return;
  }
  HideFramesOf(*group);
  // Closing a group that has selected members deselects it first and then adds the closed group to
  // the selection as a whole.
  const bool reselect = !open && group->AnySelected();
  if (reselect) {
    Deselect(group);
  }
  TTreeManager::OpenGroup(group, open);
  MarkModified();
  if (reselect) {
    Select(group, select_mode::kAdd);
  }
  ForgetCount();
  if (open) {
    // On opening, frames are redrawn only inside the group's grown view rectangle.
    ShowSelectionFramesIn(Inflate(ToView(group->GetBounds()), kFrameMargin));
  }
}

void TTreeObjectManager::Select(TTreeObject* node, int mode) {
  if (!Contains(node)) {
    return;
  }
  HideSelectionFrames();
  // The count is dropped both before and after the base call, so no number cached around the
  // change is kept.
  ForgetCount();
  TTreeManager::Select(node, mode);
  ForgetCount();
  ShowSelectionFrames();
  ShowTextCaret();
}

void TTreeObjectManager::Deselect(TTreeObject* node) {
  if (!Contains(node)) {
    return;
  }
  HideSelectionFrames();
  TTreeManager::Deselect(node);
  ForgetCount();
  if (node == Focus() || (Focus() != nullptr && Focus()->IsInside(node))) {
    HideTextCaret();
  }
  ShowSelectionFrames();
}

void TTreeObjectManager::DeselectAll() {
  HideSelectionFrames();
  TTreeManager::DeselectAll();
  HideTextCaret();
  // After everything is cleared, the count is known to be 0, so SelectedCount needs no walk until
  // the next change.
  count_known_ = true;
  selected_count_ = 0;
}

void TTreeObjectManager::Notify(TTreeObject* node, std::uint32_t what) {
  if (!Contains(node)) {
    return;
  }
  // Only a picture change repaints; every other notice goes straight to the base.
  if ((what & notify::kPicture) != 0) {
    RepaintItem(*node);
  }
  TTreeManager::Notify(node, what);
}

// A group recurses through every child, whatever its open state. An object node invalidates its
// object's bounds in view coordinates. Any other node repaints nothing.
void TTreeObjectManager::RepaintItem(const TTreeObject& item) {
  if (view_ == nullptr) {
    return;
  }
  if (const TTreeGroup* group = AsGroup(&item); group != nullptr) {
    // Open or closed: a group taken out of the picture takes its members.
    for (const TTreeObject* child = group->FirstChild(); child != nullptr; child = child->Next()) {
      RepaintItem(*child);
    }
  } else if (const TTreeGObject* node = AsObjectNode(&item);
             node != nullptr && node->Object() != nullptr) {
    view_->InvalidateRect(view_->ToViewRect(node->Object()->GetBounds()), false);
  }
}

void TTreeObjectManager::DropSelection(TTreeObject* target, bool copy) {
  // A foreign target, or one that CanDrop refuses, leaves everything unchanged.
  if (!Contains(target) || !CanDrop(target, copy)) {
    return;
  }
  TTreeManager::DropSelection(target, copy);
  MarkModified();
  ShowSelectionFrames();
}

void TTreeObjectManager::ApplyUndoScript(const TUndoScript& script) {
  HideSelectionFrames();
  TTreeManager::ApplyUndoScript(script);
  // Every script goes through the base, but only a TRegionUndoScript restores region state. That
  // state is compared with the one read just before restoring to decide what the view must redo.
  const auto* region_script = dynamic_cast<const TRegionUndoScript*>(&script);
  if (region_script == nullptr) {
    ShowSelectionFrames();
    return;
  }
  HideTextCaret();
  const RegionState before = region_.State();
  RestoreRegionScript(*region_script, *this, region_);
  ShowTextCaret();
  const RegionState& after = region_script->State();
  if (view_ != nullptr) {
    // For example, a script restoring 640 by 480 over a region of 800 by 600 resizes the window
    // and rebuilds the background.
    const bool resized = after.width != before.width || after.height != before.height;
    if (resized) {
      // The model holds the kept size already; the window must still
      // follow it.
      view_->RestoreRegionSize(after.width, after.height);
    }
    if (resized || after.placement != before.placement ||
        after.background_name != before.background_name) {
      view_->UpdateBackground();
    }
    view_->InvalidateAll(false);
  }
  // The flag stored with the script is used rather than MarkModified, so undoing back to a saved
  // state can clear it.
  region_.SetModified(region_script->Modified());
  ShowSelectionFrames();
}

// --- Selection, caret and frames -----------------------------------------------------

std::vector<TTreeObject*> TTreeObjectManager::SelectedItems() const {
  std::vector<TTreeObject*> items;
  // The walk starts after the root, so the root itself is never listed.
  for (TTreeObject* node = NextSelected(Root()); node != nullptr; node = NextSelected(node)) {
    items.push_back(node);
  }
  return items;
}

std::int32_t TTreeObjectManager::SelectedCount() {
  if (count_known_) {
    return selected_count_;
  }
  // Counted again on every call until DeselectAll makes the count known.
  selected_count_ = static_cast<std::int32_t>(OutermostSelected().size());
  return selected_count_;
}

bool TTreeObjectManager::HasSelection() {
  // Without a root this answers false without computing a count.
  return Root() != nullptr && SelectedCount() >= 1;
}

bool TTreeObjectManager::SelectionHasText() {
  for (const TTreeObject* node : SelectedItems()) {
    // True as soon as any selected item is a text page object.
    if (node->IsA(classes::TTreePageObject)) {
      return true;
    }
  }
  return false;
}

TTreePageObject* TTreeObjectManager::FocusedTextBox() const {
  TTreeObject* focus = Focus();
  return focus != nullptr && focus->IsA(classes::TTreePageObject)
             ? static_cast<TTreePageObject*>(focus)
             : nullptr;
}

bool TTreeObjectManager::IsPageObjectFocused() const {
  return FocusedTextBox() != nullptr;
}

void TTreeObjectManager::HideTextCaret() {
  if (TTreePageObject* box = FocusedTextBox(); box != nullptr) {
    box->HideTextCaret();
  }
}

void TTreeObjectManager::ShowTextCaret() {
  if (TTreePageObject* box = FocusedTextBox(); box != nullptr) {
    box->ShowTextCaret();
  }
}

bool TTreeObjectManager::TextCaretShown() const {
  const TTreePageObject* box = FocusedTextBox();
  // A shown selection highlight counts as a shown caret too.
  return box != nullptr && (box->CaretShown() || box->HighlightShown());
}

void TTreeObjectManager::HideSelectionFrames() {
  if (view_ == nullptr) {
    return;
  }
  // Each frame is hidden against the full client rectangle, read once for the whole loop.
  const Rect client = view_->ClientRect();
  for (TTreeObject* item : SelectedItems()) {
    view_->HideFrame(*item, client);
  }
}

void TTreeObjectManager::ShowSelectionFrames() {
  if (view_ != nullptr) {
    ShowSelectionFramesIn(view_->ClientRect());
  }
}

void TTreeObjectManager::ShowSelectionFramesIn(const Rect& clip) {
  if (view_ == nullptr) {
    return;
  }
  for (TTreeObject* item : SelectedItems()) {
    view_->ShowFrame(*item, clip);
  }
}

void TTreeObjectManager::HideItemFrame(TTreeObject* item) {
  if (view_ != nullptr && Contains(item)) {
    view_->HideFrame(*item, view_->ClientRect());
  }
}

void TTreeObjectManager::ShowItemFrame(TTreeObject* item) {
  if (view_ != nullptr && Contains(item)) {
    view_->ShowFrame(*item, view_->ClientRect());
  }
}

void TTreeObjectManager::HideFramesOf(const TTreeObject& node) {
  if (view_ == nullptr) {
    return;
  }
  const Rect client = view_->ClientRect();
  view_->HideFrame(node, client);
  // Recurses through every child of a group, open or closed, so no member's frame is left on
  // screen when the group is hidden, removed or reopened.
  if (const TTreeGroup* group = AsGroup(&node); group != nullptr) {
    for (const TTreeObject* child = group->FirstChild(); child != nullptr; child = child->Next()) {
      HideFramesOf(*child);
    }
  }
}

}  // namespace captrix
