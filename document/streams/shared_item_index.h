#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace captrix {

// Mixes `value` into the hash `seed`.
inline void MixHash(std::size_t& seed, std::size_t value) {
  seed ^= value + static_cast<std::size_t>(0x9E3779B97F4A7C15ull) + (seed << 6) + (seed >> 2);
}

// The shared items (effect lists, vector symbols) that were in memory when a
// stream's table began to be read, grouped by a hash of their contents, so
// that each item read finds an equal one in time near its own size rather
// than by a walk of every item. `Traits` gives `static std::size_t
// Hash(const T&)`, equal for items that `static bool Equal(const T&, const
// T&)` finds equal.
//
// Items read from the stream carry their number as saved index and are
// never indexed; an indexed item that takes a number is no longer found.
// The items must stay alive while the index is used (a read releases none).
template <typename T, typename Traits>
class SharedItemIndex {
 public:
  // Indexes every item of the chain from `first` whose saved index is 0.
  explicit SharedItemIndex(T* first) {
    for (T* item = first; item != nullptr; item = item->Next()) {
      if (item->SavedIndex() == 0) {
        buckets_[Traits::Hash(*item)].items.push_back(item);
      }
    }
  }

  // The first indexed item, in chain order, that has saved index 0 and
  // equals `item`; null when there is none.
  T* FindEqual(const T& item) {
    const auto found = buckets_.find(Traits::Hash(item));
    if (found == buckets_.end()) {
      return nullptr;
    }
    Bucket& bucket = found->second;
    // Items at the bucket's front that took a number are passed for good.
    while (bucket.first < bucket.items.size() && bucket.items[bucket.first]->SavedIndex() != 0) {
      ++bucket.first;
    }
    for (std::size_t i = bucket.first; i < bucket.items.size(); ++i) {
      T* candidate = bucket.items[i];
      if (candidate->SavedIndex() == 0 && Traits::Equal(*candidate, item)) {
        return candidate;
      }
    }
    return nullptr;
  }

 private:
  struct Bucket {
    std::vector<T*> items;  // in chain order
    std::size_t first = 0;  // the items before it have taken numbers
  };
  std::unordered_map<std::size_t, Bucket> buckets_;
};

}  // namespace captrix
