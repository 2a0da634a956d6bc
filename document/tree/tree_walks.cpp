/*
 * Walks the object tree in pre-order, either through every node or only through the rows on
 * display, where a group's children count only when it is open and has children. Display rows are
 * numbered lazily: Renumber stores each displayed node's row with SetIndex, along with the count,
 * and VisibleCount and VisibleIndexOf call it when numbering_stale_ is set. The selected-node
 * searches reuse the four single-step walks through a member pointer. Most entry points first
 * check that the node lies in the tree under root_.
 */
#include "document/tree/tree_manager.h"

namespace captrix {
namespace {

// The node after `node`'s subtree: the next sibling of the node or of its
// nearest ancestor that has one.
TTreeObject* NextAfterSubtree(const TTreeObject& node) {
  // Climbs while no sibling follows; for the last node of the whole tree it returns null.
  for (const TTreeObject* step = &node; step != nullptr; step = step->Parent()) {
    if (step->Next() != nullptr) {
      return step->Next();
    }
  }
  return nullptr;
}

TTreeObject* NextTreeNode(const TTreeObject& node) {
  // This is pre-order: a group with children steps into its first child, whether it is open or
  // not.
  if (const TTreeGroup* group = AsGroup(&node); group != nullptr && group->HasChildren()) {
    return group->FirstChild();
  }
  return NextAfterSubtree(node);
}

}  // namespace

bool TTreeManager::EntersInDisplay(const TTreeObject& node) {
  return node.IsA(classes::TTreeGGroup) && node.HasFlags(tree_flag::kOpen) && node.HasChildren();
}

bool TTreeManager::IsDisplayed(const TTreeObject& node) const {
  // The node itself is not checked, so the root counts as displayed, and so does any node whose
  // ancestors are all open groups with children.
  for (const TTreeGroup* parent = node.Parent(); parent != nullptr; parent = parent->Parent()) {
    if (!EntersInDisplay(*parent)) {
      return false;
    }
  }
  return true;
}

bool TTreeManager::Contains(const TTreeObject* node) const {
  return node != nullptr && root_ != nullptr &&
         (node == root_.get() || node->IsInside(root_.get()));
}

TTreeObject* TTreeManager::NextInTree(const TTreeObject* node) const {
  return Contains(node) ? NextTreeNode(*node) : nullptr;
}

TTreeObject* TTreeManager::NextVisible(const TTreeObject* node) const {
  if (!Contains(node)) {
    return nullptr;
  }
  const TTreeGroup* parent = node->Parent();
  if (parent != nullptr && !parent->HasFlags(tree_flag::kOpen)) {
    // A node out of sight continues the walk from the top.
    return NextVisible(root_.get());
  }
  // An open group with children steps into its first child; otherwise the next row is the next
  // sibling of the node or of an ancestor.
  if (EntersInDisplay(*node)) {
    return AsGroup(node)->FirstChild();
  }
  return NextAfterSubtree(*node);
}

TTreeObject* TTreeManager::PrevInTree(const TTreeObject* node) const {
  if (!Contains(node) || node == root_.get()) {
    return nullptr;
  }
  // In pre-order the node before is the last descendant of the previous sibling, or the parent
  // when there is no previous sibling.
  TTreeObject* previous = node->Prev();
  if (previous == nullptr) {
    return node->Parent();
  }
  if (TTreeGroup* group = AsGroup(previous); group != nullptr) {
    return LastInSubtree(group);
  }
  return previous;
}

TTreeObject* TTreeManager::PrevVisible(const TTreeObject* node) const {
  if (!Contains(node) || node == root_.get()) {
    return nullptr;
  }
  TTreeObject* previous = node->Prev();
  if (previous == nullptr) {
    return node->Parent();
  }
  // Only open groups with children are descended, each time into the last child.
  if (EntersInDisplay(*previous)) {
    return LastVisibleInSubtree(AsGroup(previous));
  }
  return previous;
}

TTreeObject* TTreeManager::StepToSelected(const TTreeObject* node, Walk walk) const {
  // The starting node is never returned; the walk goes on until it finds a selected node or
  // reaches null.
  TTreeObject* step = (this->*walk)(node);
  while (step != nullptr && !step->HasFlags(tree_flag::kSelected)) {
    step = (this->*walk)(step);
  }
  return step;
}

TTreeObject* TTreeManager::NextSelectedInTree(const TTreeObject* node) const {
  return StepToSelected(node, &TTreeManager::NextInTree);
}

TTreeObject* TTreeManager::NextSelected(const TTreeObject* node) const {
  return StepToSelected(node, &TTreeManager::NextVisible);
}

TTreeObject* TTreeManager::PrevSelectedInTree(const TTreeObject* node) const {
  return StepToSelected(node, &TTreeManager::PrevInTree);
}

TTreeObject* TTreeManager::PrevSelected(const TTreeObject* node) const {
  return StepToSelected(node, &TTreeManager::PrevVisible);
}

TTreeObject* TTreeManager::TreeNodeAt(std::int32_t index) const {
  if (index < 0) {
    return nullptr;
  }
  // Index 0 is the root, and each step is one pre-order move, so the cost grows with the index;
  // past the end the result is null.
  TTreeObject* node = root_.get();
  for (; node != nullptr && index > 0; --index) {
    node = NextTreeNode(*node);
  }
  return node;
}

TTreeObject* TTreeManager::VisibleAt(std::int32_t index) {
  // VisibleCount may renumber first; an index at or past the count gives null.
  if (index < 0 || index >= VisibleCount()) {
    return nullptr;
  }
  TTreeObject* node = root_.get();
  for (; node != nullptr && index > 0; --index) {
    node = NextVisible(node);
  }
  return node;
}

std::int32_t TTreeManager::TreeCount() const {
  std::int32_t count = 0;
  for (const TTreeObject* node = root_.get(); node != nullptr; node = NextTreeNode(*node)) {
    ++count;
  }
  return count;
}

std::int32_t TTreeManager::VisibleCount() {
  // Renumbers only when the numbering is marked stale, so repeated calls between tree changes do
  // no walk.
  if (numbering_stale_) {
    Renumber();
  }
  return visible_count_;
}

std::int32_t TTreeManager::TreeIndexOf(const TTreeObject* node) const {
  if (!Contains(node)) {
    return -1;
  }
  std::int32_t index = 0;
  // Ends at node, because Contains has placed it under root_, where the pre-order walk reaches it.
  for (const TTreeObject* step = root_.get(); step != node; step = NextTreeNode(*step)) {
    ++index;
  }
  return index;
}

std::int32_t TTreeManager::VisibleIndexOf(const TTreeObject* node) {
  // A node hidden under a closed group has no row, so its stored index is not read.
  if (!Contains(node) || !IsDisplayed(*node)) {
    return -1;
  }
  if (numbering_stale_) {
    Renumber();
  }
  return node->Index();
}

void TTreeManager::Renumber() {
  std::int32_t index = 0;
  for (TTreeObject* node = root_.get(); node != nullptr; node = NextVisible(node)) {
    node->SetIndex(index++);
  }
  visible_count_ = index;
  // Cleared here, so that a paint of many rows numbers the tree once.
  numbering_stale_ = false;
}

TTreeObject* TTreeManager::LastInSubtree(TTreeGroup* group) const {
  if (!Contains(group)) {
    return nullptr;
  }
  TTreeObject* last = group;
  // Follows last children down until one is not a group or has no children; a group whose last
  // child is an empty group returns that empty group.
  for (TTreeGroup* step = group; step != nullptr && step->HasChildren(); step = AsGroup(last)) {
    last = step->LastChild();
  }
  return last;
}

TTreeObject* TTreeManager::LastVisibleInSubtree(TTreeGroup* group) const {
  if (!Contains(group)) {
    return nullptr;
  }
  TTreeObject* last = group;
  while (EntersInDisplay(*last)) {
    last = AsGroup(last)->LastChild();
  }
  return last;
}

TTreeGroup* TTreeManager::ParentOf(const TTreeObject* node) const {
  return Contains(node) ? node->Parent() : nullptr;
}

TTreeGroup* TTreeManager::AncestorGroupAt(const TTreeObject* node, std::int32_t depth) const {
  // The node's own depth is excluded. With a node at depth 3 and depth 1, the walk starts at the
  // parent and climbs until an ancestor's Depth is no greater than 1.
  if (!Contains(node) || depth < 0 || depth >= node->Depth()) {
    return nullptr;
  }
  TTreeGroup* ancestor = node->Parent();
  while (ancestor != nullptr && ancestor->Depth() > depth) {
    ancestor = ancestor->Parent();
  }
  return ancestor;
}

std::unique_ptr<TTreeObject> TTreeManager::CloneNode(const TTreeObject* node) const {
  return Contains(node) ? node->Clone() : nullptr;
}

std::vector<TTreeObject*> TTreeManager::OutermostSelected() const {
  std::vector<TTreeObject*> nodes;
  // The walk starts with NextSelected from the root, so the root itself is never taken.
  for (TTreeObject* node = NextSelected(root_.get()); node != nullptr; node = NextSelected(node)) {
    // Display order visits a subtree right after its top, so a node inside
    // one already taken is inside the last one taken.
    if (nodes.empty() || !node->IsInside(nodes.back())) {
      nodes.push_back(node);
    }
  }
  return nodes;
}

}  // namespace captrix
