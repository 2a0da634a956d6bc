/*
 * Implements the group node of an object tree: a node that owns its children in a doubly linked
 * list (first_child_, last_child_, prev_/next_) and counts them in child_count_. Every insertion
 * path (InsertChild, AddChild and the copy constructor) ends in Link, which sets each child's
 * parent and depth. Flag queries walk the direct children and recurse into subgroups through
 * member-function pointers. An open group keeps selection and state on its members; closing it
 * folds them into its own flags, and opening clears them again.
 */
#include "document/tree/tree_group.h"

#include <algorithm>
#include <utility>

namespace captrix {

TTreeGroup::TTreeGroup() {
  kind_ = tree_kind::kGroup;
  SetFlags(tree_flag::kOpen);
}

TTreeGroup::TTreeGroup(std::string_view name, std::uint32_t flags)
    : TTreeObject(name, flags | tree_flag::kOpen) {
  kind_ = tree_kind::kGroup;
}

// Deep copy: each child is copied through its own Clone, so subgroups copy their members
// recursively; a null source yields an empty group.
TTreeGroup::TTreeGroup(const TTreeGroup* source) : TTreeObject(source) {
  kind_ = tree_kind::kGroup;
  if (source == nullptr) {
    return;
  }
  // Appended after the last copy, so that a long list is copied in one pass.
  TTreeObject* last = nullptr;
  for (const TTreeObject* child = source->first_child_; child != nullptr; child = child->Next()) {
    // Link returns the new node, which becomes `before` for the next copy and so keeps the source
    // order.
    last = Link(child->Clone(), last, nullptr);
  }
}

TTreeGroup::~TTreeGroup() {
  // Unlink hands the first child back as a unique_ptr, which frees it at the end of each pass; the
  // loop ends only because Unlink moves first_child_ on.
  while (first_child_ != nullptr) {
    const std::unique_ptr<TTreeObject> child = first_child_->Unlink();
  }
}

// A child counts when it carries `bit` itself or, being a group, when `scan` (the matching Any
// query, dispatched virtually) finds a hit below it; an empty group yields false.
bool TTreeGroup::AnyMember(std::uint32_t bit, Scan scan) const {
  for (const TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    if (child->HasFlags(bit) || (child->IsA(classes::TTreeGroup) && (child->*scan)())) {
      return true;
    }
  }
  return false;
}

// Subgroups are judged only by `scan`, not by their own flag, and leaves by `bit`; an empty group
// yields true, so an empty subgroup never fails the test.
bool TTreeGroup::AllMembers(std::uint32_t bit, Scan scan) const {
  for (const TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    const bool has = child->IsA(classes::TTreeGroup) ? (child->*scan)() : child->HasFlags(bit);
    if (!has) {
      return false;
    }
  }
  return true;
}

bool TTreeGroup::AnySelected() const {
  return AnyMember(tree_flag::kSelected, &TTreeObject::AnySelected);
}
bool TTreeGroup::AllSelected() const {
  return AllMembers(tree_flag::kSelected, &TTreeObject::AllSelected);
}
bool TTreeGroup::AnyState1() const {
  return AnyMember(tree_flag::kState1, &TTreeObject::AnyState1);
}
bool TTreeGroup::AllState1() const {
  return AllMembers(tree_flag::kState1, &TTreeObject::AllState1);
}
bool TTreeGroup::AnyState4() const {
  return AnyMember(tree_flag::kState4, &TTreeObject::AnyState4);
}
bool TTreeGroup::AllState4() const {
  return AllMembers(tree_flag::kState4, &TTreeObject::AllState4);
}
bool TTreeGroup::AnyState2() const {
  return AnyMember(tree_flag::kState2, &TTreeObject::AnyState2);
}
bool TTreeGroup::AllState2() const {
  return AllMembers(tree_flag::kState2, &TTreeObject::AllState2);
}

std::unique_ptr<TTreeObject> TTreeGroup::Clone() const {
  return std::make_unique<TTreeGroup>(this);
}

std::unique_ptr<TTreeGroup> TTreeGroup::CloneGroup() const {
  std::unique_ptr<TTreeObject> clone = Clone();
  // Clone is virtual, so this check turns any clone that is not a group into null rather than a
  // bad cast.
  if (clone == nullptr || !clone->IsA(classes::TTreeGroup)) {
    return nullptr;
  }
  return std::unique_ptr<TTreeGroup>(static_cast<TTreeGroup*>(clone.release()));
}

void TTreeGroup::Select() {
  if (HasFlags(tree_flag::kSelected)) {
    return;
  }
  // Only a closed group carries the flag itself; an open one shows its selection through its
  // members.
  if (!HasFlags(tree_flag::kOpen)) {
    SetFlags(tree_flag::kSelected);
  }
  // A closed group found above that is not itself selected is opened, so the selection shows on
  // its members.
  if (TTreeGroup* parent = ClosedParent();
      parent != nullptr && !parent->HasFlags(tree_flag::kSelected)) {
    parent->SetOpen(true);
  }
  for (TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    child->Select();
  }
}

void TTreeGroup::Deselect() {
  if (!HasFlags(tree_flag::kSelected | tree_flag::kOpen)) {
    return;
  }
  ClearFlags(tree_flag::kSelected);
  if (TTreeGroup* parent = ClosedParent();
      parent != nullptr && parent->HasFlags(tree_flag::kSelected)) {
    parent->SetOpen(true);
  }
  for (TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    child->Deselect();
  }
}

void TTreeGroup::SetState(std::uint32_t bits) {
  // Only bits within kStateMask are applied or passed down to children.
  bits &= tree_flag::kStateMask;
  if (!HasFlags(tree_flag::kOpen)) {
    SetFlags(bits);
  }
  // The closed parent is opened when it lacks even one of the bits being set.
  if (TTreeGroup* parent = ClosedParent(); parent != nullptr && (parent->Flags() & bits) != bits) {
    parent->SetOpen(true);
  }
  for (TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    child->SetState(bits);
  }
}

void TTreeGroup::ClearState(std::uint32_t bits) {
  bits &= tree_flag::kStateMask;
  if (!HasFlags(bits | tree_flag::kOpen)) {
    return;
  }
  ClearFlags(bits);
  if (TTreeGroup* parent = ClosedParent(); parent != nullptr && parent->HasFlags(bits)) {
    parent->SetOpen(true);
  }
  for (TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    child->ClearState(bits);
  }
}

// Depth is refreshed through the whole subtree, since moving a group shifts every descendant.
void TTreeGroup::UpdateDepth() {
  TTreeObject::UpdateDepth();
  for (TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    child->UpdateDepth();
  }
}

std::int32_t TTreeGroup::SelectedChildCount() const {
  std::int32_t count = 0;
  for (const TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    if (child->HasFlags(tree_flag::kSelected)) {
      ++count;
    }
  }
  return count;
}

// kBefore and kAfter need a sibling already in this group. On a null child, a foreign sibling or
// an unknown mode, null is returned and the caller's unique_ptr still owns the child.
TTreeObject* TTreeGroup::InsertChild(std::unique_ptr<TTreeObject>&& child, TTreeObject* sibling,
                                     int mode) {
  if (child == nullptr) {
    return nullptr;
  }
  switch (mode) {
    case insert_mode::kBefore:
    case insert_mode::kAfter:
      if (sibling == nullptr || sibling->Parent() != this) {
        return nullptr;
      }
      return mode == insert_mode::kBefore ? Link(std::move(child), sibling->Prev(), sibling)
                                          : Link(std::move(child), sibling, sibling->Next());
    case insert_mode::kFront:
      return AddChild(std::move(child), false);
    case insert_mode::kEnd:
      return AddChild(std::move(child), true);
    default:
      return nullptr;
  }
}

TTreeObject* TTreeGroup::AddChild(std::unique_ptr<TTreeObject>&& child, bool at_end) {
  if (child == nullptr) {
    return nullptr;
  }
  return at_end ? Link(std::move(child), LastChild(), nullptr)
                : Link(std::move(child), nullptr, first_child_);
}

// Takes ownership and splices the node between `before` and `after`: a null `before` makes it the
// first child, a null `after` the last. Callers must pass neighbours that are adjacent children of
// this group; nothing here checks that.
TTreeObject* TTreeGroup::Link(std::unique_ptr<TTreeObject> child, TTreeObject* before,
                              TTreeObject* after) {
  TTreeObject* node = child.release();
  node->prev_ = before;
  node->next_ = after;
  if (before != nullptr) {
    before->next_ = node;
  } else {
    first_child_ = node;
  }
  if (after != nullptr) {
    after->prev_ = node;
  } else {
    last_child_ = node;
  }
  node->parent_ = this;
  node->UpdateDepth();
  ++child_count_;
  return node;
}

void TTreeGroup::SetOpen(bool open) {
  // Opening marks every child shown and clears the group's own selection and state bits, which
  // stay recorded on the members themselves.
  if (open) {
    SetFlags(tree_flag::kOpen);
    if (TTreeGroup* parent = ClosedParent(); parent != nullptr) {
      parent->SetOpen(true);
    }
    for (TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
      child->SetFlags(tree_flag::kShown);
    }
    ClearFlags(tree_flag::kSelected | tree_flag::kStateMask);
    return;
  }
  // Subgroups are closed first, so their own flags are folded in before this group scans them.
  for (TTreeObject* child = first_child_; child != nullptr; child = child->Next()) {
    if (TTreeGroup* group = AsGroup(child); group != nullptr && group->HasFlags(tree_flag::kOpen)) {
      group->SetOpen(false);
    }
    child->ClearFlags(tree_flag::kShown);
  }
  ClearFlags(tree_flag::kOpen);
  // The closed group now stands for its members.
  if (AnySelected()) {
    // Select on the now closed, unselected group flags it and selects every member, so one
    // selected member makes the whole group selected.
    Select();
  }
  // State bits fold in without touching members: the group gets a bit when any member has it.
  if (AnyState2()) {
    SetFlags(tree_flag::kState2);
  }
  if (AnyState4()) {
    SetFlags(tree_flag::kState4);
  }
  if (AnyState1()) {
    SetFlags(tree_flag::kState1);
  }
}

TTreeGroup* AsGroup(TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreeGroup) ? static_cast<TTreeGroup*>(node)
                                                           : nullptr;
}

// Counts the levels of descendants: 0 for a leaf or an empty group. For a group holding a group
// holding a leaf, the inner group gives 0+1 = 1 and the outer gives 1+1 = 2.
std::int32_t LevelsBelow(const TTreeObject& node) {
  const TTreeGroup* group = AsGroup(&node);
  std::int32_t levels = 0;
  for (const TTreeObject* child = group != nullptr ? group->FirstChild() : nullptr;
       child != nullptr; child = child->Next()) {
    levels = std::max(levels, LevelsBelow(*child) + 1);
  }
  return levels;
}

const TTreeGroup* AsGroup(const TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreeGroup) ? static_cast<const TTreeGroup*>(node)
                                                           : nullptr;
}

}  // namespace captrix
