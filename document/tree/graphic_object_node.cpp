/*
 * Implements the object node: a tree leaf holding a reference to one graphic object and the region
 * it is shown in. Changes to the object (move, resize, effect list) first call MakeObjectUnique,
 * so that other holders of the same object keep it unchanged. Each geometry change takes the frame
 * off the picture around the edit, puts it back if it was shown, and clears the cached bounds of
 * the enclosing graphic groups. Drawing goes through Drawn, and hit tests go through FrameHitTest
 * in view pixels.
 */
#include "document/tree/graphic_object_node.h"

#include "document/objects/shape_objects.h"
#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "document/tree/graphic_group.h"
#include "document/tree/selection_frame.h"
#include "engine/core/saturate.h"
#include "engine/vector/ai_symbol.h"

namespace captrix {

TTreeGObject::TTreeGObject(std::string_view name, GObjectRef object, RegionModel* window,
                           std::uint32_t flags)
    : TLTreeItem(name, flags), object_(std::move(object)), window_(window) {
  kind_ = tree_kind::kGraphicObject;
}

// A null source gives a node with neither object nor region.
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
  // No frame stays on the picture for a node that leaves the tree.
  HideFrameNow();
  // Done while the node is still in the tree, so that its parent group can be reached.
  ResetEnclosingBounds(*this);
  return TLTreeItem::Unlink();
}

ItemSize TTreeGObject::GetSize() const {
  if (object_ == nullptr) {
    return ItemSize{};
  }
  // A free object with a symbol reports the symbol's extent rather than its rectangle; otherwise
  // the rectangle's width and height are used.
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
  // A null result from MakeUnique leaves the current reference in place.
  if (GObjectRef own = object_->MakeUnique(); own != nullptr) {
    object_ = std::move(own);
  }
}

void TTreeGObject::MoveTo(std::int32_t x, std::int32_t y) {
  // Anchored nodes and nodes without an object are left untouched, so the enclosing bounds keep
  // their cache too.
  if (object_ == nullptr || IsAnchored()) {
    return;
  }
  MakeObjectUnique();
  const bool shown = frame_.Shown();
  HideFrameNow();
  object_->MoveTo(x, y);
  if (shown) {
    ShowFrameNow();
  }
  // Reset last, after the object has its new place, so that the next GetBounds of the groups sees
  // it.
  ResetEnclosingBounds(*this);
}

void TTreeGObject::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (object_ == nullptr) {
    return;
  }
  const Rect& rect = object_->Rectangle();
  // Summed in 64 bits and saturated, so a left of 2147483640 moved by 10 stops at the int32
  // maximum; the anchor check happens in MoveTo.
  MoveTo(SaturateToInt32(std::int64_t{rect.left} + dx),
         SaturateToInt32(std::int64_t{rect.top} + dy));
}

void TTreeGObject::SetSize(std::int32_t width, std::int32_t height) {
  if (object_ == nullptr || IsAnchored()) {
    return;
  }
  MakeObjectUnique();
  const bool shown = frame_.Shown();
  HideFrameNow();
  object_->SetSize(width, height);
  if (shown) {
    ShowFrameNow();
  }
  ResetEnclosingBounds(*this);
}

void TTreeGObject::SetEffectList(TLNEffectList* list) {
  // Locked effects refuse before the object is made unique, so a refused call makes no copy.
  if (object_ == nullptr || EffectsLocked()) {
    return;
  }
  MakeObjectUnique();
  object_->SetEffectList(list);
}

std::optional<DrawnObject> TTreeGObject::Drawn() const {
  // A hidden node (state 1 not set) draws nothing and collects nothing.
  if (object_ == nullptr || !HasFlags(tree_flag::kState1)) {
    return std::nullopt;
  }
  // The region's rectangle spans its width and height from the origin; without a region it is the
  // empty Rect{}.
  const Rect region = window_ != nullptr ? Rect{0, 0, window_->Width(), window_->Height()} : Rect{};
  const Rect& own = object_->Rectangle();
  return DrawnObject{object_.get(), ReferenceRects{region, own, own, own}};
}

void TTreeGObject::Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip) {
  if (const std::optional<DrawnObject> drawn = Drawn()) {
    drawn->object->Draw(pixels, buffer, clip, drawn->rects);
  }
}

// --- Frames and hit tests ----------------------------------------------------------

RegionView* TTreeGObject::View() const {
  return window_ != nullptr ? window_->Objects().View() : nullptr;
}

std::int32_t TTreeGObject::InsideHitCode() const {
  const bool text = IsA(classes::TTreePageObject);
  if (HasFlags(tree_flag::kSelected)) {
    return text ? hit_code::kSelectedTextBox : hit_code::kSelectedObject;
  }
  return text ? hit_code::kTextBox : hit_code::kObject;
}

TTreeGObject* TTreeGObject::HitTest(Point point, std::int32_t& code) {
  code = hit_code::kNothing;
  // Hidden nodes and nodes without an object never report a hit.
  if (object_ == nullptr || !HasFlags(tree_flag::kState1)) {
    return nullptr;
  }
  const RegionView* view = View();
  const Rect& rect = object_->Rectangle();
  const std::int32_t hit = FrameHitTest(view != nullptr ? view->ToViewRect(rect) : rect, point);
  if (hit == hit_code::kNothing) {
    return nullptr;
  }
  // An inside hit always answers, even for an unselected, anchored or unreachable node.
  if (hit == hit_code::kObject) {
    code = InsideHitCode();
    return this;
  }
  // The band and the handles belong to a frame the user can take hold of.
  const bool reachable = Parent() == nullptr || Parent()->HasFlags(tree_flag::kOpen);
  if (!HasFlags(tree_flag::kSelected) || !reachable || IsAnchored()) {
    return nullptr;
  }
  code = hit;
  return this;
}

void TTreeGObject::ShowFrame(FramePainter& painter, const Rect& clip) const {
  const auto may_show = [this] {
    const bool reachable = Parent() == nullptr || Parent()->HasFlags(tree_flag::kOpen);
    return HasFlags(tree_flag::kState1) && HasFlags(tree_flag::kSelected) && reachable;
  };
  const auto rect_of = [this] {
    // Without an object there is no rectangle, so no frame can be placed.
    return object_ != nullptr ? std::optional<Rect>(object_->Rectangle()) : std::nullopt;
  };
  frame_.Show(painter, View(), may_show, rect_of, HasFlags(tree_flag::kFocus), clip);
}

void TTreeGObject::HideFrame(FramePainter& painter, const Rect& /*clip*/) const {
  frame_.Hide(painter, View());
}

void TTreeGObject::ShowFrameNow() {
  frame_.ShowNow(View(), *this);
}

void TTreeGObject::HideFrameNow() {
  frame_.HideNow([this] { return View(); }, *this);
}

void TTreeGObject::InvalidateBounds(bool erase) const {
  // Repaints the object's drawing bounds converted to view pixels; nothing happens without a view
  // or an object.
  if (RegionView* view = View(); view != nullptr && object_ != nullptr) {
    view->InvalidateRect(view->ToViewRect(object_->GetBounds()), erase);
  }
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

TTreePageObject* AsTextBoxNode(TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreePageObject)
             ? static_cast<TTreePageObject*>(node)
             : nullptr;
}

const TTreePageObject* AsTextBoxNode(const TTreeObject* node) {
  return node != nullptr && node->IsA(classes::TTreePageObject)
             ? static_cast<const TTreePageObject*>(node)
             : nullptr;
}

}  // namespace captrix
