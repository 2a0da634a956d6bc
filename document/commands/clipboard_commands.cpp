// Duplicating, deleting, cutting, copying and pasting items.
#include <memory>

#include "document/commands/object_clipboard.h"
#include "document/manager/object_manager.h"
#include "document/region/region_view.h"
#include "document/tree/graphic_group.h"
#include "document/undo/undo_action_text.h"

namespace captrix {
namespace {

// A copy has no region: it is shown nowhere until a clone is pasted.
void DetachFromRegion(TTreeObject& copy) {
  // A copy that is neither a graphic group nor an object node keeps what it has.
  if (TTreeGGroup* group = AsGraphicGroup(&copy); group != nullptr) {
    group->SetRegionWindow(nullptr);
  } else if (TTreeGObject* node = AsObjectNode(&copy); node != nullptr) {
    node->SetWindow(nullptr);
  }
}

}  // namespace

void TTreeObjectManager::DuplicateFocused() {
  TTreeObject* focus = Focus();
  // The root has no parent to take a clone, so it cannot be duplicated.
  if (Root() == nullptr || focus == nullptr || focus->Parent() == nullptr) {
    return;
  }
  Record(undo_kind::kDuplicate + GetItemType(focus));
  MarkModified();
  std::unique_ptr<TTreeObject> clone = focus->Clone();
  // The clone is deselected and placed right after the focus in the same parent, so the selection
  // stays on the original.
  clone->Deselect();
  InsertNode(focus->Parent(), std::move(clone), focus, insert_mode::kAfter);
}

void TTreeObjectManager::DeleteSelection() {
  if (Root() == nullptr || !Root()->AnySelected()) {
    return;
  }
  // With nothing selected, no undo step is recorded.
  Record(undo_kind::kDeleteObjects);
  RemoveSelected();
  MarkModified();
}

void TTreeObjectManager::CutSelection() {
  if (Root() == nullptr || !Root()->AnySelected()) {
    return;
  }
  Record(undo_kind::kCutObjects);
  CutSelected();
  MarkModified();
}

void TTreeObjectManager::CopySelection() {
  CopySelected();
}

void TTreeObjectManager::CopySelected() {
  if (SelectedCount() == 0) {
    return;
  }
  // The clipboard is cleared only when something is selected, so copying nothing keeps what was
  // copied before.
  ClearObjectClipboard();
  // A selected closed group is copied whole, its members with it.
  for (const TTreeObject* node : OutermostSelected()) {
    std::unique_ptr<TTreeObject> copy = node->Clone();
    DetachFromRegion(*copy);
    copy->Deselect();
    AppendToObjectClipboard(std::move(copy));
  }
}

bool TTreeObjectManager::CanPaste(TTreeObject* node) {
  // Needs copies to paste and a target inside the tree.
  return !IsObjectClipboardEmpty() && Contains(node);
}

void TTreeObjectManager::PasteAtFocus() {
  if (Focus() != nullptr) {
    PasteAt(Focus());
  }
}

void TTreeObjectManager::PasteAt(TTreeObject* target) {
  if (!CanPaste(target)) {
    return;
  }
  // The undo step is recorded before Paste, which checks the target again and also marks the
  // document.
  Record(undo_kind::kPasteObjects);
  Paste(target);
  MarkModified();
}

void TTreeObjectManager::Paste(TTreeObject* target) {
  if (!CanPaste(target)) {
    return;
  }
  TTreeGroup* parent = target->Parent();
  // An open graphic group takes the copies inside itself; any other target takes them after itself
  // in its parent.
  TTreeGroup* open_target = target->IsA(classes::TTreeGGroup) && target->IsOpenGroup()
                                ? static_cast<TTreeGroup*>(target)
                                : nullptr;
  if (open_target == nullptr && parent == nullptr) {
    return;  // nothing can follow a closed root
  }
  DeselectAll();
  // Last copy first, each right after the target: they end in copied order.
  const auto copies = ObjectClipboardItems();
  TTreeObject* first = nullptr;
  for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
    std::unique_ptr<TTreeObject> clone = (*it)->Clone();
    TTreeObject* pasted = open_target != nullptr
                              ? AddNode(open_target, std::move(clone), false)
                              : InsertNode(parent, std::move(clone), target, insert_mode::kAfter);
    if (pasted != nullptr) {
      Select(pasted, select_mode::kAdd);
      // The loop runs backward, so first ends as the earliest copy, and that copy takes the focus.
      first = pasted;
    }
  }
  if (first != nullptr) {
    SetFocus(first, true, false);
  }
  MarkModified();
  if (View() != nullptr) {
    View()->InvalidateAll(false);
  }
}

}  // namespace captrix
