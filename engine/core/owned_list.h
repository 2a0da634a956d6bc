#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace captrix {

template <typename T>
class OwnedList;

// The links of an item of an OwnedList<T>; T derives from ListItem<T>.
template <typename T>
class ListItem {
 public:
  ListItem() = default;
  // Links belong to the list, never to a copy.
  ListItem(const ListItem&) {}
  ListItem& operator=(const ListItem&) { return *this; }

  T* Next() const { return next_; }
  T* Previous() const { return previous_; }

 private:
  friend class OwnedList<T>;
  T* next_ = nullptr;
  T* previous_ = nullptr;
};

// A doubly linked list that owns its items: the pages, paragraphs, lines
// and characters of the text model. Items are destroyed one by one from the
// head, so a long list needs no deep recursion.
template <typename T>
class OwnedList {
 public:
  OwnedList() = default;
  OwnedList(OwnedList&& other) noexcept : first_(std::exchange(other.first_, nullptr)) {}
  OwnedList& operator=(OwnedList&& other) noexcept {
    if (this != &other) {
      Clear();
      first_ = std::exchange(other.first_, nullptr);
    }
    return *this;
  }
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  ~OwnedList() { Clear(); }

  T* First() const { return first_; }
  T* Last() const {
    T* last = first_;
    while (last != nullptr && last->next_ != nullptr) {
      last = last->next_;
    }
    return last;
  }
  bool IsEmpty() const { return first_ == nullptr; }
  std::size_t Count() const {
    std::size_t count = 0;
    for (const T* item = first_; item != nullptr; item = item->next_) {
      ++count;
    }
    return count;
  }

  // Into an empty list as its only item; after `after`; or, with no item
  // given, at the end. Returns the item.
  T* InsertAfter(std::unique_ptr<T> item, T* after) {
    T* added = item.release();
    if (first_ == nullptr) {
      first_ = added;
      return added;
    }
    T* before = after != nullptr ? after : Last();
    added->previous_ = before;
    added->next_ = before->next_;
    if (before->next_ != nullptr) {
      before->next_->previous_ = added;
    }
    before->next_ = added;
    return added;
  }

  // Into an empty list as its only item; before `before` (becoming the head
  // when that was first); or, with no item given, at the end.
  T* InsertBefore(std::unique_ptr<T> item, T* before) {
    if (before == nullptr || first_ == nullptr) {
      return InsertAfter(std::move(item), nullptr);
    }
    T* added = item.release();
    added->next_ = before;
    added->previous_ = before->previous_;
    if (before->previous_ != nullptr) {
      before->previous_->next_ = added;
    } else {
      first_ = added;
    }
    before->previous_ = added;
    return added;
  }

  // Takes the item out (the head moves on when it was first) and hands it
  // back with its links cleared.
  std::unique_ptr<T> Unlink(T& item) {
    if (item.previous_ != nullptr) {
      item.previous_->next_ = item.next_;
    } else {
      first_ = item.next_;
    }
    if (item.next_ != nullptr) {
      item.next_->previous_ = item.previous_;
    }
    item.next_ = nullptr;
    item.previous_ = nullptr;
    return std::unique_ptr<T>(&item);
  }

  // The items after `item`, as a list of their own.
  OwnedList SplitAfter(T& item) {
    OwnedList tail;
    tail.first_ = std::exchange(item.next_, nullptr);
    if (tail.first_ != nullptr) {
      tail.first_->previous_ = nullptr;
    }
    return tail;
  }

  // `item` and the items after it, as a list of their own.
  OwnedList SplitFrom(T& item) {
    if (item.previous_ == nullptr) {
      return std::move(*this);
    }
    return SplitAfter(*item.previous_);
  }

  // Moves every item of `other` to the end of this list.
  void Append(OwnedList&& other) {
    T* moved = std::exchange(other.first_, nullptr);
    if (moved == nullptr) {
      return;
    }
    T* last = Last();
    if (last == nullptr) {
      first_ = moved;
      return;
    }
    last->next_ = moved;
    moved->previous_ = last;
  }

  // As Append, for a caller that knows this list's last item (`last`, null
  // when the list is empty); returns the new last item, so that a run of
  // appends visits each item once.
  T* AppendAfter(T* last, OwnedList&& other) {
    T* moved = std::exchange(other.first_, nullptr);
    if (moved == nullptr) {
      return last;
    }
    if (last == nullptr) {
      first_ = moved;
    } else {
      last->next_ = moved;
      moved->previous_ = last;
    }
    T* new_last = moved;
    while (new_last->next_ != nullptr) {
      new_last = new_last->next_;
    }
    return new_last;
  }

  void Clear() {
    while (first_ != nullptr) {
      std::unique_ptr<T> item(first_);
      first_ = item->next_;
      if (first_ != nullptr) {
        first_->previous_ = nullptr;
      }
      item->next_ = nullptr;
    }
  }

 private:
  T* first_ = nullptr;
};

}  // namespace captrix
