/*
 * Keeps every factory-made graphic object in one process-wide list and frees it by reference
 * count: the constructor takes the shared empty effect list, the factory links the object at the
 * head, and the destructor unlinks it. Clones go back through the factory and share the effect
 * list. The two index walks bracket writing and reading a document.
 */
#include "document/objects/graphic_object.h"

#include <algorithm>
#include <new>

#include "engine/core/process_list.h"
#include "engine/core/saturate.h"

namespace captrix {
namespace {

ProcessList<TGObject> g_objects;

}  // namespace

TGObject::TGObject(std::int32_t type, const Rect& rect)
    : type_code_(type), rect_(rect), effect_list_(TLNEffectList::AcquireEmpty()) {
  // Every object must hold an effect list, so construction fails rather than leave it null.
  if (!effect_list_) {
    throw std::bad_alloc();
  }
}

TGObject::~TGObject() {
  g_objects.Remove(*this);
}

void TGObject::LinkAtHead() {
  g_objects.PushFront(*this);
}

TGObject* TGObject::First() {
  return g_objects.First();
}

void TGObject::ReleaseReference() {
  if (--reference_count_ < 1) {
    delete this;
  }
}

GObjectRef TGObject::Clone() const {
  return CloneThrough(nullptr);
}

GObjectRef TGObject::CloneThrough(AISymbol* symbol) const {
  GObjectRef copy = Create(type_code_, rect_.left, rect_.top, rect_.right, rect_.bottom, symbol);
  if (!copy) {
    return nullptr;
  }
  // The list is shared before Update, so the clone rebuilds from the original's effects.
  copy->effect_list_ = effect_list_;
  copy->Update();
  return copy;
}

GObjectRef TGObject::MakeUnique() {
  // A count of 1 means the caller is the only holder, so no copy is needed.
  if (reference_count_ == 1) {
    return GObjectRef::Share(this);
  }
  return Clone();
}

void TGObject::MoveTo(std::int32_t x, std::int32_t y) {
  x = std::clamp(x, kMinItemPosition, kMaxItemPosition);
  y = std::clamp(y, kMinItemPosition, kMaxItemPosition);
  // The right and bottom edges shift by the move to keep the size: left 10, right 110, x 50 gives
  // right 150; the 64-bit sum saturates instead of wrapping.
  rect_.right = SaturateToInt32(std::int64_t{rect_.right} + x - rect_.left);
  rect_.bottom = SaturateToInt32(std::int64_t{rect_.bottom} + y - rect_.top);
  rect_.left = x;
  rect_.top = y;
}

void TGObject::SetSize(std::int32_t width, std::int32_t height) {
  width = std::clamp(width, kMinItemSide, kMaxItemSide);
  height = std::clamp(height, kMinItemSide, kMaxItemSide);
  // An unchanged size returns early, leaving the rectangle untouched.
  if (width == rect_.Width() && height == rect_.Height()) {
    return;
  }
  rect_.right = static_cast<std::int32_t>(std::int64_t{rect_.left} + width);
  rect_.bottom = static_cast<std::int32_t>(std::int64_t{rect_.top} + height);
}

Rect WithinItemLimits(const Rect& rect) {
  const std::int32_t left = std::clamp(rect.left, kMinItemPosition, kMaxItemPosition);
  const std::int32_t top = std::clamp(rect.top, kMinItemPosition, kMaxItemPosition);
  // The side is taken in 64 bits so edges far apart cannot overflow; a negative or small side
  // passes unchanged.
  const std::int64_t width =
      std::min<std::int64_t>(std::int64_t{rect.right} - rect.left, kMaxItemSide);
  const std::int64_t height =
      std::min<std::int64_t>(std::int64_t{rect.bottom} - rect.top, kMaxItemSide);
  return Rect{left, top, SaturateToInt32(left + width), SaturateToInt32(top + height)};
}

void ResetGObjectIndexes() {
  for (TGObject* object = TGObject::First(); object != nullptr; object = object->Next()) {
    object->SetSavedIndex(0);
  }
}

void ReleaseIndexedGObjects() {
  TGObject* object = TGObject::First();
  while (object != nullptr) {
    TGObject* next = object->Next();  // before the object can go
    // Only indexed objects hold the reader's reference, so only these are released.
    if (object->SavedIndex() != 0) {
      object->SetSavedIndex(0);
      object->ReleaseReference();
    }
    object = next;
  }
}

}  // namespace captrix
