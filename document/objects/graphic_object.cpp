#include "document/objects/graphic_object.h"

#include <algorithm>
#include <new>

#include "document/objects/shape_objects.h"
#include "document/text/page_object.h"

namespace captrix {
namespace {

TGObject* g_first_object = nullptr;

constexpr std::int32_t kMinimumSize = 4;

// The object of a type code, not yet linked; null for an unknown code.
TGObject* MakeObject(std::int32_t type, const Rect& rect, AISymbol* symbol) {
  switch (type) {
    case object_type::kTextBox:
      return new TPageObject(rect, nullptr);
    case object_type::kRectangle:
    case object_type::kSquare:
      return new TRectObject(rect);
    case object_type::kRoundRectangle:
    case object_type::kRoundSquare:
      return new TRoundRectObject(rect);
    case object_type::kOval:
    case object_type::kCircle:
      return new TOvalObject(rect);
    case object_type::kHorizontalLine:
      return new THLineObject(rect);
    case object_type::kVerticalLine:
      return new TVLineObject(rect);
    case object_type::kVectorSymbol:
      return new TFreeObject(rect, symbol);
    default:
      return nullptr;
  }
}

}  // namespace

GObjectRef TGObject::Create(std::int32_t type, std::int32_t left, std::int32_t top,
                            std::int32_t right, std::int32_t bottom, AISymbol* symbol) {
  try {
    TGObject* object = MakeObject(type, Rect{left, top, right, bottom}, symbol);
    if (object == nullptr) {
      return nullptr;
    }
    object->LinkAtHead();
    return GObjectRef::Adopt(object);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

TGObject::TGObject(std::int32_t type, const Rect& rect)
    : type_code_(type), rect_(rect), effect_list_(TLNEffectList::AcquireEmpty()) {
  if (!effect_list_) {
    throw std::bad_alloc();
  }
}

TGObject::~TGObject() {
  if (previous_ != nullptr) {
    previous_->next_ = next_;
  } else if (g_first_object == this) {
    g_first_object = next_;
  }
  if (next_ != nullptr) {
    next_->previous_ = previous_;
  }
}

void TGObject::LinkAtHead() {
  next_ = g_first_object;
  previous_ = nullptr;
  if (g_first_object != nullptr) {
    g_first_object->previous_ = this;
  }
  g_first_object = this;
}

TGObject* TGObject::First() {
  return g_first_object;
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
  copy->effect_list_ = effect_list_;
  copy->Update();
  return copy;
}

GObjectRef TGObject::MakeUnique() {
  if (reference_count_ == 1) {
    return GObjectRef::Share(this);
  }
  return Clone();
}

void TGObject::MoveTo(std::int32_t x, std::int32_t y) {
  rect_.right = static_cast<std::int32_t>(std::int64_t{rect_.right} + x - rect_.left);
  rect_.bottom = static_cast<std::int32_t>(std::int64_t{rect_.bottom} + y - rect_.top);
  rect_.left = x;
  rect_.top = y;
}

void TGObject::SetSize(std::int32_t width, std::int32_t height) {
  width = std::max(width, kMinimumSize);
  height = std::max(height, kMinimumSize);
  if (width == rect_.Width() && height == rect_.Height()) {
    return;
  }
  rect_.right = static_cast<std::int32_t>(std::int64_t{rect_.left} + width);
  rect_.bottom = static_cast<std::int32_t>(std::int64_t{rect_.top} + height);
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
    if (object->SavedIndex() != 0) {
      object->SetSavedIndex(0);
      object->ReleaseReference();
    }
    object = next;
  }
}

}  // namespace captrix
