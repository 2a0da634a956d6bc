#pragma once

#include <algorithm>
#include <vector>

namespace captrix {

// The shared items of one kind (fonts, effect lists, vector symbols) that a
// document's objects use, each once. The item added last stands first, so
// the list runs in the reverse order of first use; stream writers number
// the items in this order.
template <typename T>
class UsedList {
 public:
  // Adds `item` unless it is in the list already.
  void Add(T* item) {
    if (item != nullptr && std::find(items_.begin(), items_.end(), item) == items_.end()) {
      items_.insert(items_.begin(), item);
    }
  }

  // From the head: the item added last first.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<T*> items_;
};

}  // namespace captrix
