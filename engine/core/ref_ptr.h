#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace captrix {

// A holder of one reference to an intrusively counted object: colour
// functions, effect lists and the other shared items of the program.
//
// The object starts with a count of 1 that belongs to its creator;
// `Adopt` wraps that reference, `Share` takes a further one. Copying a holder
// takes a reference, destroying it lets one go. `T` provides
// `AddReference()` and `ReleaseReference()`, the latter destroying the
// object when its count falls below 1.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}  // NOLINT: a null holder converts implicitly

  // Wraps a reference the caller already holds (a new object's first one).
  static RefPtr Adopt(T* object) {
    RefPtr holder;
    holder.object_ = object;
    return holder;
  }
  // Takes a further reference on `object` (null gives a null holder).
  static RefPtr Share(T* object) {
    if (object != nullptr) {
      object->AddReference();
    }
    return Adopt(object);
  }

  RefPtr(const RefPtr& other) : object_(other.object_) { Acquire(); }
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <typename U>
  requires std::convertible_to<U*, T*> RefPtr(const RefPtr<U>& other)
      : object_(other.get()) {  // NOLINT: upcast
    Acquire();
  }
  template <typename U>
  requires std::convertible_to<U*, T*> RefPtr(RefPtr<U>&& other)
  noexcept : object_(other.Detach()) {}  // NOLINT: upcast

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  ~RefPtr() { Reset(); }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Lets the held reference go.
  void Reset() {
    if (T* object = std::exchange(object_, nullptr)) {
      object->ReleaseReference();
    }
  }
  // Hands the held reference to the caller, who must release it.
  [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
  friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  void Acquire() {
    if (object_ != nullptr) {
      object_->AddReference();
    }
  }

  T* object_ = nullptr;
};

// A new `T` with its first reference held by the result.
template <typename T, typename... Args>
RefPtr<T> MakeRef(Args&&... args) {
  return RefPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

}  // namespace captrix
