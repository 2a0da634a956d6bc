#pragma once

#include <cstdint>
#include <mutex>

namespace captrix {

template <typename T, typename Mutex>
class ProcessList;

// The links an item of a process-wide list carries: T derives from
// ProcessListItem<T>. A copied item starts unlinked.
template <typename T>
class ProcessListItem {
 public:
  T* Next() const { return next_; }
  T* Previous() const { return previous_; }

 protected:
  ProcessListItem() = default;
  ProcessListItem(const ProcessListItem&) {}
  ProcessListItem& operator=(const ProcessListItem&) { return *this; }
  ~ProcessListItem() = default;

 private:
  template <typename, typename>
  friend class ProcessList;

  T* next_ = nullptr;
  T* previous_ = nullptr;
  bool linked_ = false;
};

// A lock that locks nothing, for lists used on the user-interface thread
// only.
struct NoMutex {
  void lock() {}
  void unlock() {}
};

// The list in which every living item of a kind stands, newest first, so
// that writers can number them and readers find shared items again. Items
// link themselves in when made and out when destroyed. With a real Mutex,
// every operation holds it; callers that walk the list or make a change
// that must not interleave with others hold it themselves through Mutex().
template <typename T, typename Mutex = NoMutex>
class ProcessList {
 public:
  constexpr ProcessList() = default;
  ProcessList(const ProcessList&) = delete;
  ProcessList& operator=(const ProcessList&) = delete;

  T* First() const { return first_; }
  Mutex& GetMutex() const { return mutex_; }

  // Counts links, unlinks and the changes items report through NoteChange,
  // so that an index over the list knows when to build itself again.
  std::uint64_t Changes() const { return changes_; }
  void NoteChange() { ++changes_; }

  static bool IsLinked(const T& item) { return Links(item).linked_; }

  // Links `item` in at the head; an item already linked stays where it is.
  void PushFront(T& item) {
    const std::lock_guard hold(mutex_);
    ProcessListItem<T>& links = Links(item);
    if (links.linked_) {
      return;
    }
    links.next_ = first_;
    links.previous_ = nullptr;
    if (first_ != nullptr) {
      Links(*first_).previous_ = &item;
    }
    first_ = &item;
    links.linked_ = true;
    ++changes_;
  }

  // Unlinks `item`; an unlinked item is left alone.
  void Remove(T& item) {
    const std::lock_guard hold(mutex_);
    ProcessListItem<T>& links = Links(item);
    if (!links.linked_) {
      return;
    }
    if (links.previous_ != nullptr) {
      Links(*links.previous_).next_ = links.next_;
    } else {
      first_ = links.next_;
    }
    if (links.next_ != nullptr) {
      Links(*links.next_).previous_ = links.previous_;
    }
    links.next_ = nullptr;
    links.previous_ = nullptr;
    links.linked_ = false;
    ++changes_;
  }

  // Moves a linked item to the head, where look-ups find it first.
  void MoveToFront(T& item) {
    const std::lock_guard hold(mutex_);
    if (IsLinked(item) && first_ != &item) {
      Remove(item);
      PushFront(item);
    }
  }

 private:
  static ProcessListItem<T>& Links(T& item) { return item; }
  static const ProcessListItem<T>& Links(const T& item) { return item; }

  T* first_ = nullptr;
  std::uint64_t changes_ = 0;
  mutable Mutex mutex_;
};

}  // namespace captrix
