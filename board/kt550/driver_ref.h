#pragma once

#include <utility>

#include "board/kt550/kt550_driver.h"

namespace captrix {

// Holds one reference of a driver object and gives it back at its end.
template <typename Interface>
class DriverRef {
 public:
  DriverRef() = default;
  ~DriverRef() { Reset(); }
  DriverRef(DriverRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  DriverRef& operator=(DriverRef&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  DriverRef(const DriverRef&) = delete;
  DriverRef& operator=(const DriverRef&) = delete;

  Interface* Get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Releases the object held, if any.
  void Reset() {
    if (Interface* object = std::exchange(object_, nullptr)) {
      object->Release();
    }
  }
  // The cell a driver call writes a new object into; the one held goes
  // first.
  void** Out() {
    Reset();
    return reinterpret_cast<void**>(&object_);
  }

 private:
  Interface* object_ = nullptr;
};

// `object` asked for `id`, held in `*out`; false (and `*out` empty) when it
// does not answer it.
template <typename From, typename To>
bool QueryDriverInterface(const DriverRef<From>& object, kt550::InterfaceId id,
                          DriverRef<To>* out) {
  void** cell = out->Out();
  if (!object || !kt550::Succeeded(object->QueryInterface(id, cell))) {
    *cell = nullptr;  // a failed query hands out nothing
  }
  return static_cast<bool>(*out);
}

}  // namespace captrix
