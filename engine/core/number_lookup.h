#pragma once

#include <cstdint>
#include <unordered_map>

namespace captrix {

// Finds an item of a list walked newest first by the number a file gave it.
// The index is built by one walk and built again only after the list has
// changed, so that readers resolving every stored reference take time near
// the file's size rather than the product of its objects and its shared
// items. As with a walk from the head, the first item met with a number
// wins. User-interface thread only.
template <typename T>
class NumberLookup {
 public:
  // `changes` counts the changes of the list and of its items' numbers;
  // `walk(visit)` calls visit(number, item) for every item from the head.
  template <typename Walk>
  T* Find(std::int32_t number, std::uint64_t changes, Walk&& walk) {
    if (number == 0) {
      return nullptr;
    }
    if (!built_ || changes != built_for_) {
      items_.clear();
      walk([this](std::int32_t item_number, T* item) {
        if (item_number != 0) {
          items_.try_emplace(item_number, item);
        }
      });
      built_ = true;
      built_for_ = changes;
    }
    const auto found = items_.find(number);
    return found != items_.end() ? found->second : nullptr;
  }

 private:
  std::unordered_map<std::int32_t, T*> items_;
  std::uint64_t built_for_ = 0;
  bool built_ = false;
};

}  // namespace captrix
