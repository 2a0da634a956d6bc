#include "engine/color/color_function.h"

#include "engine/core/field_io.h"

namespace captrix {
namespace {

TLColorFunction* g_first = nullptr;

}  // namespace

std::recursive_mutex& ColorFunctionLock() {
  static std::recursive_mutex lock;
  return lock;
}

TLColorFunction::~TLColorFunction() {
  Unlink();
}

void TLColorFunction::GetParams(std::span<std::uint8_t>) const {}
void TLColorFunction::SetParams(std::span<const std::uint8_t>) {}
void TLColorFunction::SetColor(EffectColor) {}
void TLColorFunction::SetWidth(std::int32_t) {}
void TLColorFunction::SetLight(const LightParameters&) {}

void TLColorFunction::AddReference() {
  const std::lock_guard hold(ColorFunctionLock());
  ++reference_count_;
}

void TLColorFunction::ReleaseReference() {
  {
    const std::lock_guard hold(ColorFunctionLock());
    if (--reference_count_ >= 1) {
      return;
    }
    // Out of the list before the lock goes, so that no lookup finds it again.
    Unlink();
  }
  delete this;
}

std::int32_t TLColorFunction::ReferenceCount() const {
  const std::lock_guard hold(ColorFunctionLock());
  return reference_count_;
}

TLColorFunction* TLColorFunction::First() {
  return g_first;
}

void TLColorFunction::MoveToFront() {
  const std::lock_guard hold(ColorFunctionLock());
  if (linked_ && g_first != this) {
    Unlink();
    LinkAtHead();
  }
}

void TLColorFunction::LinkAtHead() {
  const std::lock_guard hold(ColorFunctionLock());
  next_ = g_first;
  previous_ = nullptr;
  if (g_first != nullptr) {
    g_first->previous_ = this;
  }
  g_first = this;
  linked_ = true;
}

void TLColorFunction::Unlink() {
  const std::lock_guard hold(ColorFunctionLock());
  if (!linked_) {
    return;
  }
  if (previous_ != nullptr) {
    previous_->next_ = next_;
  } else {
    g_first = next_;
  }
  if (next_ != nullptr) {
    next_->previous_ = previous_;
  }
  next_ = nullptr;
  previous_ = nullptr;
  linked_ = false;
}

void MakePrivate(ColorFunctionRef& function) {
  if (function && function->ReferenceCount() > 1) {
    function = function->Clone();
  }
}

ColorFunctionRef TLConstColorFunction::Clone() const {
  return MakeColorFunction<TLConstColorFunction>(color_);
}

bool TLConstColorFunction::IsEqual(const TLColorFunction* other) const {
  return other != nullptr && other->IsA(classes::TLConstColorFunction) &&
         other->GetColor() == color_;
}

void TLConstColorFunction::GetParams(std::span<std::uint8_t> out) const {
  FieldWriter(out).U32(color_);
}

void TLConstColorFunction::SetParams(std::span<const std::uint8_t> in) {
  color_ = FieldReader(in).U32();
}

void TLConstColorFunction::WriteFullRecord(std::span<std::uint8_t> out) const {
  GetParams(out);
}

void TLConstColorFunction::ReadFullRecord(std::span<const std::uint8_t> in) {
  SetParams(in);
}

}  // namespace captrix
