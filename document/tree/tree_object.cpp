/*
 * Base node link surgery, naming and ancestry tests, and the state and leaf-selection changes that
 * open a closed parent whenever its summary bits would stop matching its members.
 */
#include "document/tree/tree_object.h"

#include <algorithm>

#include "document/tree/tree_group.h"

namespace captrix {

TTreeObject::TTreeObject(std::string_view name, std::uint32_t flags) : flags_(flags) {
  SetName(name);
}

TTreeObject::TTreeObject(const TTreeObject* source) {
  if (source != nullptr) {
    flags_ = source->flags_ & ~(tree_flag::kFocus | tree_flag::kHighlight);
    name_ = source->name_;
  }
}

TTreeObject::~TTreeObject() {
  // A node destroyed while linked first leaves its parent's list, so the parent does not keep
  // pointing at it.
  Detach();
}

std::unique_ptr<TTreeObject> TTreeObject::Unlink() {
  // Read before Detach clears parent_: only a parent-owned node is handed out, so an unlinked one
  // never gets a second owner.
  const bool owned_by_parent = parent_ != nullptr;
  Detach();
  return owned_by_parent ? std::unique_ptr<TTreeObject>(this) : nullptr;
}

void TTreeObject::Detach() {
  // Example: members A, B, C with B detached: A's next becomes C, C's prev becomes A, and the
  // count goes from 3 to 2.
  if (prev_ != nullptr) {
    prev_->next_ = next_;
  }
  if (next_ != nullptr) {
    next_->prev_ = prev_;
  }
  if (parent_ != nullptr) {
    if (parent_->first_child_ == this) {
      parent_->first_child_ = next_;
    }
    if (parent_->last_child_ == this) {
      parent_->last_child_ = prev_;
    }
    --parent_->child_count_;
  }
  parent_ = nullptr;
  prev_ = nullptr;
  next_ = nullptr;
  depth_ = 0;
  index_ = 0;
}

void TTreeObject::SetState(std::uint32_t bits) {
  bits &= tree_flag::kStateMask;
  flags_ |= bits;
  // Example: a closed parent with state 1 and bits 3: 1 & 3 is 1, not 3, so the parent opens.
  if (TTreeGroup* parent = ClosedParent(); parent != nullptr && (parent->Flags() & bits) != bits) {
    parent->SetOpen(true);
  }
}

void TTreeObject::ClearState(std::uint32_t bits) {
  bits &= tree_flag::kStateMask;
  // The parent opens when it carries any one of the bits, and it does so before they are cleared.
  if (TTreeGroup* parent = ClosedParent(); parent != nullptr && parent->HasFlags(bits)) {
    parent->SetOpen(true);
  }
  flags_ &= ~bits;
}

void TTreeObject::UpdateDepth() {
  depth_ = parent_ != nullptr ? parent_->Depth() + 1 : 0;
}

void TTreeObject::SetName(std::string_view name) {
  // find answers npos when there is no zero byte. Example: a 300-byte name keeps 255 bytes.
  name = name.substr(0, std::min({name.find('\0'), name.size(), kMaxNodeNameLength}));
  name_.assign(name);
}

bool TTreeObject::IsInside(const TTreeObject* node) const {
  if (node == nullptr) {
    return false;
  }
  for (const TTreeObject* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
    if (ancestor == node) {
      return true;
    }
  }
  return false;
}

bool TTreeObject::IsOpenGroup() const {
  return IsA(classes::TTreeGroup) && HasFlags(tree_flag::kOpen);
}

TTreeGroup* TTreeObject::ClosedParent() const {
  return parent_ != nullptr && !parent_->HasFlags(tree_flag::kOpen) ? parent_ : nullptr;
}

std::unique_ptr<TTreeObject> TLTreeItem::Clone() const {
  return std::make_unique<TLTreeItem>(this);
}

void TLTreeItem::Select() {
  SetFlags(tree_flag::kSelected);
  if (TTreeGroup* parent = ClosedParent();
      parent != nullptr && !parent->HasFlags(tree_flag::kSelected)) {
    parent->SetOpen(true);
  }
}

void TLTreeItem::Deselect() {
  if (TTreeGroup* parent = ClosedParent();
      parent != nullptr && parent->HasFlags(tree_flag::kSelected)) {
    parent->SetOpen(true);
  }
  ClearFlags(tree_flag::kSelected);
}

}  // namespace captrix
