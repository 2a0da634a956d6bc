#include "document/tree/graphic_group.h"

#include <utility>

#include "document/tree/graphic_object_node.h"

namespace captrix {

TTreeGGroup::TTreeGGroup(std::string_view name, RegionModel* window, std::uint32_t flags)
    : TTreeGroup(name, flags), window_(window) {
  kind_ = tree_kind::kGraphicGroup;
}

TTreeGGroup::TTreeGGroup(const TTreeGGroup* source)
    : TTreeGroup(source), window_(source != nullptr ? source->window_ : nullptr) {
  kind_ = tree_kind::kGraphicGroup;
}

std::unique_ptr<TTreeObject> TTreeGGroup::Clone() const {
  return std::make_unique<TTreeGGroup>(this);
}

std::unique_ptr<TTreeObject> TTreeGGroup::Unlink() {
  ResetEnclosingBounds(*this);
  return TTreeGroup::Unlink();
}

TTreeObject* TTreeGGroup::InsertChild(std::unique_ptr<TTreeObject>&& child, TTreeObject* sibling,
                                      int mode) {
  TTreeObject* inserted = TTreeGroup::InsertChild(std::move(child), sibling, mode);
  if (inserted != nullptr) {
    ResetBounds();
  }
  return inserted;
}

TTreeObject* TTreeGGroup::AddChild(std::unique_ptr<TTreeObject>&& child, bool at_end) {
  TTreeObject* added = TTreeGroup::AddChild(std::move(child), at_end);
  if (added != nullptr) {
    ResetBounds();
  }
  return added;
}

void TTreeGGroup::MarkObjectsForSaving() const {
  for (const TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (child->IsA(classes::TTreeGGroup)) {
      static_cast<const TTreeGGroup*>(child)->MarkObjectsForSaving();
    } else if (const TTreeGObject* node = AsObjectNode(child);
               node != nullptr && node->Object() != nullptr) {
      node->Object()->SetSavedIndex(1);
    }
  }
}

void TTreeGGroup::SetRegionWindow(RegionModel* window) {
  window_ = window;
  for (TTreeObject* child = FirstChild(); child != nullptr; child = child->Next()) {
    if (child->IsA(classes::TTreeGGroup)) {
      static_cast<TTreeGGroup*>(child)->SetRegionWindow(window);
    } else if (TTreeGObject* node = AsObjectNode(child); node != nullptr) {
      node->SetWindow(window);
    }
  }
}

void TTreeGGroup::ResetBounds() {
  for (TTreeGGroup* group = this; group != nullptr; group = ParentGraphicGroup(*group)) {
    group->bounds_valid_ = false;
  }
}

TTreeGGroup* ParentGraphicGroup(const TTreeObject& node) {
  TTreeGroup* parent = node.Parent();
  return parent != nullptr && parent->IsA(classes::TTreeGGroup) ? static_cast<TTreeGGroup*>(parent)
                                                                : nullptr;
}

void ResetEnclosingBounds(const TTreeObject& node) {
  if (TTreeGGroup* parent = ParentGraphicGroup(node); parent != nullptr) {
    parent->ResetBounds();
  }
}

}  // namespace captrix
