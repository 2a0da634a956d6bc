/*
 * Keeps the process-wide list of colour functions and every reference count under one recursive
 * mutex. It also manages each function's own pass and implements the constant function. Functions
 * enter the list through MakeColorFunction's LinkAtHead, and leave it in ReleaseReference before
 * deletion or in the destructor.
 */
#include "engine/color/color_function.h"

#include "engine/core/field_io.h"
#include "engine/core/process_list.h"

namespace captrix {
namespace {

// Made on first use: a recursive mutex cannot be constant-initialised, and
// colour functions may be made during static initialisation of tests.
ProcessList<TLColorFunction, std::recursive_mutex>& Functions() {
  static ProcessList<TLColorFunction, std::recursive_mutex> functions;
  return functions;
}

}  // namespace

// The list's own mutex doubles as the reference-count lock, so a count never changes while another
// thread walks or changes the list.
std::recursive_mutex& ColorFunctionLock() {
  return Functions().GetMutex();
}

TLColorFunction::~TLColorFunction() {
  Functions().Remove(*this);
}

void TLColorFunction::BeginRender(const PlacementRecord& record) {
  // The old pass ends before StartPass builds the new one, so two never exist at once.
  own_pass_.reset();
  own_pass_ = StartPass(record);
}

void TLColorFunction::EndRender() {
  own_pass_.reset();
}

// The base ignores parameters, colour, width and light; functions that have them override these.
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
    // Example: a count of 2 drops to 1 and the function lives on; a count of 1 drops to 0 and the
    // function is unlinked.
    if (--reference_count_ >= 1) {
      return;
    }
    // Out of the list before the lock goes, so that no lookup finds it again.
    Functions().Remove(*this);
  }
  // Deleted after the lock is released; it is already unlinked, so no lookup through the list can
  // reach it.
  delete this;
}

std::int32_t TLColorFunction::ReferenceCount() const {
  const std::lock_guard hold(ColorFunctionLock());
  return reference_count_;
}

TLColorFunction* TLColorFunction::First() {
  return Functions().First();
}

void TLColorFunction::MoveToFront() {
  Functions().MoveToFront(*this);
}

void TLColorFunction::LinkAtHead() {
  Functions().PushFront(*this);
}

void MakePrivate(ColorFunctionRef& function) {
  // A count of 1 means the holder alone has it, so it changes in place; assigning the clone lets
  // go of the shared reference.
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
  // The parameter record is the colour as one 32-bit field, the 4 bytes ParamSize gives.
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
