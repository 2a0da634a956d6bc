#pragma once

#include <array>
#include <cstdint>

namespace captrix {

// The record of one class of the program's own run-time class scheme. Each
// class has exactly one, static and never freed. `ancestors` has depth + 1
// entries: entry i is the ancestor at depth i and the last one the record
// itself; it is filled when the record is registered.
struct ClassRecord {
  const char* name;
  std::int32_t depth;
  ClassRecord* parent;
  const ClassRecord** ancestors;
  ClassRecord* link;  // next record of the registered chain; null while unregistered
};

// A class record with its own statically sized ancestor table. The depth is
// part of the type, so a record can only name a parent one level up.
template <int Depth>
class StaticClassRecord : public ClassRecord {
 public:
  constexpr StaticClassRecord(const char* class_name,
                              StaticClassRecord<Depth - 1>& parent_record) requires(Depth > 0)
      : ClassRecord{class_name, Depth, &parent_record, nullptr, nullptr} {
    ancestors = slots_.data();
  }

  // The root record: registered from the start, its table holding itself.
  constexpr explicit StaticClassRecord(const char* class_name) requires(Depth == 0)
      : ClassRecord{class_name, 0, nullptr, nullptr, nullptr} {
    ancestors = slots_.data();
    slots_[0] = this;
  }

  StaticClassRecord(const StaticClassRecord&) = delete;
  StaticClassRecord& operator=(const StaticClassRecord&) = delete;

 private:
  std::array<const ClassRecord*, Depth + 1> slots_{};
};

// Registers `record` (its parent first) and links it into the process-wide
// chain; a record already registered, or the root, is left alone. Returns 0.
int RegisterClassRecord(ClassRecord& record);

// The head of the chain of registered records (the root before any other).
const ClassRecord& RegisteredClassChain();

// Root of the run-time class scheme. Every class of the scheme answers its
// own record and whether it belongs to a class or one of its descendants.
class RTC {
 public:
  RTC() = default;
  RTC(const RTC&) = default;
  RTC& operator=(const RTC&) = default;
  virtual ~RTC() = default;

  virtual const ClassRecord& ClassId() const;

  // True when `other` is this object's class or one of its ancestors.
  // Constant time: one depth comparison and one table look-up; answers
  // correctly only for registered records.
  bool IsA(const ClassRecord& other) const {
    const ClassRecord& own = ClassId();
    return other.depth <= own.depth && own.ancestors[other.depth] == &other;
  }
};

}  // namespace captrix
