// The factory of graphic objects: the one place that knows every class of
// object by its type code.
#include <new>

#include "document/objects/graphic_object.h"
#include "document/objects/shape_objects.h"
#include "document/text/page_object.h"

namespace captrix {
namespace {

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
    TGObject* object = MakeObject(type, WithinItemLimits(Rect{left, top, right, bottom}), symbol);
    if (object == nullptr) {
      return nullptr;
    }
    object->LinkAtHead();
    return GObjectRef::Adopt(object);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace captrix
