#include "document/tree/graphic_object_node.h"

#include "document/tree/graphic_group.h"

namespace captrix {

TTreeGObject::TTreeGObject(std::string_view name, GObjectRef object, RegionModel* window,
                           std::uint32_t flags)
    : TLTreeItem(name, flags), object_(std::move(object)), window_(window) {
  kind_ = tree_kind::kGraphicObject;
}

TTreeGObject::TTreeGObject(const TTreeGObject* source)
    : TLTreeItem(source),
      object_(source != nullptr ? source->object_ : nullptr),
      window_(source != nullptr ? source->window_ : nullptr) {
  kind_ = tree_kind::kGraphicObject;
}

std::unique_ptr<TTreeObject> TTreeGObject::Clone() const {
  return std::make_unique<TTreeGObject>(this);
}

std::unique_ptr<TTreeObject> TTreeGObject::Unlink() {
  ResetEnclosingBounds(*this);
  return TLTreeItem::Unlink();
}

std::unique_ptr<TTreeObject> TTreePageObject::Clone() const {
  return std::make_unique<TTreePageObject>(this);
}

TTreeGObject* AsObjectNode(TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreeGObject) ? static_cast<TTreeGObject*>(node)
                                                             : nullptr;
}

const TTreeGObject* AsObjectNode(const TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreeGObject)
             ? static_cast<const TTreeGObject*>(node)
             : nullptr;
}

}  // namespace captrix
