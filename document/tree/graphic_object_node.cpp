#include "document/tree/graphic_object_node.h"

#include "document/objects/shape_objects.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "engine/core/saturate.h"
#include "engine/vector/ai_symbol.h"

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

ItemSize TTreeGObject::GetSize() const {
  if (object_ == nullptr) {
    return ItemSize{};
  }
  if (object_->IsA(classes::TFreeObject)) {
    if (const AISymbol* symbol = static_cast<const TFreeObject&>(*object_).Symbol();
        symbol != nullptr) {
      return ItemSize{TruncateToInt32(static_cast<double>(symbol->width)),
                      TruncateToInt32(static_cast<double>(symbol->height))};
    }
  }
  return ItemSize{object_->Rectangle().Width(), object_->Rectangle().Height()};
}

void TTreeGObject::MakeObjectUnique() {
  if (object_ == nullptr) {
    return;
  }
  if (GObjectRef own = object_->MakeUnique(); own != nullptr) {
    object_ = std::move(own);
  }
}

void TTreeGObject::MoveTo(std::int32_t x, std::int32_t y) {
  if (object_ == nullptr || IsAnchored()) {
    return;
  }
  MakeObjectUnique();
  object_->MoveTo(x, y);
  ResetEnclosingBounds(*this);
}

void TTreeGObject::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (object_ == nullptr) {
    return;
  }
  const Rect& rect = object_->Rectangle();
  MoveTo(SaturateToInt32(std::int64_t{rect.left} + dx),
         SaturateToInt32(std::int64_t{rect.top} + dy));
}

void TTreeGObject::SetSize(std::int32_t width, std::int32_t height) {
  if (object_ == nullptr || IsAnchored()) {
    return;
  }
  MakeObjectUnique();
  object_->SetSize(width, height);
  ResetEnclosingBounds(*this);
}

void TTreeGObject::SetEffectList(TLNEffectList* list) {
  if (object_ == nullptr || EffectsLocked()) {
    return;
  }
  MakeObjectUnique();
  object_->SetEffectList(list);
}

void TTreeGObject::Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip) {
  if (object_ == nullptr || !HasFlags(tree_flag::kState1)) {
    return;
  }
  const Rect region = window_ != nullptr ? Rect{0, 0, window_->Width(), window_->Height()} : Rect{};
  const Rect& own = object_->Rectangle();
  object_->Draw(pixels, buffer, clip, ReferenceRects{region, own, own, own});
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
